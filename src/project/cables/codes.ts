// Cable codes: the classic "<prefix>-NN" codes counted per destination zone prefix (or in
// reserved triciclo blocks), composable template codes, and renumbering plans.

import { sourceText, translate } from '../../i18n';
import { DEFAULT_CODE_FORMAT, type CableCodeTemplate, type CodeFormatPart, type Connection, type Device } from '../records';
import { buildCableContext, resolveCableContext, zoneInitials, type CableContext, type CableTypeRecord, type CableZones, type FloorRecord, type ZoneRecord } from '../zones';
import { CableCodeIndex, type UsedCodes } from './codeIndex';

export { zoneInitials };

export const CABLE_NUMBERING_MODES = ['zone', 'triciclo'] as const;
export const CODE_PART_STYLES = ['initials', 'firstLetter', 'manual'] as const;
export const CODE_TEMPLATE_TOKENS = ['TYPE', 'SRC_ZONE', 'DST_ZONE', 'SRC_DEVICE', 'DST_DEVICE', 'N'] as const;
export const CODE_TEMPLATE_SEPARATORS = ['-', '_', '/', '.', ''] as const;
export type TemplateToken = (typeof CODE_TEMPLATE_TOKENS)[number];

export const TOKEN_LABELS: Readonly<Record<TemplateToken, string>> = {
  TYPE: sourceText('Tipo cavo'),
  SRC_ZONE: sourceText('Zona partenza'),
  DST_ZONE: sourceText('Zona arrivo'),
  SRC_DEVICE: sourceText('Dispositivo partenza'),
  DST_DEVICE: sourceText('Dispositivo arrivo'),
  N: sourceText('Progressivo'),
};
const tokenLabel = (token: string) => (token in TOKEN_LABELS ? translate(TOKEN_LABELS[token as TemplateToken]) : token);

export function codePartValue(name: string, style: string, record?: { code?: unknown } | null): string {
  if (style === 'manual' && record && typeof record.code === 'string' && record.code.trim() !== '') return record.code.toUpperCase();
  if (style === 'firstLetter') return ([...(name ?? '').trim()][0] ?? '').toUpperCase();
  return zoneInitials(name);
}

export function zoneCablePrefix(
  zoneName: string | null | undefined,
  codeFormat: ReadonlyArray<CodeFormatPart> | null | undefined,
  zones: ReadonlyArray<ZoneRecord>,
  floors: ReadonlyArray<FloorRecord>,
  zoneId?: string | null,
): string {
  const zone = zoneId ? zones.find((z) => z.id === zoneId) : zones.find((z) => z.name === zoneName);
  if (zone && typeof zone.cablePrefix === 'string' && zone.cablePrefix.trim() !== '') return zone.cablePrefix.trim().toUpperCase();
  const name = zone ? zone.name : (zoneName ?? '');
  let prefix = '';
  for (const part of Array.isArray(codeFormat) ? codeFormat : []) {
    if (!part) continue;
    if (part.source === 'zone') prefix += codePartValue(name, part.style, zone) || 'ND';
    else if (part.source === 'floor') {
      const floorName = zone?.floor ?? '';
      prefix += codePartValue(floorName, part.style, floors.find((f) => f.name === floorName));
    }
  }
  return prefix;
}

export function isLocalCable(fromZone: unknown, toZone: unknown, fromZoneId?: string | null, toZoneId?: string | null): boolean {
  if (fromZoneId || toZoneId) return !!fromZoneId && !!toZoneId && fromZoneId === toZoneId;
  return typeof fromZone === 'string' && typeof toZone === 'string' && fromZone.trim() !== '' && fromZone === toZone;
}

/** The zones at the two ends of a cable, as names and catalogue ids, any of them possibly absent. */
export type CableEnds = { [K in keyof CableZones]?: CableZones[K] | null };

/** The project settings that classic numbering follows. */
export interface ClassicCodeSettings {
  mode: string;
  zones: ReadonlyArray<ZoneRecord>;
  localTagEnabled: boolean;
  codeFormat: ReadonlyArray<CodeFormatPart>;
  floors: ReadonlyArray<FloorRecord>;
  blockSize: number;
}

const blockStart = (index: number, blockSize: number) => index * (Number.isFinite(blockSize) && blockSize >= 1 ? Math.floor(blockSize) : 50) + 1;

export function tricicloBlockStart(cables: ReadonlyArray<Pick<Connection, 'code'>>, prefix: string, blockSize: number): number {
  return blockStart(new CableCodeIndex(cables.map((c) => c.code)).prefixOrder(prefix), blockSize);
}

/** The classic code of a new cable between these zones, given the codes already in use. */
export function classicCodeIn(used: UsedCodes, ends: CableEnds, settings: ClassicCodeSettings): string {
  const { zones } = settings;
  const prefix = zoneCablePrefix(ends.toZone, settings.codeFormat, zones, settings.floors, ends.toZoneId);
  const zone = ends.toZoneId ? zones.find((z) => z.id === ends.toZoneId) : zones.find((z) => z.name === ends.toZone);
  const explicit = zone && Number.isInteger(zone.cableStartNumber) && (zone.cableStartNumber as number) >= 0;
  const start = explicit ? (zone!.cableStartNumber as number) : 1;
  // Only the largest number matters: any used number at or above the start is at most that one.
  const highest = used.highestNumber(prefix);
  let number: number;
  if (highest !== null && highest >= start) number = highest + 1;
  else if (settings.mode === 'triciclo' && !explicit) number = blockStart(used.prefixOrder(prefix), settings.blockSize);
  else number = start;
  const local = settings.localTagEnabled && isLocalCable(ends.fromZone, ends.toZone, ends.fromZoneId, ends.toZoneId);
  return `${prefix}-${local ? 'S-' : ''}${String(number).padStart(2, '0')}`;
}

export function nextCableCode(
  existingCables: ReadonlyArray<Pick<Connection, 'code'>>,
  fromZone: string | null | undefined,
  toZone: string | null | undefined,
  mode: string = 'zone',
  zones: ReadonlyArray<ZoneRecord> = [],
  localTagEnabled = true,
  codeFormat: ReadonlyArray<CodeFormatPart> = DEFAULT_CODE_FORMAT,
  floors: ReadonlyArray<FloorRecord> = [],
  fromZoneId: string | null = null,
  toZoneId: string | null = null,
  blockSize = 50,
): string {
  return classicCodeIn(
    new CableCodeIndex(existingCables.map((c) => c.code)),
    { fromZone, toZone, fromZoneId, toZoneId },
    { mode, zones, localTagEnabled, codeFormat, floors, blockSize },
  );
}

function cableZones(cable: Connection, devicesById: Map<string, Device>): CableEnds {
  if (cable.spare) {
    return { fromZone: cable.fromZone ?? '', toZone: cable.toZone ?? '', fromZoneId: cable.fromZoneId ?? null, toZoneId: cable.toZoneId ?? null };
  }
  const from = cable.fromDeviceId ? devicesById.get(cable.fromDeviceId) : undefined;
  const to = cable.toDeviceId ? devicesById.get(cable.toDeviceId) : undefined;
  return { fromZone: from?.zone ?? '', toZone: to?.zone ?? '', fromZoneId: from?.zoneId ?? null, toZoneId: to?.zoneId ?? null };
}

/** Classic renumbering in list order, each cable numbered against the cables renumbered before it. */
export function renumberCablesIn(used: UsedCodes, cables: ReadonlyArray<Connection>, devices: ReadonlyArray<Device>, settings: ClassicCodeSettings): Connection[] {
  const byId = new Map(devices.map((d) => [d.id, d]));
  return cables.map((cable) => {
    const code = classicCodeIn(used, cableZones(cable, byId), settings);
    used.add(code);
    return code === cable.code ? cable : { ...cable, code };
  });
}

export function regenerateCableCodes(
  cables: ReadonlyArray<Connection>,
  devices: ReadonlyArray<Device>,
  mode: string,
  zones: ReadonlyArray<ZoneRecord>,
  localTagEnabled: boolean,
  codeFormat: ReadonlyArray<CodeFormatPart>,
  floors: ReadonlyArray<FloorRecord>,
  blockSize = 50,
): Connection[] {
  return renumberCablesIn(new CableCodeIndex(), cables, devices, { mode, zones, localTagEnabled, codeFormat, floors, blockSize });
}

export function applyLocalCableTag(
  cables: ReadonlyArray<Connection>,
  devices: ReadonlyArray<Device>,
  localTagEnabled: boolean,
  zones: ReadonlyArray<ZoneRecord>,
  codeFormat: ReadonlyArray<CodeFormatPart>,
  floors: ReadonlyArray<FloorRecord>,
): Connection[] {
  const byId = new Map(devices.map((d) => [d.id, d]));
  let changed = false;
  const out = cables.map((cable) => {
    if (typeof cable.code !== 'string') return cable;
    const z = cableZones(cable, byId);
    const prefix = zoneCablePrefix(z.toZone, codeFormat, zones, floors, z.toZoneId);
    let rest: string;
    if (cable.code.startsWith(`${prefix}-S-`)) rest = cable.code.slice(prefix.length + 3);
    else if (cable.code.startsWith(`${prefix}-`)) rest = cable.code.slice(prefix.length + 1);
    else return cable;
    const local = localTagEnabled && isLocalCable(z.fromZone, z.toZone, z.fromZoneId, z.toZoneId);
    const code = `${prefix}-${local ? 'S-' : ''}${rest}`;
    if (code === cable.code) return cable;
    changed = true;
    return { ...cable, code };
  });
  return changed ? out : (cables as Connection[]);
}

// ---- templates ----

export interface TemplateError {
  code: 'empty-template' | 'unknown-token' | 'duplicate-token' | 'bad-separator' | 'missing-token-value' | 'duplicate-code';
  token?: string;
  value?: string;
  message: string;
}

export function makeCodeTemplate(tokens: string[], separator = '-', pad = 2): CableCodeTemplate {
  return { tokens: [...tokens], separator, pad };
}

export function validateCodeTemplate(template: CableCodeTemplate | null | undefined): { ok: boolean; errors: TemplateError[] } {
  const tokens = template && Array.isArray(template.tokens) ? template.tokens : null;
  if (!tokens || tokens.length === 0) {
    return { ok: false, errors: [{ code: 'empty-template', message: translate('La sigla deve contenere almeno un componente.') }] };
  }
  const errors: TemplateError[] = [];
  for (const token of tokens) {
    if (!(CODE_TEMPLATE_TOKENS as ReadonlyArray<string>).includes(token)) {
      errors.push({ code: 'unknown-token', token, message: translate('Componente non riconosciuto: "{0}".', [token]) });
    }
  }
  const seen = new Set<string>();
  for (const token of tokens) {
    if (seen.has(token)) errors.push({ code: 'duplicate-token', token, message: translate('"{0}" è usato più di una volta.', [tokenLabel(token)]) });
    seen.add(token);
  }
  if (template!.separator !== undefined && !(CODE_TEMPLATE_SEPARATORS as ReadonlyArray<unknown>).includes(template!.separator)) {
    errors.push({ code: 'bad-separator', message: translate('Separatore non supportato: "{0}".', [String(template!.separator)]) });
  }
  return { ok: errors.length === 0, errors };
}

export interface TemplateContext {
  cableType?: { code?: unknown } | null;
  sourceZone?: { code?: unknown } | null;
  destZone?: { code?: unknown } | null;
  sourceDevice?: { uniqueCode?: unknown } | null;
  destDevice?: { uniqueCode?: unknown } | null;
}

const tokenText = (v: unknown) => (typeof v === 'string' ? v.trim().toUpperCase() : '');

export function templateTokenValues(context: TemplateContext): Record<Exclude<TemplateToken, 'N'>, string> {
  return {
    TYPE: tokenText(context.cableType?.code),
    SRC_ZONE: tokenText(context.sourceZone?.code),
    DST_ZONE: tokenText(context.destZone?.code),
    SRC_DEVICE: tokenText(context.sourceDevice?.uniqueCode),
    DST_DEVICE: tokenText(context.destDevice?.uniqueCode),
  };
}

const separatorOf = (t: CableCodeTemplate) => (typeof t.separator === 'string' ? t.separator : '-');
const padOf = (t: CableCodeTemplate) => (Number.isInteger(t.pad) && (t.pad as number) >= 0 ? (t.pad as number) : 2);

export function templateSeries(template: CableCodeTemplate, values: Record<string, string>): string {
  return template.tokens.filter((t) => t !== 'N').map((t) => values[t] ?? '').join(separatorOf(template));
}

export function renderTemplateCode(template: CableCodeTemplate, values: Record<string, string>, progressive: number | null): string {
  const pad = padOf(template);
  return template.tokens.map((t) => (t === 'N' ? String(progressive ?? '').padStart(pad, '0') : (values[t] ?? ''))).join(separatorOf(template));
}

/** The progressive a new code of this series gets, given the codes already in use; null without N. */
export function templateProgressiveIn(used: UsedCodes, template: CableCodeTemplate, values: Record<string, string>): number | null {
  const i = template.tokens.indexOf('N');
  if (i < 0) return null;
  const sep = separatorOf(template);
  const before = i === 0 ? '' : template.tokens.slice(0, i).map((t) => values[t] ?? '').join(sep) + sep;
  const after = i === template.tokens.length - 1 ? '' : sep + template.tokens.slice(i + 1).map((t) => values[t] ?? '').join(sep);
  return used.highestProgressive(before, after, sep) + 1;
}

export function nextTemplateProgressive(existingCodes: Iterable<string>, template: CableCodeTemplate, values: Record<string, string>): number | null {
  return templateProgressiveIn(new CableCodeIndex(existingCodes), template, values);
}

export type TemplateCodeResult =
  | { ok: true; code: string; progressive: number | null; series: string; tokenValues: Record<string, string> }
  | { ok: false; errors: TemplateError[] };

/** A template code given the codes already in use (which it does not add to). */
export function templateCodeIn(used: UsedCodes, template: CableCodeTemplate, context: TemplateContext): TemplateCodeResult {
  const check = validateCodeTemplate(template);
  if (!check.ok) return { ok: false, errors: check.errors };
  const values = templateTokenValues(context) as Record<string, string>;
  const missing: TemplateError[] = template.tokens
    .filter((t) => t !== 'N' && values[t] === '')
    .map((t) => ({
      code: 'missing-token-value',
      token: t,
      message: translate('Manca il codice per "{0}". Impostalo, oppure togli quel componente dalla sigla.', [tokenLabel(t)]),
    }));
  if (missing.length > 0) return { ok: false, errors: missing };
  const progressive = templateProgressiveIn(used, template, values);
  const code = renderTemplateCode(template, values, progressive);
  if (used.has(code)) {
    const message =
      progressive === null
        ? translate('La sigla "{0}" esiste già. Aggiungi il progressivo alla sigla, oppure distingui i componenti (zona, dispositivo, tipo).', [code])
        : code;
    return { ok: false, errors: [{ code: 'duplicate-code', value: code, message }] };
  }
  return { ok: true, code, progressive, series: templateSeries(template, values), tokenValues: values };
}

export function generateTemplateCode(template: CableCodeTemplate, context: TemplateContext, existingCodes: Iterable<string> = []): TemplateCodeResult {
  return templateCodeIn(new CableCodeIndex(existingCodes), template, context);
}

export const TEMPLATE_PREVIEW_CONTEXT: TemplateContext = {
  cableType: { code: 'LAN' },
  sourceZone: { code: 'CTR' },
  destZone: { code: 'TEC' },
  sourceDevice: { uniqueCode: 'CAM01' },
  destDevice: { uniqueCode: 'SW01' },
};

export function previewCodeTemplate(template: CableCodeTemplate, progressiveExample = 4): TemplateCodeResult {
  const check = validateCodeTemplate(template);
  if (!check.ok) return { ok: false, errors: check.errors };
  const values = templateTokenValues(TEMPLATE_PREVIEW_CONTEXT) as Record<string, string>;
  const existing = template.tokens.includes('N')
    ? Array.from({ length: Math.max(0, progressiveExample - 1) }, (_, i) => renderTemplateCode(template, values, i + 1))
    : [];
  return generateTemplateCode(template, TEMPLATE_PREVIEW_CONTEXT, existing);
}

export function codeFormatExample(codeFormat: ReadonlyArray<CodeFormatPart>): string {
  const zone = { id: 'sample', name: 'Sala Regia', code: 'SR', floor: 'Piano 1' };
  const floor = { id: 'sample-floor', name: 'Piano 1', code: 'P1' };
  let prefix = '';
  for (const part of codeFormat) {
    if (part.source === 'zone') prefix += codePartValue(zone.name, part.style, zone) || 'ND';
    else prefix += codePartValue(floor.name, part.style, floor);
  }
  return `${prefix}-01`;
}

export function cableCodeErrorMessage(error: TemplateError | undefined): string {
  if (error?.code === 'duplicate-code') return translate('Impossibile creare il cavo: la sigla "{0}" è già utilizzata.', [error.value ?? '']);
  if (error?.code === 'missing-token-value') {
    if (error.token === 'TYPE') return translate('Impossibile creare il cavo: manca il codice del tipo di cavo.');
    return translate('Impossibile creare il cavo: manca il codice per "{0}".', [tokenLabel(error.token ?? '')]);
  }
  return translate('Impossibile creare il cavo: il formato sigla non è valido.');
}

export type NewCableCodeResult =
  | { ok: true; code: string; progressive: number | null; series: string }
  | { ok: false; reason: string; token?: string; collisionCode?: string; message: string; errors: TemplateError[] };

/** The template code of a new cable given the codes already in use (which it does not add to). */
export function newCableCodeIn(used: UsedCodes, template: CableCodeTemplate, connection: Connection, context: CableContext): NewCableCodeResult {
  const result = templateCodeIn(used, template, resolveCableContext(connection, context));
  if (result.ok) return { ok: true, code: result.code, progressive: result.progressive, series: result.series };
  const first = result.errors[0];
  return {
    ok: false,
    reason: first?.code ?? 'invalid-template',
    token: first?.token,
    collisionCode: first?.code === 'duplicate-code' ? first.value : undefined,
    message: cableCodeErrorMessage(first),
    errors: result.errors,
  };
}

export function codeForNewCable(
  template: CableCodeTemplate,
  connection: Connection,
  devices: ReadonlyArray<Device>,
  zonesCatalog: ReadonlyArray<ZoneRecord>,
  cableTypes: ReadonlyArray<CableTypeRecord>,
  existingCodes: Iterable<string>,
): NewCableCodeResult {
  return newCableCodeIn(new CableCodeIndex(existingCodes), template, connection, buildCableContext(devices, zonesCatalog, cableTypes));
}

export interface CableCodePlan {
  ok: boolean;
  proposals: Array<{ connectionId: string; oldCode: string; newCode: string }>;
  changed: number;
  unchanged: number;
  missing: Array<{ connectionId: string; oldCode: string; errors: TemplateError[] }>;
  collisions: Array<{ connectionId: string; oldCode: string; value: string; message: string }>;
  examples: Array<{ oldCode: string; newCode: string }>;
  usesProgressive: boolean;
}

export interface CodeSettings {
  cableCodeTemplate?: CableCodeTemplate | null;
  cableNumberingMode?: string;
  localCableTagEnabled?: boolean;
  codeFormat?: ReadonlyArray<CodeFormatPart>;
  tricicloBlockSize?: number;
}

/** A renumbering plan, numbering against `used`, which starts empty and receives each new code. */
export function planCodesIn(
  used: UsedCodes,
  ...[connections, devices, zonesCatalog, floorsCatalog, cableTypes, settings]: Parameters<typeof planCableCodeRegeneration>
): CableCodePlan {
  const proposals: CableCodePlan['proposals'] = [];
  const missing: CableCodePlan['missing'] = [];
  const collisions: CableCodePlan['collisions'] = [];
  const template = settings.cableCodeTemplate ?? null;
  if (template) {
    const context = buildCableContext(devices, zonesCatalog, cableTypes);
    for (const cable of connections) {
      const result = templateCodeIn(used, template, resolveCableContext(cable, context));
      if (result.ok) {
        used.add(result.code);
        proposals.push({ connectionId: cable.id, oldCode: cable.code, newCode: result.code });
      } else if (result.errors.some((e) => e.code === 'duplicate-code')) {
        const e = result.errors.find((x) => x.code === 'duplicate-code')!;
        collisions.push({ connectionId: cable.id, oldCode: cable.code, value: e.value ?? '', message: e.message });
      } else missing.push({ connectionId: cable.id, oldCode: cable.code, errors: result.errors });
    }
  } else {
    const renumbered = renumberCablesIn(used, connections, devices, {
      mode: settings.cableNumberingMode ?? 'zone',
      zones: zonesCatalog,
      localTagEnabled: settings.localCableTagEnabled ?? true,
      codeFormat: settings.codeFormat ?? DEFAULT_CODE_FORMAT,
      floors: floorsCatalog,
      blockSize: settings.tricicloBlockSize ?? 50,
    });
    renumbered.forEach((c, i) => proposals.push({ connectionId: c.id, oldCode: connections[i].code, newCode: c.code }));
  }
  const changedList = proposals.filter((p) => p.newCode !== p.oldCode);
  return {
    ok: missing.length === 0 && collisions.length === 0,
    proposals,
    changed: changedList.length,
    unchanged: proposals.length - changedList.length,
    missing,
    collisions,
    examples: changedList.slice(0, 5).map((p) => ({ oldCode: p.oldCode, newCode: p.newCode })),
    usesProgressive: !template || template.tokens.includes('N'),
  };
}

export function planCableCodeRegeneration(
  connections: ReadonlyArray<Connection>,
  devices: ReadonlyArray<Device>,
  zonesCatalog: ReadonlyArray<ZoneRecord>,
  floorsCatalog: ReadonlyArray<FloorRecord>,
  cableTypes: ReadonlyArray<CableTypeRecord>,
  settings: CodeSettings,
): CableCodePlan {
  return planCodesIn(new CableCodeIndex(), connections, devices, zonesCatalog, floorsCatalog, cableTypes, settings);
}

export function applyCableCodePlan(
  connections: ReadonlyArray<Connection>,
  plan: CableCodePlan | null | undefined,
): { ok: true; connections: Connection[] } | { ok: false; reason: 'plan-not-applicable' } {
  if (!plan || plan.ok !== true || !Array.isArray(plan.proposals)) return { ok: false, reason: 'plan-not-applicable' };
  const byId = new Map<string, string>();
  for (const p of plan.proposals) if (p && typeof p.connectionId === 'string' && typeof p.newCode === 'string') byId.set(p.connectionId, p.newCode);
  let changed = false;
  const out = connections.map((c) => {
    const code = byId.get(c.id);
    if (code === undefined || code === c.code) return c;
    changed = true;
    return { ...c, code };
  });
  return { ok: true, connections: changed ? out : (connections as Connection[]) };
}
