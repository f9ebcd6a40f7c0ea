// The three id forms minted by the project model: entity ids (a page-wide counter plus a random
// tail, because the counter is not saved), catalogue ids (time plus a random tail) and random ids.

import { randomBase36, randomUuid } from '../utils/randomIds';

export { randomBase36 };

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
  return `${prefix}-${randomUuid()}`;
}

/** Restarts the page-wide counter; only tests that check the counter's numbering need this. */
export function resetEntityCounterForTests(): void {
  entityCounter = 0;
}
