// One page of pre-serialised items, stopped before it passes the payload budget (a single item
// larger than the budget still goes out alone; the sandbox then refuses it as too large).
import { utf8Length } from './valueRules';

const ENVELOPE_BYTES = 160;

export interface PageRequest {
  count: number;
  writeItem: (index: number) => string;
  offset?: number;
  limit?: number;
  defaultLimit: number;
  maxLimit: number;
  truncated: boolean;
  omitted: number | null;
  maxPayloadBytes: number;
  /** The whole list's size when only part of it was handed over (items from `offset` on). */
  total?: number;
}

export function buildPage({ count, writeItem, offset, limit, defaultLimit, maxLimit, truncated, omitted, maxPayloadBytes, total = count }: PageRequest): string {
  const start = offset ?? 0;
  const size = Math.min(limit ?? defaultLimit, maxLimit);
  const end = Math.min(count, start + size);
  const texts: string[] = [];
  let bytes = ENVELOPE_BYTES;
  let index = start;
  for (; index < end; index += 1) {
    const text = writeItem(index);
    bytes += utf8Length(text) + 1;
    if (texts.length > 0 && bytes > maxPayloadBytes) break;
    texts.push(text);
  }
  const nextOffset = index < total ? index : null;
  return `{"items":[${texts.join(',')}],"truncated":${truncated},"omitted":${omitted === null ? 'null' : omitted},"total":${total},"nextOffset":${nextOffset}}`;
}
