// The scale I/O Mapping sheets print at: every switch at the scale that fits a 48-port reference
// panel into the drawing area, so that ports compare across sheets; a panel too large for it is
// fitted on its own.
import type { DeviceType, Port } from '../../library/types';
import { a3DrawingArea } from '../../print/sheet/geometry';
import { portPanelLayout, type PanelFonts } from './portPanelLayout';

const PX_PER_MM = 96 / 25.4;
const AREA_INSET_MM = 8;
const TOLERANCE_MM = 1e-6;

export function referenceSwitchType(): Pick<DeviceType, 'id' | 'name' | 'ports'> {
  const port = (id: string, label: string, type: string): Port => ({ id, label, type, side: 'top', offset: 0.5 });
  return {
    id: 'io-mapping-reference-48',
    name: '48-port reference',
    ports: [
      ...Array.from({ length: 48 }, (_, i) => port(`ref-${i + 1}`, String(i + 1), 'ethernet')),
      ...Array.from({ length: 4 }, (_, i) => port(`ref-sfp-${i + 1}`, `SFP+ ${i + 1}`, 'sfp')),
    ],
  };
}

/** The legend's height in px when its items wrap at a width. */
export function legendHeightPx(items: ReadonlyArray<string>, widthPx: number): number {
  if (items.length === 0) return 0;
  let rows = 1;
  let x = 0;
  for (const item of items) {
    const w = 16 + 6.5 * [...item].length;
    if (x > 0 && x + w > widthPx) {
      rows += 1;
      x = 0;
    }
    x += w + 16;
  }
  return rows * 15 + (rows - 1) * 4;
}

export function ioPrintArea(titleBlockVariant: unknown, legendItems: ReadonlyArray<string>): { width: number; height: number; legendMm: number } {
  const area = a3DrawingArea(titleBlockVariant);
  const width = area.x2 - area.x1 - AREA_INSET_MM;
  const legendMm = legendItems.length > 0 ? (legendHeightPx(legendItems, width * PX_PER_MM) + 16) / PX_PER_MM : 0;
  return { width, height: area.y2 - area.y1 - AREA_INSET_MM - legendMm, legendMm };
}

export interface IoPrintScale {
  scale: number;
  canonicalScale: number;
  outlier: boolean;
  natural: { width: number; height: number };
  reference: { width: number; height: number };
}

const panelMm = (type: Parameters<typeof portPanelLayout>[0], fonts: PanelFonts) => {
  const layout = portPanelLayout(type, fonts);
  return { width: layout.widthPx / PX_PER_MM, height: layout.heightPx / PX_PER_MM };
};

const fit = (size: { width: number; height: number }, area: { width: number; height: number }) => Math.min(area.width / size.width, area.height / size.height);

export function ioPrintScale(type: Parameters<typeof portPanelLayout>[0], fonts: PanelFonts, area: { width: number; height: number }): IoPrintScale {
  const natural = panelMm(type, fonts);
  const reference = panelMm(referenceSwitchType(), fonts);
  const canonicalScale = fit(reference, area);
  const fits = natural.width * canonicalScale <= area.width + TOLERANCE_MM && natural.height * canonicalScale <= area.height + TOLERANCE_MM;
  return { scale: fits ? canonicalScale : fit(natural, area), canonicalScale, outlier: !fits, natural, reference };
}
