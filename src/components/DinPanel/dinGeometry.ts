// The measures of an electrical panel in millimetres: the standard frame around rows of 18 mm
// DIN modules, each value replaced by the panel's own override when it has one. The product
// fields are carried along for display only; they never change the measures.
import type { DinPanel } from '../../project/catalogue/stores';
import { sourceText } from '../../i18n/sourceText';

export type DinMounting = 'flush' | 'surface';

export interface DinPanelGeometry {
  mounting: DinMounting;
  rows: number;
  modulesPerRow: number;
  manufacturer: string;
  series: string;
  modulePitch: number;
  sideFrame: number;
  recessSideSpace: number;
  rowPitch: number;
  topMargin: number;
  bottomMargin: number;
  moduleAreaWidth: number;
  moduleAreaHeight: number;
  totalModules: number;
  outerWidth: number;
  outerHeight: number;
  outerDepth: number;
  /** Only a flush panel has a recess box. */
  recessWidth: number | null;
  recessHeight: number | null;
  recessDepth: number | null;
}

export const DIN_MOUNTINGS: ReadonlyArray<{ id: DinMounting; label: string }> = Object.freeze([
  { id: 'surface', label: sourceText('Parete') },
  { id: 'flush', label: sourceText('Incasso') },
]);

export const dinPanelOptions = Object.freeze({
  mountings: DIN_MOUNTINGS,
  rows: Object.freeze([1, 2, 3, 4, 5, 6]),
  modulesPerRow: Object.freeze([6, 8, 12, 18, 24]),
});

export const DEFAULT_DIN_ROWS = 3;
export const DEFAULT_DIN_MODULES_PER_ROW = 12;

const positive = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : null);
const count = (value: unknown, fallback: number): number => {
  const n = positive(value);
  return n === null ? fallback : Math.max(1, Math.floor(n));
};

export const dinMountingOf = (value: unknown): DinMounting => (value === 'flush' ? 'flush' : 'surface');

/** Rows and modules of a stored panel; nonsense (zero, negative, text) reads as the defaults. */
export function dinPanelShape(panel: Pick<DinPanel, 'rows' | 'modulesPerRow'>): { rows: number; modulesPerRow: number } {
  return { rows: count(panel.rows, DEFAULT_DIN_ROWS), modulesPerRow: count(panel.modulesPerRow, DEFAULT_DIN_MODULES_PER_ROW) };
}

export function dinPanelGeometry(panel: DinPanel): DinPanelGeometry {
  const mounting = dinMountingOf(panel.mounting);
  const { rows, modulesPerRow } = dinPanelShape(panel);
  const own = (field: string, standard: number) => positive(panel[field]) ?? standard;
  const modulePitch = own('modulePitch', 18);
  const sideFrame = own('sideFrame', 68);
  const recessSideSpace = own('recessSideSpace', 51);
  const rowPitch = own('rowPitch', 150);
  const topMargin = own('topMargin', 40);
  const bottomMargin = own('bottomMargin', 40);
  const moduleAreaWidth = modulesPerRow * modulePitch;
  const moduleAreaHeight = rows * rowPitch;
  const outerHeight = own('outerHeight', topMargin + moduleAreaHeight + bottomMargin);
  const flush = mounting === 'flush';
  return {
    mounting,
    rows,
    modulesPerRow,
    manufacturer: typeof panel.manufacturer === 'string' ? panel.manufacturer : '',
    series: typeof panel.series === 'string' ? panel.series : '',
    modulePitch,
    sideFrame,
    recessSideSpace,
    rowPitch,
    topMargin,
    bottomMargin,
    moduleAreaWidth,
    moduleAreaHeight,
    totalModules: rows * modulesPerRow,
    outerWidth: own('outerWidth', moduleAreaWidth + 2 * sideFrame),
    outerHeight,
    outerDepth: own('outerDepth', flush ? 45 : 105),
    recessWidth: flush ? own('recessWidth', moduleAreaWidth + 2 * recessSideSpace) : null,
    recessHeight: flush ? own('recessHeight', outerHeight - 2 * (sideFrame - recessSideSpace)) : null,
    recessDepth: flush ? own('recessDepth', 100) : null,
  };
}
