// Placing content on a sheet: which orientation suits it, whether to turn it a quarter, and the
// scale and offset that centre it in a rectangle.
import { rectHeight, rectWidth, type Orientation, type Rect } from './geometry';

const TIE_MARGIN = 0.03;

const isEmpty = (content: Rect | null | undefined): boolean => !content || !(rectWidth(content) > 0) || !(rectHeight(content) > 0);

function fitScale(width: number, height: number, rect: Rect): number {
  return Math.min(rectWidth(rect) / width, rectHeight(rect) / height);
}

export interface OrientationChoice {
  orientation: Orientation;
  rotation: 0 | 90;
  scale: number;
  landscapeScale: number;
  portraitScale: number;
}

export interface OrientationOptions {
  contentBounds: Rect | null | undefined;
  landscapeRect: Rect;
  portraitRect: Rect;
  defaultOrientation?: Orientation;
  hysteresis?: number;
  orientationMode?: 'auto' | Orientation;
}

/**
 * Portrait or landscape by which gives the larger fit, with a dead band so that nearly equal
 * candidates keep the default; then a quarter turn when that fits clearly better.
 */
export function chooseOrientation({
  contentBounds,
  landscapeRect,
  portraitRect,
  defaultOrientation = 'landscape',
  hysteresis = TIE_MARGIN,
  orientationMode = 'auto',
}: OrientationOptions): OrientationChoice {
  if (!contentBounds || isEmpty(contentBounds)) return { orientation: defaultOrientation, rotation: 0, scale: 1, landscapeScale: 1, portraitScale: 1 };
  const w = rectWidth(contentBounds);
  const h = rectHeight(contentBounds);
  const landscapeScale = fitScale(w, h, landscapeRect);
  const portraitScale = fitScale(w, h, portraitRect);
  let orientation: Orientation = defaultOrientation;
  if (orientationMode === 'auto') {
    const e = landscapeScale === 0 ? Infinity : portraitScale / landscapeScale - 1;
    if (e > hysteresis) orientation = 'portrait';
    else if (-e > hysteresis) orientation = 'landscape';
  } else {
    orientation = orientationMode;
  }
  const rect = orientation === 'portrait' ? portraitRect : landscapeRect;
  const straight = fitScale(w, h, rect);
  const turned = fitScale(h, w, rect);
  const rotate = turned > straight * (1 + TIE_MARGIN);
  return { orientation, rotation: rotate ? 90 : 0, scale: rotate ? turned : straight, landscapeScale, portraitScale };
}

export interface Fit {
  scale: number;
  offsetX: number;
  offsetY: number;
}

/** Content scaled to fit the padded rectangle and centred; a point maps to offset + point × scale. */
export function fitToRect(content: Rect | null | undefined, rect: Rect, padding = 5): Fit {
  const availableWidth = Math.max(1, rectWidth(rect) - 2 * padding);
  const availableHeight = Math.max(1, rectHeight(rect) - 2 * padding);
  if (!content || isEmpty(content)) {
    return { scale: 1, offsetX: rect.x1 + padding - (content?.x1 ?? 0), offsetY: rect.y1 + padding - (content?.y1 ?? 0) };
  }
  const w = rectWidth(content);
  const h = rectHeight(content);
  const scale = Math.min(availableWidth / w, availableHeight / h);
  return {
    scale,
    offsetX: rect.x1 + padding + (availableWidth - w * scale) / 2 - content.x1 * scale,
    offsetY: rect.y1 + padding + (availableHeight - h * scale) / 2 - content.y1 * scale,
  };
}
