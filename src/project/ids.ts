// The three id forms minted by the project model: entity ids (a page-wide counter plus a random
// tail, because the counter is not saved), catalogue ids (time plus a random tail) and random ids.

const BASE36 = '0123456789abcdefghijklmnopqrstuvwxyz';

export function randomBase36(length: number): string {
  const bytes = new Uint8Array(length);
  crypto.getRandomValues(bytes);
  let out = '';
  for (const b of bytes) out += BASE36[b % 36];
  return out;
}

let entityCounter = 0;

export type EntityPrefix = 'dev' | 'kitinst' | 'cbl' | 'acc' | 'dinacc' | 'capwin';

export function nextEntityId(prefix: EntityPrefix | string): string {
  entityCounter += 1;
  return `${prefix}-${entityCounter}-${randomBase36(5)}`;
}

export function catalogueId(prefix: string, now = Date.now()): string {
  return `${prefix}-${now.toString(36)}-${randomBase36(4)}`;
}

export function randomId(prefix: string): string {
  return `${prefix}-${crypto.randomUUID()}`;
}

/** Restarts the page-wide counter; only tests that check the counter's numbering need this. */
export function resetEntityCounterForTests(): void {
  entityCounter = 0;
}
