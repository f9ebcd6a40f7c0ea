// Local identifiers: a prefix, the time in base-36 milliseconds and six random base-36 characters.

import { randomBase36 } from '../utils/randomIds';

export const timedId = (prefix: string, now = Date.now()): string =>
  `${prefix}-${now.toString(36)}-${randomBase36(6)}`;

export const mintProjectId = (): string => timedId('proj');
