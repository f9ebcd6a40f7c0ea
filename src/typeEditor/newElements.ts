// The elements the drawing editor adds, each with its starting size and colours.
import type { DrawingElement } from './drawingModel';
import { newDrawingElementId } from './elementGeometry';
import { sourceText } from '../i18n/sourceText';

export const LIGHT_PRESETS = [
  { label: sourceText('Spia verde'), color: '#22c55e' },
  { label: sourceText('Spia rossa'), color: '#ef4444' },
  { label: sourceText('Spia gialla'), color: '#eab308' },
  { label: sourceText('Spia blu'), color: '#3b82f6' },
  { label: sourceText('Spia bianca'), color: '#e2e8f0' },
] as const;

export const SYMBOL_KINDS = [
  { kind: 'vent-grille', label: sourceText('Griglia di ventilazione') },
  { kind: 'vent-slots', label: sourceText('Feritoie di ventilazione') },
  { kind: 'power-symbol', label: sourceText('Tasto accensione') },
] as const;

export type NewElementKind = 'led' | 'text' | 'rect' | 'circle' | 'triangle' | 'line' | (typeof SYMBOL_KINDS)[number]['kind'];

const SHAPE_PAINT = { color: '#1e293b', stroke: '#64748b', strokeWidth: 0.01 };
const VENT_PAINT = { color: '#0b1120', stroke: '#475569', strokeWidth: 0.008 };

/** A new element of a kind with its defaults; a light takes its colour, a text its (translated) word. */
export function newElement(kind: NewElementKind, options: { color?: string; text?: string } = {}): DrawingElement {
  const id = newDrawingElementId();
  switch (kind) {
    case 'led':
      return { id, kind, x: 0.5, y: 0.5, size: 0.08, color: options.color ?? LIGHT_PRESETS[0].color };
    case 'text':
      return { id, kind, x: 0.5, y: 0.5, text: options.text ?? 'Testo', size: 0.09, color: '#e2e8f0', bgColor: 'none', bgBorderColor: 'none', bgBorderWidth: 0.01 };
    case 'rect':
      return { id, kind, x: 0.3, y: 0.3, w: 0.3, h: 0.25, rx: 0, ...SHAPE_PAINT };
    case 'circle':
      return { id, kind, x: 0.5, y: 0.5, r: 0.1, ...SHAPE_PAINT };
    case 'triangle':
      return { id, kind, x: 0.3, y: 0.3, w: 0.2, h: 0.2, ...SHAPE_PAINT };
    case 'line':
      return { id, kind, x1: 0.1, y1: 0.5, x2: 0.9, y2: 0.5, color: '#64748b', strokeWidth: 0.02 };
    case 'vent-grille':
      return { id, kind, x: 0.35, y: 0.2, w: 0.3, h: 0.6, rows: 4, cols: 12, holeRatio: 0.6, stagger: false, ...VENT_PAINT };
    case 'vent-slots':
      return { id, kind, x: 0.35, y: 0.2, w: 0.3, h: 0.6, count: 8, orientation: 'vertical', slotRatio: 0.45, ...VENT_PAINT };
    case 'power-symbol':
      return { id, kind, x: 0.48, y: 0.3, w: 0.04, h: 0.4, color: 'none', stroke: '#e2e8f0', strokeWidth: 0.008 };
  }
}
