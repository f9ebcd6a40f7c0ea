// Small immutable-update helpers: every helper returns its input when nothing changed.

import type { Device, ProjectState } from '../records';
import { noteReplacedRecords } from './replacedRecords';

export type Payload = Record<string, unknown>;

export function updateWhere<T>(items: ReadonlyArray<T>, match: (item: T) => boolean, update: (item: T) => T): T[] {
  const replaced: number[] = [];
  const out = items.map((item, index) => {
    if (!match(item)) return item;
    const next = update(item);
    if (next !== item) replaced.push(index);
    return next;
  });
  if (replaced.length === 0) return items as T[];
  noteReplacedRecords(out, items, replaced);
  return out;
}

export function updateById<T extends { id: string }>(items: ReadonlyArray<T>, id: unknown, update: (item: T) => T): T[] {
  if (typeof id !== 'string') return items as T[];
  return updateWhere(items, (item) => !!item && item.id === id, update);
}

export function removeWhere<T>(items: ReadonlyArray<T>, match: (item: T) => boolean): T[] {
  const out = items.filter((item) => !match(item));
  return out.length === items.length ? (items as T[]) : out;
}

/** A copy with the given fields, or the record itself when every field already holds that value. */
export function withFields<T extends object>(record: T, fields: Partial<T>): T {
  for (const [key, value] of Object.entries(fields)) {
    if (!Object.is((record as Record<string, unknown>)[key], value)) return { ...record, ...fields };
  }
  return record;
}

export const isObject = (v: unknown): v is Payload => !!v && typeof v === 'object' && !Array.isArray(v);
export const isText = (v: unknown): v is string => typeof v === 'string';
export const finite = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);
export const textList = (v: unknown): string[] => (Array.isArray(v) ? v.filter(isText) : []);

/** A non-empty text id, else null. */
export const idOrNull = (v: unknown): string | null => (isText(v) && v !== '' ? v : null);

/** The state with the given device list, or the state itself when the list is the same. */
export const withDevices = <S extends ProjectState>(state: S, devices: Device[]): S => (devices === state.devices ? state : { ...state, devices });
