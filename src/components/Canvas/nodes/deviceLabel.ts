// Fitting a device's name and code into the room its ports leave: wrapping, a smaller gap, a
// smaller code, borrowing height, and as a last resort truncation. Printed schematics grow a node
// in steps of 6 until its label fits. Text is measured by an injected measurer, so the same fit
// runs against Inter in the page and against a fixed table in tests.
import { getEffectiveDeviceType, type EffectiveDeviceType } from '../../../library/deviceTypes';
import type { Port } from '../../../library/types';
import { drawnBoxLocal } from './captions';
import { defaultLabelMeasurer, type TextMeasurer } from './labelFonts';
import { placeSidePorts, type PlacedPort } from './portPlacement';

export const DEVICE_LABEL_METRICS = Object.freeze({
  nameFont: 13,
  nameLineHeight: 15,
  codeFont: 10,
  codeLineHeight: 12,
  gap: 4,
  nameWeight: 600,
  codeWeight: 400,
});

export interface LabelFont {
  size: number;
  weight: number;
}

const ELLIPSIS = '…';
const MAX_NAME_LINES = 4;
const MAX_CODE_LINES = 3;
const GAP_FACTORS = [1, 0.5, 0];
const CODE_SCALES = [1, 0.9, 0.8];
const GROWTH_STEP = 6;
const GROWTH_MAX = 18;
const MIN_LABEL_HEIGHT = 27;

// ---- wrapping ----

const widthOf = (measure: TextMeasurer, text: string, font: LabelFont) => measure.width(text, font.size, font.weight);

/** Breaks a word that is too wide alone: after its hyphens, then between characters. */
function breakWord(word: string, width: number, font: LabelFont, measure: TextMeasurer): string[] {
  const parts = word.split(/(?<=-)/);
  const pieces: string[] = [];
  for (const part of parts) {
    if (widthOf(measure, part, font) <= width) {
      pieces.push(part);
      continue;
    }
    let piece = '';
    for (const ch of part) {
      if (piece !== '' && widthOf(measure, piece + ch, font) > width) {
        pieces.push(piece);
        piece = ch;
      } else piece += ch;
    }
    if (piece !== '') pieces.push(piece);
  }
  return pieces;
}

export function wrapText(text: string, width: number, font: LabelFont, measure: TextMeasurer): string[] {
  const words = text.split(/\s+/).filter((w) => w !== '');
  if (words.length === 0) return [''];
  const lines: string[] = [];
  let line = '';
  for (const word of words) {
    const candidate = line === '' ? word : `${line} ${word}`;
    if (widthOf(measure, candidate, font) <= width) {
      line = candidate;
      continue;
    }
    if (line !== '') lines.push(line);
    if (widthOf(measure, word, font) <= width) {
      line = word;
      continue;
    }
    const pieces = breakWord(word, width, font, measure);
    lines.push(...pieces.slice(0, -1));
    line = pieces[pieces.length - 1] ?? '';
  }
  lines.push(line);
  return lines;
}

export function ellipsize(text: string, width: number, font: LabelFont, measure: TextMeasurer): string {
  if (widthOf(measure, text, font) <= width) return text;
  const chars = [...text];
  let kept = chars.length;
  while (kept > 1 && widthOf(measure, chars.slice(0, kept).join('') + ELLIPSIS, font) > width) kept -= 1;
  return chars.slice(0, Math.max(1, kept)).join('') + ELLIPSIS;
}

export function wrapLimited(text: string, width: number, font: LabelFont, measure: TextMeasurer, maxLines: number): string[] {
  const lines = wrapText(text, width, font, measure);
  if (lines.length <= maxLines) return lines;
  const rest = lines.slice(maxLines - 1).join(' ');
  return [...lines.slice(0, maxLines - 1), ellipsize(rest, width, font, measure)];
}

// ---- room for the label ----

/** How deep a port's number reaches into the box (top and bottom) or how wide it is (sides). */
export const portLabelWidth = (label: unknown, scale: number): number =>
  8 + Math.min(12, [...String(label ?? '')].length) * 6.5 * scale * 0.6 + 4 + 7;

export interface LabelType {
  width: number;
  height: number;
  ports: ReadonlyArray<Port>;
}

export interface LabelArea {
  /** The drawn box in the device's own coordinates. */
  box: { x1: number; y1: number; x2: number; y2: number };
  topDepth: number;
  bottomDepth: number;
  inset: number;
  maxTextWidth: number;
  corridor: number;
  relaxedCorridor: number;
}

function sideInset(ports: ReadonlyArray<PlacedPort>, scale: number, band: { top: number; bottom: number } | null): number {
  const margin = 6.5 * scale * 0.8;
  const side = ports.filter((p) => (p.side === 'left' || p.side === 'right') && (!band || (p.y >= band.top - margin && p.y <= band.bottom + margin)));
  if (side.length === 0) return 4;
  return Math.max(0, Math.max(...side.map((p) => portLabelWidth(p.port.label, scale))) - 14);
}

/** The room for a label in a box as drawn; a band narrows the side inset to the ports beside it. */
export function deviceLabelArea(type: LabelType, rotation: number, scale: number, band: { top: number; bottom: number } | null = null): LabelArea {
  const ports = placeSidePorts(type, rotation);
  const depth = (side: string) => {
    const on = ports.filter((p) => p.side === side);
    return on.length === 0 ? 10 : Math.max(...on.map((p) => portLabelWidth(p.port.label, scale)));
  };
  const box = drawnBoxLocal(type, rotation);
  const inset = sideInset(ports, scale, band);
  const topDepth = depth('top');
  const bottomDepth = depth('bottom');
  const corridor = box.y2 - box.y1 - topDepth - bottomDepth;
  return { box, topDepth, bottomDepth, inset, maxTextWidth: Math.max(20, box.x2 - box.x1 - 28 - 2 * inset), corridor, relaxedCorridor: corridor + 14 };
}

// ---- fitting ----

export interface LabelFitInput {
  label: string;
  code: string;
  maxWidth: number;
  availHeight: number;
  relaxedHeight?: number | null;
  nameFont: LabelFont;
  nameLineHeight: number;
  codeFont: LabelFont;
  codeLineHeight: number;
  gap: number;
}

export interface LabelFit {
  nameLines: string[];
  codeLines: string[];
  nameLineHeight: number;
  codeFontSize: number;
  codeLineHeight: number;
  gap: number;
  usedHeight: number;
  codeScale: number;
  borrowed: boolean;
  truncated: boolean;
}

export function fitDeviceLabel(input: LabelFitInput, measure: TextMeasurer): LabelFit {
  const width = Math.max(1, input.maxWidth);
  const nameLines = wrapText(input.label, width, input.nameFont, measure);
  const avail = input.availHeight;
  const limit = input.relaxedHeight != null && input.relaxedHeight > avail ? input.relaxedHeight : avail;
  const borrowable = limit - avail;
  let best: (LabelFit & { cost: number }) | null = null;
  for (const g of GAP_FACTORS) {
    for (const s of CODE_SCALES) {
      const codeFont = { size: input.codeFont.size * s, weight: input.codeFont.weight };
      const codeLines = wrapText(input.code, width, codeFont, measure);
      if (nameLines.length > MAX_NAME_LINES || codeLines.length > MAX_CODE_LINES) continue;
      const used = nameLines.length * input.nameLineHeight + input.gap * g + codeLines.length * input.codeLineHeight * s;
      if (used > limit) continue;
      const borrowed = Math.max(0, used - avail);
      const cost = (1 - g) * 3 + (1 - s) * 100 + (borrowable > 0 ? (borrowed / borrowable) * 30 : 0);
      if (best === null || cost < best.cost) {
        best = {
          cost,
          nameLines,
          codeLines,
          nameLineHeight: input.nameLineHeight,
          codeFontSize: codeFont.size,
          codeLineHeight: input.codeLineHeight * s,
          gap: input.gap * g,
          usedHeight: used,
          codeScale: s,
          borrowed: borrowed > 0,
          truncated: false,
        };
      }
    }
  }
  if (best) {
    const { cost: _cost, ...fit } = best;
    return fit;
  }
  const s = CODE_SCALES[CODE_SCALES.length - 1];
  const codeFont = { size: input.codeFont.size * s, weight: input.codeFont.weight };
  const codeLineHeight = input.codeLineHeight * s;
  const maxName = Math.max(1, Math.min(MAX_NAME_LINES, Math.floor((limit - codeLineHeight) / input.nameLineHeight)));
  const names = wrapLimited(input.label, width, input.nameFont, measure, maxName);
  const maxCode = Math.max(1, Math.min(MAX_CODE_LINES, Math.floor((limit - names.length * input.nameLineHeight) / codeLineHeight)));
  const codes = wrapLimited(input.code, width, codeFont, measure, maxCode);
  return {
    nameLines: names,
    codeLines: codes,
    nameLineHeight: input.nameLineHeight,
    codeFontSize: codeFont.size,
    codeLineHeight,
    gap: 0,
    usedHeight: names.length * input.nameLineHeight + codes.length * codeLineHeight,
    codeScale: s,
    borrowed: borrowable > 0,
    truncated: [...names, ...codes].some((line) => line.includes(ELLIPSIS)),
  };
}

/** The device's code line: its unique code, else its type's part number. */
/** The code line of a device: its own unique code, or the part number of its type. */
export function deviceCode(device: { uniqueCode?: unknown }, type: { partNumber?: unknown }): { text: string; isPartNumber: boolean } {
  const unique = typeof device.uniqueCode === 'string' ? device.uniqueCode.trim() : '';
  if (unique !== '') return { text: unique, isPartNumber: false };
  const partNumber = typeof type.partNumber === 'string' ? type.partNumber : '';
  return { text: partNumber, isPartNumber: partNumber !== '' };
}

export const deviceCodeText = (device: { uniqueCode?: unknown }, type: { partNumber?: unknown }): string => deviceCode(device, type).text;

const scaledFonts = (scale: number) => ({
  nameFont: { size: DEVICE_LABEL_METRICS.nameFont * scale, weight: DEVICE_LABEL_METRICS.nameWeight },
  nameLineHeight: DEVICE_LABEL_METRICS.nameLineHeight * scale,
  codeFont: { size: DEVICE_LABEL_METRICS.codeFont * scale, weight: DEVICE_LABEL_METRICS.codeWeight },
  codeLineHeight: DEVICE_LABEL_METRICS.codeLineHeight * scale,
  gap: DEVICE_LABEL_METRICS.gap,
});

export interface PlacedDeviceLabel {
  fit: LabelFit;
  nameFontSize: number;
  /** Centre x and baselines, in the device's own coordinates. */
  x: number;
  nameBaselines: number[];
  codeBaselines: number[];
}

/** The label as drawn on a node: fitted beside the ports at its height, centred in the corridor. */
export function placeDeviceLabel(type: LabelType, rotation: number, label: string, code: string, scale: number, measure: TextMeasurer): PlacedDeviceLabel {
  const fonts = scaledFonts(scale);
  const fitIn = (area: LabelArea) =>
    fitDeviceLabel(
      {
        label,
        code,
        maxWidth: area.maxTextWidth,
        availHeight: Math.max(MIN_LABEL_HEIGHT * scale, area.corridor),
        relaxedHeight: Math.max(MIN_LABEL_HEIGHT * scale, area.relaxedCorridor),
        ...fonts,
      },
      measure,
    );
  const area = deviceLabelArea(type, rotation, scale);
  let fit = fitIn(area);
  const corridorTop = area.box.y1 + area.topDepth;
  const middle = corridorTop + area.corridor / 2;
  const band = { top: middle - fit.usedHeight / 2, bottom: middle + fit.usedHeight / 2 };
  const banded = deviceLabelArea(type, rotation, scale, band);
  if (banded.inset < area.inset) fit = fitIn(banded);
  const top = Math.max(area.box.y1 + 2, Math.min(middle - fit.usedHeight / 2, area.box.y2 - 2 - fit.usedHeight));
  const nameBaselines = fit.nameLines.map((_, i) => top + 0.72 * fit.nameLineHeight + i * fit.nameLineHeight);
  const codeTop = top + fit.nameLines.length * fit.nameLineHeight + fit.gap;
  const codeBaselines = fit.codeLines.map((_, i) => codeTop + 0.72 * fit.codeLineHeight + i * fit.codeLineHeight);
  return { fit, nameFontSize: fonts.nameFont.size, x: (area.box.x1 + area.box.x2) / 2, nameBaselines, codeBaselines };
}

// ---- growth for print ----

/** Whether the label fits untruncated in a box of this size at label scale 1. */
function labelFits(type: LabelType, rotation: number, label: string, code: string, measure: TextMeasurer): boolean {
  const area = deviceLabelArea(type, rotation, 1);
  const fit = fitDeviceLabel(
    {
      label,
      code,
      maxWidth: area.maxTextWidth,
      availHeight: Math.max(15 + 12, area.corridor),
      relaxedHeight: Math.max(MIN_LABEL_HEIGHT, area.relaxedCorridor),
      ...scaledFonts(1),
    },
    measure,
  );
  return !fit.truncated;
}

const growthStep = (side: number) => Math.min(GROWTH_MAX, Math.floor((side * 0.25) / GROWTH_STEP) * GROWTH_STEP);

/** The node size a printed label needs: the type's own size, grown in steps of 6 until it fits. */
export function growNodeToFitLabel(
  type: LabelType & { partNumber?: unknown },
  device: { label?: unknown; uniqueCode?: unknown; rotation?: number },
  measure: TextMeasurer = defaultLabelMeasurer(),
): { width: number; height: number } {
  const own = { width: type.width, height: type.height };
  const label = typeof device.label === 'string' ? device.label : '';
  const code = deviceCodeText(device, type);
  const rotation = device.rotation ?? 0;
  if ((label === '' && code === '') || labelFits(type, rotation, label, code, measure)) return own;
  const hStep = growthStep(type.height);
  const wStep = growthStep(type.width);
  const candidates: Array<{ dw: number; dh: number }> = [];
  for (let d = GROWTH_STEP; d <= hStep; d += GROWTH_STEP) candidates.push({ dw: 0, dh: d });
  for (let d = GROWTH_STEP; d <= wStep; d += GROWTH_STEP) candidates.push({ dw: d, dh: 0 });
  for (let d = GROWTH_STEP; d <= Math.min(hStep, wStep); d += GROWTH_STEP) candidates.push({ dw: d, dh: d });
  candidates.sort((a, b) => a.dw + a.dh - (b.dw + b.dh) || a.dw - b.dw);
  for (const { dw, dh } of candidates) {
    const size = { width: type.width + dw, height: type.height + dh };
    if (labelFits({ ...type, ...size }, rotation, label, code, measure)) return size;
  }
  return own;
}

type PrintableType = EffectiveDeviceType;
type DeviceForPrint = { label?: unknown; uniqueCode?: unknown; rotation?: number };

/**
 * Wraps a type resolver for print: each device's type is grown until its label fits. A type drawn
 * as its rear image keeps its size; an unchanged size returns the type itself.
 */
export function withLabelFitSize<D extends DeviceForPrint>(resolve: (device: D) => PrintableType, measure: TextMeasurer = defaultLabelMeasurer()): (device: D) => PrintableType {
  const sizes = new Map<string, { width: number; height: number }>();
  return (device) => {
    const type = resolve(device);
    if (type.rearImage) return type;
    const key = JSON.stringify([
      type.id,
      type.width,
      type.height,
      device.rotation ?? 0,
      device.label ?? '',
      device.uniqueCode ?? '',
      type.partNumber ?? '',
      type.ports.map((p) => [p.side, p.label]),
    ]);
    let size = sizes.get(key);
    if (!size) {
      size = growNodeToFitLabel(type, device, measure);
      sizes.set(key, size);
    }
    return size.width === type.width && size.height === type.height ? type : { ...type, width: size.width, height: size.height };
  };
}

type PrintedDevice = Parameters<typeof getEffectiveDeviceType>[0] & DeviceForPrint;
let printTypeResolver: ((device: PrintedDevice) => PrintableType) | null = null;
let printResolverMeasurer: TextMeasurer | null = null;

/** The type a printed or exported schematic draws a device with: grown until its label fits. */
export function schematicTypeOf(device: PrintedDevice): PrintableType {
  const measure = defaultLabelMeasurer();
  if (!printTypeResolver || printResolverMeasurer !== measure) {
    printTypeResolver = withLabelFitSize<PrintedDevice>(getEffectiveDeviceType, measure);
    printResolverMeasurer = measure;
  }
  return printTypeResolver(device);
}
