// Dimension lines on floor plans: the record as normalised on every write, and their measuring.

import { currentLanguage } from '../../i18n';

export interface LayoutDimension {
  id: string;
  drawingId: string | null;
  kind: 'aligned' | 'horizontal' | 'vertical';
  a: { x: number; y: number };
  b: { x: number; y: number };
  offset: number;
  unit: 'mm' | 'cm' | 'm';
  precision: number;
  text: string | null;
}

const point = (v: unknown) =>
  v && typeof v === 'object' && Number.isFinite((v as { x?: unknown }).x) && Number.isFinite((v as { y?: unknown }).y)
    ? { x: (v as { x: number }).x, y: (v as { y: number }).y }
    : null;

export function normalizeDimension(raw: unknown): LayoutDimension | null {
  if (!raw || typeof raw !== 'object') return null;
  const r = raw as Record<string, unknown>;
  if (typeof r.id !== 'string' || r.id === '') return null;
  const a = point(r.a);
  const b = point(r.b);
  if (!a || !b) return null;
  return {
    id: r.id,
    drawingId: typeof r.drawingId === 'string' ? r.drawingId : null,
    kind: r.kind === 'horizontal' || r.kind === 'vertical' ? r.kind : 'aligned',
    a,
    b,
    offset: typeof r.offset === 'number' && Number.isFinite(r.offset) ? r.offset : 0,
    unit: r.unit === 'cm' || r.unit === 'm' ? r.unit : 'mm',
    precision: Number.isInteger(r.precision) && (r.precision as number) >= 0 && (r.precision as number) <= 3 ? (r.precision as number) : 0,
    text: typeof r.text === 'string' && r.text.trim() !== '' ? r.text : null,
  };
}

const UNIT_FACTOR = { mm: 1, cm: 10, m: 1000 } as const;

function measuredLength(d: LayoutDimension): number {
  if (d.kind === 'horizontal') return Math.abs(d.b.x - d.a.x);
  if (d.kind === 'vertical') return Math.abs(d.b.y - d.a.y);
  return Math.hypot(d.b.x - d.a.x, d.b.y - d.a.y);
}

const format = (value: number, precision: number) =>
  new Intl.NumberFormat(currentLanguage(), { minimumFractionDigits: precision, maximumFractionDigits: precision }).format(value);

export function dimensionValue(d: LayoutDimension, mmPerUnit: number | null | undefined): { value: number | null; label: string } {
  const length = measuredLength(d);
  if (typeof mmPerUnit === 'number' && Number.isFinite(mmPerUnit) && mmPerUnit > 0) {
    const value = (length * mmPerUnit) / UNIT_FACTOR[d.unit];
    return { value, label: `${format(value, d.precision)} ${d.unit}` };
  }
  return { value: null, label: `${format(length, d.precision)} u` };
}

export function dimensionLabel(d: LayoutDimension, mmPerUnit: number | null | undefined): string {
  const measured = dimensionValue(d, mmPerUnit).label;
  return d.text ? d.text.split('<>').join(measured) : measured;
}

export function dimensionGeometry(d: LayoutDimension) {
  let p1: { x: number; y: number };
  let p2: { x: number; y: number };
  if (d.kind === 'horizontal') {
    const y = Math.min(d.a.y, d.b.y) - d.offset;
    p1 = { x: d.a.x, y };
    p2 = { x: d.b.x, y };
  } else if (d.kind === 'vertical') {
    const x = Math.max(d.a.x, d.b.x) + d.offset;
    p1 = { x, y: d.a.y };
    p2 = { x, y: d.b.y };
  } else {
    const dx = d.b.x - d.a.x;
    const dy = d.b.y - d.a.y;
    const len = Math.hypot(dx, dy) || 1;
    const n = { x: dy / len, y: -dx / len };
    p1 = { x: d.a.x + n.x * d.offset, y: d.a.y + n.y * d.offset };
    p2 = { x: d.b.x + n.x * d.offset, y: d.b.y + n.y * d.offset };
  }
  let angle = (Math.atan2(p2.y - p1.y, p2.x - p1.x) * 180) / Math.PI;
  while (angle > 90) angle -= 180;
  while (angle <= -90) angle += 180;
  return {
    line: [p1, p2],
    witness: [
      [d.a, p1],
      [d.b, p2],
    ],
    text: { x: (p1.x + p2.x) / 2, y: (p1.y + p2.y) / 2, angle },
  };
}

export function dimensionOffsetForPoint(d: LayoutDimension, p: { x: number; y: number }): number {
  if (d.kind === 'horizontal') return Math.min(d.a.y, d.b.y) - p.y;
  if (d.kind === 'vertical') return p.x - Math.max(d.a.x, d.b.x);
  const dx = d.b.x - d.a.x;
  const dy = d.b.y - d.a.y;
  const len = Math.hypot(dx, dy) || 1;
  return (p.x - d.a.x) * (dy / len) + (p.y - d.a.y) * (-dx / len);
}

export function dimensionKindForPoint(a: { x: number; y: number }, b: { x: number; y: number }, p: { x: number; y: number }, forced?: LayoutDimension['kind']): LayoutDimension['kind'] {
  if (forced) return forced;
  if (p.x >= Math.min(a.x, b.x) && p.x <= Math.max(a.x, b.x)) return 'horizontal';
  if (p.y >= Math.min(a.y, b.y) && p.y <= Math.max(a.y, b.y)) return 'vertical';
  return 'aligned';
}
