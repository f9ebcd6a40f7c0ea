// Language tables as a build ships them: the values alone, in the order of the English table's
// keys. Every language loads the English table anyway as its fallback, so its keys are already in
// memory; shipping each table keyed by the Italian texts again would carry every key twice.
import type { MessageTable, MessageValue } from './translate';

const PLURAL_PREFIX = 'plural|';
const EMPTY_SLOT = 0;
const PROBES = 8;

export interface PackedTable {
  /** How many keys the English table had when this was packed, and some of them by slot: any
   * difference means another build's English table, whose order the values do not follow. */
  readonly englishKeys: number;
  readonly probes: ReadonlyArray<readonly [number, string]>;
  /** One slot per English key, in its order, up to the last one filled: the value, or 0. */
  readonly values: ReadonlyArray<MessageValue | typeof EMPTY_SLOT>;
  /** Entries with no English key to stand on. */
  readonly rest: MessageTable;
}

/**
 * A counted phrase is keyed "plural|" + its Italian plural form, which is also a plain key of
 * the English table (English writes both forms as plain texts): its forms go in that slot, and
 * an object in a slot always means plural forms.
 */
function slotKeyOf(key: string, value: MessageValue): string | null {
  if (typeof value === 'string') return key.startsWith(PLURAL_PREFIX) ? null : key;
  return key.startsWith(PLURAL_PREFIX) ? key.slice(PLURAL_PREFIX.length) : null;
}

function probesOf(englishKeys: readonly string[]): Array<[number, string]> {
  const step = Math.max(1, Math.floor(englishKeys.length / PROBES));
  const slots = new Set<number>();
  for (let slot = 0; slot < englishKeys.length; slot += step) slots.add(slot);
  if (englishKeys.length > 0) slots.add(englishKeys.length - 1);
  return [...slots].map((slot) => [slot, englishKeys[slot]]);
}

export function packTable(englishKeys: readonly string[], table: MessageTable): PackedTable {
  const slotOf = new Map(englishKeys.map((key, index) => [key, index]));
  const values: Array<MessageValue | typeof EMPTY_SLOT> = [];
  const rest: Record<string, MessageValue> = {};
  for (const [key, value] of Object.entries(table)) {
    const slotKey = slotKeyOf(key, value);
    const slot = slotKey === null ? undefined : slotOf.get(slotKey);
    if (slot === undefined || (values[slot] !== undefined && values[slot] !== EMPTY_SLOT)) {
      rest[key] = value;
      continue;
    }
    while (values.length < slot) values.push(EMPTY_SLOT);
    values[slot] = value;
  }
  return { englishKeys: englishKeys.length, probes: probesOf(englishKeys), values, rest };
}

export function unpackTable(englishKeys: readonly string[], packed: PackedTable): MessageTable {
  const sameOrder = packed.englishKeys === englishKeys.length && packed.probes.every(([slot, key]) => englishKeys[slot] === key);
  if (!sameOrder || packed.values.length > englishKeys.length) throw new Error('the table was packed against another English table');
  const table: Record<string, MessageValue> = {};
  packed.values.forEach((value, slot) => {
    if (value === EMPTY_SLOT) return;
    const key = englishKeys[slot];
    table[typeof value === 'string' ? key : PLURAL_PREFIX + key] = value;
  });
  return Object.freeze(Object.assign(table, packed.rest));
}
