// Row colour rules of the Cable Schedule: the first enabled rule from the top whose field matches a
// row colours it (underline, fill or text colour) in the table, the prints and the Excel export.
// Rules belong to this device and browser profile.
import { translate } from '../../i18n';
import { INSTALL_STATUS_OPTIONS, TERMINATION_STATUS_OPTIONS, TEST_STATUS_OPTIONS, type StatusOption } from '../../project/cables/statuses';
import type { CableScheduleRow } from './cableRows';
import { CABLE_COLUMNS, cableCellText, columnByKey } from './cableColumns';
import { swapWithNeighbour } from '../../utils/listMoves';
import { storedList } from './storedList';

export const ROW_RULES_KEY = 'ra-rivedirud-cable-list-row-rules';

export type RuleOperator = 'equals' | 'contains';
export type RuleEffect = 'underline' | 'fill' | 'text';

export interface RowRule {
  id: string;
  field: string;
  operator: RuleOperator;
  value: string;
  color: string;
  effect: RuleEffect;
  enabled: boolean;
}

export interface RuleField {
  readonly key: string;
  readonly label: string;
  readonly options?: ReadonlyArray<StatusOption>;
}

const labelled = <T extends object>(value: T, label: () => string) => Object.freeze(Object.defineProperty({ ...value }, 'label', { enumerable: true, get: label }) as T & { label: string });

const DISTANCE_OPTIONS: ReadonlyArray<StatusOption> = Object.freeze([
  labelled({ value: 'short' }, () => translate('Locale (Short)')),
  labelled({ value: 'long' }, () => translate('Tra zone (Long)')),
]);

const FIRST_FIELDS: readonly RuleField[] = [
  labelled({ key: 'distanceType', options: DISTANCE_OPTIONS }, () => translate('Tratta')),
  labelled({ key: 'installStatus', options: INSTALL_STATUS_OPTIONS }, () => translate('Stato posa')),
  labelled({ key: 'terminationStatus', options: TERMINATION_STATUS_OPTIONS }, () => translate('Terminazione')),
  labelled({ key: 'testStatus', options: TEST_STATUS_OPTIONS }, () => translate('Test')),
  labelled({ key: 'signalLabel' }, () => translate('Tipo cavo')),
  ...['fromZone', 'toZone', 'revision', 'installer', 'route', 'notes', 'code'].map((key) => labelled({ key }, () => columnByKey(key)!.label)),
];

/** Every field a rule can test: the ones users reach for first, then the other columns in order. */
export const RULE_FIELDS: readonly RuleField[] = Object.freeze([
  ...FIRST_FIELDS,
  ...CABLE_COLUMNS.filter((c) => c.key !== 'distanceLabel' && !FIRST_FIELDS.some((f) => f.key === c.key)).map((c) =>
    labelled({ key: c.key, options: c.type === 'select' ? c.options : undefined }, () => c.label),
  ),
]);

export const ruleFieldByKey = (key: string): RuleField | undefined => RULE_FIELDS.find((f) => f.key === key);

export const RULE_EFFECTS: ReadonlyArray<{ value: RuleEffect; label: string }> = Object.freeze([
  labelled({ value: 'underline' as RuleEffect }, () => translate('Sottolinea')),
  labelled({ value: 'fill' as RuleEffect }, () => translate('Riempimento')),
  labelled({ value: 'text' as RuleEffect }, () => translate('Testo')),
]);

export const RULE_COLORS: ReadonlyArray<{ value: string; label: string }> = Object.freeze([
  labelled({ value: '#ef4444' }, () => translate('Rosso')),
  labelled({ value: '#f59e0b' }, () => translate('Arancio')),
  labelled({ value: '#eab308' }, () => translate('Giallo')),
  labelled({ value: '#22c55e' }, () => translate('Verde')),
  labelled({ value: '#06b6d4' }, () => translate('Ciano')),
  labelled({ value: '#3b82f6' }, () => translate('Blu')),
  labelled({ value: '#a855f7' }, () => translate('Viola')),
  labelled({ value: '#ec4899' }, () => translate('Rosa')),
]);

// Ends, segments and the effective physical type are no plain row values: a rule on them reads
// the text their column shows.
const CELL_TEXT_FIELDS = new Set(['from', 'to', 'segments', 'effectivePhysicalType']);

function ruleValue(row: CableScheduleRow, field: string): string {
  if (CELL_TEXT_FIELDS.has(field)) return cableCellText(row, columnByKey(field)!);
  const value = (row as unknown as Record<string, unknown>)[field];
  return value === null || value === undefined ? '' : String(value);
}

export function ruleMatches(rule: RowRule, row: CableScheduleRow): boolean {
  if (!rule.enabled || !rule.field || typeof rule.value !== 'string' || rule.value === '') return false;
  const value = ruleValue(row, rule.field).toLowerCase();
  const wanted = rule.value.toLowerCase();
  return rule.operator === 'contains' ? value.includes(wanted) : value === wanted;
}

export function rowRuleStyle(rules: ReadonlyArray<RowRule>, row: CableScheduleRow): { color: string; effect: RuleEffect } | null {
  const rule = rules.find((r) => ruleMatches(r, row));
  return rule ? { color: rule.color, effect: rule.effect } : null;
}

// ---- the stored list ----

const isEffect = (v: unknown): v is RuleEffect => v === 'underline' || v === 'fill' || v === 'text';

function parseRules(value: unknown): RowRule[] | null {
  if (!Array.isArray(value)) return null;
  const rules: RowRule[] = [];
  for (const r of value) {
    if (!r || typeof r !== 'object') continue;
    const x = r as Record<string, unknown>;
    if (typeof x.id !== 'string' || typeof x.field !== 'string') continue;
    rules.push({
      id: x.id,
      field: x.field,
      operator: x.operator === 'contains' ? 'contains' : 'equals',
      value: typeof x.value === 'string' ? x.value : '',
      color: typeof x.color === 'string' ? x.color : RULE_COLORS[0].value,
      effect: isEffect(x.effect) ? x.effect : 'underline',
      enabled: x.enabled !== false,
    });
  }
  return rules;
}

const store = storedList<RowRule>(ROW_RULES_KEY, parseRules, () => []);

export const getRowRules = store.get;
export const useRowRules = store.use;

/** A new rule on the first field, which is a select, so it starts with `equals`. */
export function addRowRule(): RowRule {
  const list = store.get();
  // Two rules added within one millisecond still get ids of their own.
  let time = Date.now();
  while (list.some((r) => r.id === `rule-${time}`)) time += 1;
  const rule: RowRule = { id: `rule-${time}`, field: RULE_FIELDS[0].key, operator: 'equals', value: '', color: RULE_COLORS[0].value, effect: 'underline', enabled: true };
  store.set([...list, rule]);
  return rule;
}

export function updateRowRule(id: string, patch: Partial<Omit<RowRule, 'id'>>): void {
  store.set(store.get().map((r) => (r.id === id ? { ...r, ...patch } : r)));
}

export function removeRowRule(id: string): void {
  store.set(store.get().filter((r) => r.id !== id));
}

/** Swaps a rule with its neighbour above (-1) or below (+1); nothing at the ends. */
export function moveRowRule(id: string, direction: -1 | 1): void {
  const list = store.get();
  const moved = swapWithNeighbour(list, list.findIndex((r) => r.id === id), direction);
  if (moved !== list) store.set(moved);
}
