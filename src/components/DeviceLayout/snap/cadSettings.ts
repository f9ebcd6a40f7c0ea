// The plan editor's settings, kept in this browser: every read and write passes through the
// normalisation, so a missing or invalid field takes its default and bad storage costs nothing.

export type DimensionKindSetting = '' | 'aligned' | 'horizontal' | 'vertical';

export interface CadSettings {
  gridVisible: boolean;
  gridStepMm: number;
  snapEnabled: boolean;
  snapGrid: boolean;
  snapObjects: boolean;
  snapKeyPoints: boolean;
  snapIntersections: boolean;
  angleStep: 0 | 15 | 45 | 90;
  snapTolerancePx: number;
  dimensionKind: DimensionKindSetting;
  dimensionUnit: 'mm' | 'cm' | 'm';
  dimensionPrecision: 0 | 1 | 2 | 3;
}

export const CAD_SETTINGS_KEY = 'quorl-cad-settings';
export const GRID_STEP_OPTIONS_MM = [10, 50, 100, 250, 500, 1000] as const;
export const ANGLE_STEP_OPTIONS = [0, 15, 45, 90] as const;

export const DEFAULT_CAD_SETTINGS: CadSettings = {
  gridVisible: true,
  gridStepMm: 100,
  snapEnabled: true,
  snapGrid: true,
  snapObjects: true,
  snapKeyPoints: true,
  snapIntersections: true,
  angleStep: 45,
  snapTolerancePx: 8,
  dimensionKind: '',
  dimensionUnit: 'mm',
  dimensionPrecision: 0,
};

const bool = (v: unknown, fallback: boolean) => (typeof v === 'boolean' ? v : fallback);
const inRange = (v: unknown, lo: number, hi: number, fallback: number) => (typeof v === 'number' && Number.isFinite(v) && v >= lo && v <= hi ? v : fallback);
const oneOf = <T,>(v: unknown, options: readonly T[], fallback: T): T => (options.includes(v as T) ? (v as T) : fallback);

export function normalizeCadSettings(raw: unknown): CadSettings {
  const r = raw && typeof raw === 'object' && !Array.isArray(raw) ? (raw as Record<string, unknown>) : {};
  const d = DEFAULT_CAD_SETTINGS;
  return {
    gridVisible: bool(r.gridVisible, d.gridVisible),
    gridStepMm: inRange(r.gridStepMm, 1, 100_000, d.gridStepMm),
    snapEnabled: bool(r.snapEnabled, d.snapEnabled),
    snapGrid: bool(r.snapGrid, d.snapGrid),
    snapObjects: bool(r.snapObjects, d.snapObjects),
    snapKeyPoints: bool(r.snapKeyPoints, d.snapKeyPoints),
    snapIntersections: bool(r.snapIntersections, d.snapIntersections),
    angleStep: oneOf(r.angleStep, ANGLE_STEP_OPTIONS, d.angleStep),
    snapTolerancePx: inRange(r.snapTolerancePx, 1, 40, d.snapTolerancePx),
    dimensionKind: oneOf(r.dimensionKind, ['', 'aligned', 'horizontal', 'vertical'] as const, d.dimensionKind),
    dimensionUnit: oneOf(r.dimensionUnit, ['mm', 'cm', 'm'] as const, d.dimensionUnit),
    dimensionPrecision: oneOf(r.dimensionPrecision, [0, 1, 2, 3] as const, d.dimensionPrecision),
  };
}

export function loadCadSettings(storage: Pick<Storage, 'getItem'> | null = globalThis.localStorage ?? null): CadSettings {
  try {
    const text = storage?.getItem(CAD_SETTINGS_KEY);
    return normalizeCadSettings(text ? JSON.parse(text) : null);
  } catch {
    return { ...DEFAULT_CAD_SETTINGS };
  }
}

export function saveCadSettings(settings: unknown, storage: Pick<Storage, 'setItem'> | null = globalThis.localStorage ?? null): CadSettings {
  const normal = normalizeCadSettings(settings);
  try {
    storage?.setItem(CAD_SETTINGS_KEY, JSON.stringify(normal));
  } catch {
    // A full or refused storage keeps the settings for this session only.
  }
  return normal;
}

/** The grid step in drawing units: millimetres converted on a calibrated drawing, else taken as units. */
export const gridStepUnits = (settings: Pick<CadSettings, 'gridStepMm'>, mmPerUnit: number | null): number =>
  mmPerUnit !== null && mmPerUnit > 0 ? settings.gridStepMm / mmPerUnit : settings.gridStepMm;
