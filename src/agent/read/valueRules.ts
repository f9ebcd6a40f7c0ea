// The rules every value shown to an agent passes: a value that fails its rule is null, never a
// guess. Records are read only through their own data properties, lists only when real arrays.

const ID = /^[A-Za-z0-9_.:-]{1,64}$/;
const INT_LIMIT = 1_000_000_000;

/** An own data property of a plain record; getters and inherited values read as absent. */
export function own(record: unknown, key: string): unknown {
  if (typeof record !== 'object' || record === null) return undefined;
  const descriptor = Object.getOwnPropertyDescriptor(record, key);
  return descriptor && 'value' in descriptor ? descriptor.value : undefined;
}

export const hasOwnValue = (record: unknown, key: string): boolean => {
  if (typeof record !== 'object' || record === null) return false;
  const descriptor = Object.getOwnPropertyDescriptor(record, key);
  return descriptor !== undefined && 'value' in descriptor;
};

export const isRecordObject = (value: unknown): value is object => typeof value === 'object' && value !== null && !Array.isArray(value);

export const ownList = (record: unknown, key: string): unknown[] | null => {
  const value = own(record, key);
  return Array.isArray(value) ? value : null;
};

export const idValue = (value: unknown): string | null => (typeof value === 'string' && ID.test(value) ? value : null);

function isRemovable(code: number, multiline: boolean): boolean {
  if (code < 0x20) return !(multiline && (code === 0x09 || code === 0x0a));
  return (code >= 0x7f && code <= 0x9f) || code === 0x2028 || code === 0x2029;
}

const REMOVABLE_LINE = /[\x00-\x1f\x7f-\x9f\u2028\u2029]/;
const REMOVABLE_MULTILINE = /[\x00-\x08\x0b-\x1f\x7f-\x9f\u2028\u2029]/;

function cleanText(value: string, max: number, multiline: boolean): string {
  if (value.length <= max && !(multiline ? REMOVABLE_MULTILINE : REMOVABLE_LINE).test(value)) return value;
  let out = '';
  let kept = 0;
  for (let i = 0; i < value.length && kept < max; i += 1) {
    const code = value.charCodeAt(i);
    if (isRemovable(code, multiline)) continue;
    out += value[i];
    kept += 1;
  }
  // Half of a surrogate pair on its own is no character.
  const last = out.charCodeAt(out.length - 1);
  if (last >= 0xd800 && last <= 0xdbff) out = out.slice(0, -1);
  return out;
}

export const textValue = (value: unknown, max: number): string | null => (typeof value === 'string' ? cleanText(value, max, false) : null);
export const multilineText = (value: unknown, max: number): string | null => (typeof value === 'string' ? cleanText(value, max, true) : null);
export const booleanValue = (value: unknown): boolean | null => (typeof value === 'boolean' ? value : null);
export const integerValue = (value: unknown): number | null =>
  typeof value === 'number' && Number.isInteger(value) && value >= -INT_LIMIT && value <= INT_LIMIT ? value : null;
export const numberValue = (value: unknown): number | null =>
  typeof value === 'number' && Number.isFinite(value) && value >= -INT_LIMIT && value <= INT_LIMIT ? value : null;

export function enumValue<T extends string>(value: unknown, allowed: ReadonlyArray<T>): T | null {
  return typeof value === 'string' && (allowed as ReadonlyArray<string>).includes(value) ? (value as T) : null;
}

/** Epoch milliseconds or a date text the platform can parse, written as ISO-8601 text. */
export function timeValue(value: unknown): string | null {
  if (typeof value !== 'number' && typeof value !== 'string') return null;
  if (typeof value === 'string' && value.trim() === '') return null;
  const date = new Date(value);
  return Number.isFinite(date.getTime()) ? date.toISOString() : null;
}

/** Length of the text's UTF-8 encoding, without encoding it. */
const NON_ASCII = /[^\x00-\x7f]/;

export function utf8Length(text: string): number {
  if (!NON_ASCII.test(text)) return text.length;
  let bytes = text.length;
  for (let i = 0; i < text.length; i += 1) {
    const code = text.charCodeAt(i);
    if (code < 0x80) continue;
    if (code < 0x800) bytes += 1;
    else if (code >= 0xd800 && code <= 0xdbff && i + 1 < text.length && (text.charCodeAt(i + 1) & 0xfc00) === 0xdc00) {
      bytes += 2; // four bytes for the pair's two code units
      i += 1;
    } else bytes += 2;
  }
  return bytes;
}
