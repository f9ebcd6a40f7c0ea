// A custom blank panel's logo as the drawing shows it: a plain light or dark mark that would vanish
// against the drawing's background is recoloured, and a sheet being exported waits for the logo so a
// PDF never goes out with a panel missing its mark.
import { useEffect, useRef, useState } from 'react';
import { translate } from '../../i18n';
import { ImageLoadError, loadDecodedImage, registerExportPrepare, unregisterExportPrepare } from '../../print/engine/sheetReady';
import { useProjectFileDataUrl } from '../../storage/files/useProjectFile';
import { contrastColour, logoCanvasSize, logoTone, recolour } from './logoTone';

export const BLANK_PANEL_LOGO_WAIT_MS = 30_000;

export interface ContrastLogo {
  status: 'none' | 'loading' | 'ready' | 'unavailable';
  url: string | null;
}

/** Draws the logo into its census canvas, recolours it where needed and hands it back as a PNG. */
export async function contrastLogoDataUrl(source: string, surfaceBackground: string): Promise<string> {
  const image = await loadDecodedImage(source);
  const { width, height } = logoCanvasSize(image.naturalWidth, image.naturalHeight);
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d', { willReadFrequently: true });
  if (!context) throw new Error('no 2d canvas');
  context.drawImage(image, 0, 0, width, height);
  const pixels = context.getImageData(0, 0, width, height);
  const colour = contrastColour(logoTone(pixels.data), surfaceBackground);
  if (colour) {
    pixels.data.set(recolour(pixels.data, colour));
    context.putImageData(pixels, 0, 0);
  }
  return canvas.toDataURL('image/png');
}

// Every rack card and every printed sheet draws the same few logos; keep the last results.
const RECOLOURED_KEEP = 32;
const recoloured = new Map<string, Promise<string>>();

function recolouredLogo(source: string, surfaceBackground: string): Promise<string> {
  const key = `${surfaceBackground}\n${source}`;
  let result = recoloured.get(key);
  if (!result) {
    result = contrastLogoDataUrl(source, surfaceBackground);
    result.catch(() => recoloured.delete(key));
    recoloured.set(key, result);
    if (recoloured.size > RECOLOURED_KEEP) recoloured.delete(recoloured.keys().next().value as string);
  }
  return result;
}

export function useContrastLogo(source: string | null | undefined, surfaceBackground: string): ContrastLogo {
  const [logo, setLogo] = useState<ContrastLogo>({ status: source ? 'loading' : 'none', url: null });
  useEffect(() => {
    if (!source) {
      setLogo({ status: 'none', url: null });
      return;
    }
    let live = true;
    setLogo({ status: 'loading', url: null });
    recolouredLogo(source, surfaceBackground).then(
      (url) => live && setLogo({ status: 'ready', url }),
      () => live && setLogo({ status: 'unavailable', url: null }),
    );
    return () => {
      live = false;
    };
  }, [source, surfaceBackground]);
  return logo;
}

interface LogoBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

interface Waiter {
  resolve: () => void;
  reject: (error: Error) => void;
}

const failedLogo = () => new ImageLoadError(translate('Impossibile caricare il logo di un pannello cieco personalizzato necessario all\'esportazione PDF'));

export function BlankPanelLogo({ dataUrl, fileId, box, surfaceBackground }: { dataUrl?: string | null; fileId?: string | null; box: LogoBox; surfaceBackground: string }) {
  const stored = useProjectFileDataUrl(dataUrl ? null : fileId);
  const source = dataUrl || stored.url;
  const logo = useContrastLogo(source, surfaceBackground);
  const status: ContrastLogo['status'] = dataUrl ? logo.status : stored.status === 'ready' ? logo.status : stored.status;

  const statusRef = useRef(status);
  statusRef.current = status;
  const waiters = useRef(new Set<Waiter>());
  useEffect(() => {
    if (status === 'loading') return;
    for (const waiter of waiters.current) {
      if (status === 'unavailable') waiter.reject(failedLogo());
      else waiter.resolve();
    }
    waiters.current.clear();
  }, [status]);

  const group = useRef<SVGGElement>(null);
  useEffect(() => {
    const element = group.current;
    if (!element) return;
    registerExportPrepare(element, () => {
      if (statusRef.current === 'unavailable') return Promise.reject(failedLogo());
      if (statusRef.current !== 'loading') return undefined;
      return new Promise<void>((resolve, reject) => {
        const timer = setTimeout(() => {
          waiters.current.delete(waiter);
          reject(new ImageLoadError(translate('Timeout in attesa del logo di un pannello cieco personalizzato')));
        }, BLANK_PANEL_LOGO_WAIT_MS);
        const waiter: Waiter = {
          resolve: () => (clearTimeout(timer), resolve()),
          reject: (error) => (clearTimeout(timer), reject(error)),
        };
        waiters.current.add(waiter);
      });
    });
    return () => unregisterExportPrepare(element);
  }, []);

  return (
    <g ref={group} data-role="blank-panel-logo" data-status={status} data-export-prepare="true">
      {status === 'ready' && logo.url && <image href={logo.url} x={box.x} y={box.y} width={box.w} height={box.h} preserveAspectRatio="xMidYMid meet" />}
    </g>
  );
}
