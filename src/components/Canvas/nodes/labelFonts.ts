// Measuring device labels in the typeface they are drawn in. The page measures with a 2D canvas
// context in Inter at the drawn weight; until the face has loaded the platform substitutes another
// one, so the measurer is replaced once Inter is ready and every label fits itself again.
import { useSyncExternalStore } from 'react';
import { interTextWidth } from '../../../routing/labelMetrics';

export interface TextMeasurer {
  width(text: string, size: number, weight: number): number;
}

export const LABEL_FONT_FAMILY = "Inter, system-ui, sans-serif";
export const labelFontCss = (size: number, weight: number): string => `${weight} ${size}px ${LABEL_FONT_FAMILY}`;

type Context2D = { font: string; measureText(text: string): { width: number } };

function context2d(): Context2D | null {
  try {
    if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(1, 1).getContext('2d');
    if (typeof document === 'undefined' || /jsdom/i.test(globalThis.navigator?.userAgent ?? '')) return null;
    return document.createElement('canvas').getContext('2d');
  } catch {
    return null;
  }
}

const CACHE_LIMIT = 20000;

/** One reused context; widths are cached per font and text. */
export function createCanvasMeasurer(): TextMeasurer {
  const context = context2d();
  const cache = new Map<string, number>();
  return {
    width(text, size, weight) {
      const key = `${weight}|${size}|${text}`;
      const hit = cache.get(key);
      if (hit !== undefined) return hit;
      let width: number;
      if (context) {
        context.font = labelFontCss(size, weight);
        width = context.measureText(text).width;
      } else width = interTextWidth(text, size);
      if (cache.size >= CACHE_LIMIT) cache.clear();
      cache.set(key, width);
      return width;
    },
  };
}

let measurer: TextMeasurer | null = null;
let watching = false;
const listeners = new Set<() => void>();

function watchForInter(): void {
  if (watching) return;
  watching = true;
  const fonts = typeof document !== 'undefined' ? document.fonts : undefined;
  if (!fonts || typeof fonts.load !== 'function') return;
  Promise.all([fonts.load(labelFontCss(13, 600)), fonts.load(labelFontCss(10, 400))]).then(
    () => {
      measurer = createCanvasMeasurer();
      listeners.forEach((listener) => listener());
    },
    () => {},
  );
}

/** The page's measurer; a new one once Inter has loaded. */
export function defaultLabelMeasurer(): TextMeasurer {
  if (!measurer) measurer = createCanvasMeasurer();
  watchForInter();
  return measurer;
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useLabelMeasurer(): TextMeasurer {
  return useSyncExternalStore(subscribe, defaultLabelMeasurer);
}
