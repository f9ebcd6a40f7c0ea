// A mounted sheet is ready when it is laid out with the typefaces its text uses loaded, every
// image on it has loaded and decoded and every readiness callback its components registered has
// settled. Images marked optional never hold up or fail
// an export; any other image that fails or takes too long fails it with a message naming it.
import { translate } from '../../i18n';

export const IMAGE_LOAD_LIMIT_MS = 25_000;

type Prepare = () => Promise<unknown> | unknown;
const prepares = new WeakMap<Element, Prepare[]>();

export function registerExportPrepare(element: Element, callback: Prepare): void {
  prepares.set(element, [...(prepares.get(element) ?? []), callback]);
}

export function unregisterExportPrepare(element: Element): void {
  prepares.delete(element);
}

/** How a failed image is named in messages. */
export function describeImageSource(src: string | null | undefined): string {
  if (!src) return translate('(nessun src)');
  if (src.startsWith('data:')) return `data URL (${Math.round(src.length / 1024)}KB)`;
  if (src.startsWith('blob:')) return 'blob URL';
  return src.length > 80 ? `${src.slice(0, 80)}…` : src;
}

export class ImageLoadError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'ImageLoadError';
  }
}

const loadFailure = (src: string | null) => new ImageLoadError(translate("Impossibile caricare un'immagine necessaria all'esportazione PDF ({0})", [describeImageSource(src)]));

/** Loads the source into a detached image; resolves with it once decoded with a size. */
export function loadDecodedImage(src: string): Promise<HTMLImageElement> {
  const image = new Image();
  image.decoding = 'async';
  image.src = src;
  return settleImage(image, src);
}

async function settleImage(image: HTMLImageElement, src: string | null): Promise<HTMLImageElement> {
  if (!src) throw loadFailure(src);
  if (!image.complete) {
    await new Promise<void>((resolve) => {
      const done = () => {
        image.removeEventListener('load', done);
        image.removeEventListener('error', done);
        resolve();
      };
      image.addEventListener('load', done);
      image.addEventListener('error', done);
    });
  }
  try {
    await image.decode();
  } catch {
    // A broken image fails decoding; the size check below says so.
  }
  if (!(image.naturalWidth > 0 && image.naturalHeight > 0)) throw loadFailure(src);
  return image;
}

export function svgImageHref(image: Element): string | null {
  return image.getAttribute('href') ?? image.getAttributeNS('http://www.w3.org/1999/xlink', 'href');
}

function withLimit<T>(work: Promise<T>, src: string | null): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<never>((_, reject) => {
    timer = setTimeout(
      () => reject(new ImageLoadError(translate("Timeout in attesa del caricamento di un'immagine necessaria all'esportazione PDF ({0})", [describeImageSource(src)]))),
      IMAGE_LOAD_LIMIT_MS,
    );
  });
  return Promise.race([work, limit]).finally(() => clearTimeout(timer));
}

function waitForImage(element: Element): Promise<unknown> {
  const optional = element.getAttribute('data-print-optional') === 'true';
  let work: Promise<unknown>;
  let src: string | null;
  if (element instanceof HTMLImageElement) {
    src = element.currentSrc || element.getAttribute('src');
    work = settleImage(element, src);
  } else {
    src = svgImageHref(element);
    work = src ? loadDecodedImage(src) : Promise.reject(loadFailure(src));
  }
  const limited = withLimit(work, src);
  return optional ? limited.catch(() => undefined) : limited;
}

/** Lays the sheet out, which starts loading the typefaces its text uses, and waits for them. */
async function fontsLoaded(sheet: Element): Promise<void> {
  const fonts = typeof document === 'undefined' ? undefined : document.fonts;
  if (!fonts) return;
  sheet.getBoundingClientRect();
  if (fonts.status === 'loading') await fonts.ready;
}

export async function waitForSheetReady(sheet: Element): Promise<void> {
  // Components deep in the sheet register on their own element and mark it, so they need not know the sheet.
  const holders = [sheet, ...sheet.querySelectorAll('[data-export-prepare]')];
  const callbacks = holders.flatMap((holder) => prepares.get(holder) ?? []);
  const images = [...sheet.querySelectorAll('img'), ...sheet.querySelectorAll('svg image')];
  await Promise.all([fontsLoaded(sheet), ...callbacks.map((callback) => Promise.resolve().then(callback)), ...images.map(waitForImage)]);
}
