// Text sizes and colours of the printed views, kept in the project's title block so that the
// screen, the print and the PDF agree; and the schematic's two text scales.
import { translate } from '../../i18n';
import { normalizeHexColor } from '../../utils/colors';

export type TypographyViewId = 'ioMapping' | 'rack' | 'dinPanel' | 'deviceLayout';

export interface TypographyRole {
  key: string;
  label: string;
  hint: string | null;
  defaultSize: number;
  min: number;
  max: number;
}

export interface TypographyView {
  id: TypographyViewId;
  label: string;
  roles: readonly TypographyRole[];
}

export interface StoredRoleStyle {
  size?: number;
  color?: string;
}
/** View id → role key → stored size and colour; absent entries mean the default. */
export type Typography = Record<string, Record<string, StoredRoleStyle>>;

const role = (key: string, label: string, hint: string | null, defaultSize: number, min: number, max: number): TypographyRole =>
  Object.freeze({ key, label, hint, defaultSize, min, max });

export const VIEW_TYPOGRAPHY: Readonly<Record<TypographyViewId, TypographyView>> = Object.freeze({
  ioMapping: {
    id: 'ioMapping',
    label: translate('I/O Mapping'),
    roles: [
      role('portLabel', translate('Etichette porte'), translate('Nome, codice, cavo o PoE mostrati accanto a ogni porta'), 8, 5, 16),
      role('portNumber', translate('Numeri porta'), translate('Numero o nome della porta sotto/sopra la presa'), 8.5, 5, 16),
    ],
  },
  rack: {
    id: 'rack',
    label: translate('Rack Layout'),
    roles: [
      role('deviceLabel', translate('Nomi dispositivi'), translate('Nome o codice di dispositivi e accessori nella colonna Schema'), 11, 6, 20),
      role('containerContents', translate('Contenuto cassetti'), translate('Dispositivi elencati dentro cassetti e mensole'), 10, 5, 18),
      role('unitNumber', translate('Numeri U'), translate('Posizione U a sinistra di ogni riga dello Schema'), 10, 5, 18),
    ],
  },
  dinPanel: {
    id: 'dinPanel',
    label: translate('Quadro elettrico'),
    roles: [
      role('componentLabel', translate('Nomi componenti'), translate('Nome di dispositivi e accessori nella colonna Schema'), 11, 6, 20),
      role('rowNumber', translate('Numeri fila'), translate('Numero della fila DIN accanto a ogni guida'), 9, 5, 18),
      role('annotation', translate('Annotazioni'), translate('Quota della scatola da incasso'), 9, 5, 18),
    ],
  },
  deviceLayout: {
    id: 'deviceLayout',
    label: 'Device Layout',
    roles: [
      role('deviceLabel', translate('Codici dispositivi'), translate('Etichetta con il codice accanto a ogni dispositivo'), 9, 5, 24),
      role('zoneName', translate('Nomi zone'), null, 13, 6, 32),
      role('floorName', translate('Nomi piani'), null, 12, 6, 32),
      role('rackName', translate('Nomi rack'), null, 12, 6, 32),
      role('junctionName', translate('Punti di giunzione'), null, 10, 5, 24),
    ],
  },
});

const isRecord = (value: unknown): value is Record<string, unknown> => !!value && typeof value === 'object' && !Array.isArray(value);

function findRole(view: string, roleKey: string): TypographyRole | null {
  const entry = (VIEW_TYPOGRAPHY as Record<string, TypographyView | undefined>)[view];
  return entry?.roles.find((r) => r.key === roleKey) ?? null;
}

/** A number, or a text whose first comma is a decimal point; rounded to 0.5 within the role's limits. */
export function normalizeTypographySize(value: unknown, limits: { min: number; max: number }): number | null {
  const n = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value.trim().replace(',', '.')) : Number.NaN;
  if (!Number.isFinite(n) || n <= 0) return null;
  return Math.min(limits.max, Math.max(limits.min, Math.round(n * 2) / 2));
}

export const normalizeTypographyColor = (value: unknown): string | null => normalizeHexColor(value);

export function typographyColorRgb(color: unknown): [number, number, number] | null {
  const hex = normalizeHexColor(color);
  if (!hex) return null;
  const n = parseInt(hex.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

export interface ResolvedRole {
  size: number;
  color: string | null;
  scale: number;
  isDefault: boolean;
}

/** Every role of the view as the title block sets it, with defaults for what it leaves out. */
export function resolveViewTypography(titleBlock: { readonly [field: string]: unknown } | null | undefined, view: TypographyViewId): Record<string, ResolvedRole> {
  const stored = isRecord(titleBlock?.typography) && isRecord(titleBlock.typography[view]) ? titleBlock.typography[view] : {};
  const out: Record<string, ResolvedRole> = {};
  for (const r of VIEW_TYPOGRAPHY[view].roles) {
    const raw = stored[r.key];
    const entry: Record<string, unknown> = isRecord(raw) ? raw : {};
    const size = normalizeTypographySize(entry.size, r) ?? r.defaultSize;
    const color = normalizeHexColor(entry.color);
    out[r.key] = { size, color, scale: size / r.defaultSize, isDefault: size === r.defaultSize && color === null };
  }
  return out;
}

function cleanTypography(typography: unknown): Typography {
  if (!isRecord(typography)) return {};
  const out: Typography = {};
  for (const [view, roles] of Object.entries(typography)) if (isRecord(roles)) out[view] = { ...(roles as Record<string, StoredRoleStyle>) };
  return out;
}

/** The typography with one role's size and/or colour set; a patch value of null resets it. */
export function setTypographyRole(typography: unknown, view: string, roleKey: string, patch: { size?: unknown; color?: unknown }): Typography {
  const r = findRole(view, roleKey);
  const current = cleanTypography(typography);
  if (!r) return current;
  const roles = { ...(current[view] ?? {}) };
  const style: StoredRoleStyle = isRecord(roles[roleKey]) ? { ...roles[roleKey] } : {};
  if ('size' in patch) {
    const size = normalizeTypographySize(patch.size, r);
    if (size === null || size === r.defaultSize) delete style.size;
    else style.size = size;
  }
  if ('color' in patch) {
    const color = normalizeHexColor(patch.color);
    if (color === null) delete style.color;
    else style.color = color;
  }
  if (Object.keys(style).length === 0) delete roles[roleKey];
  else roles[roleKey] = style;
  if (Object.keys(roles).length === 0) delete current[view];
  else current[view] = roles;
  return current;
}

export function resetViewTypography(typography: unknown, view: string): Typography {
  const current = cleanTypography(typography);
  delete current[view];
  return current;
}

// ---- the schematic's text scales ----

export const SCHEMATIC_SCALE_MIN = 0.5;
export const SCHEMATIC_SCALE_MAX = 2;
export const SCHEMATIC_SCALE_STEP = 0.1;

/** A new schematic text scale, stored in steps of 0.05 within 0.5 and 2. */
export function storedSchematicScale(value: number): number {
  const clamped = Math.min(SCHEMATIC_SCALE_MAX, Math.max(SCHEMATIC_SCALE_MIN, Number.isFinite(value) ? value : 1));
  return Math.round(clamped * 20) / 20;
}

/** The scale a drawing uses for a stored value; anything unusable reads as 1. */
export function schematicScaleOf(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? storedSchematicScale(value) : 1;
}
