// Shared pieces of the commissioning actions: the time and user every change carries, and
// replacing one record of a list while every other stays the very same object.

import { isObject, isText } from '../../../project/reducer/util';
import type { StampUser } from '../types';

export type Action = Readonly<Record<string, unknown>> & { type: string };

/** The time of a change as the action gives it; a missing one is stored as null. */
export const stampTime = (action: Action): string | null => (isText(action.at) ? action.at : null);

/** The acting user as {id, name}; anything else is stored as nobody. */
export function stampUser(action: Action): StampUser {
  const by = action.by;
  if (!isObject(by)) return null;
  return { id: isText(by.id) ? by.id : null, name: isText(by.name) ? by.name : '' };
}

export function replaceAt<T>(list: ReadonlyArray<T>, index: number, item: T): T[] {
  const next = list.slice();
  next[index] = item;
  return next;
}

/** The position of the record with this id; -1 for an id that is not text or matches nothing. */
export function indexOfId(list: ReadonlyArray<{ id?: unknown }>, id: unknown): number {
  if (!isText(id)) return -1;
  return list.findIndex((record) => isObject(record) && record.id === id);
}

export const listOf = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);
