// What applying a batch knows beyond the project's own lists, captured before the application:
// the device types the batch and the project use, the catalogue's zones, floors and racks, which
// signal types may be joined, the physical cable types for cable codes, and optional lower limits.

import type { CableTypeRecord, FloorRecord, ZoneRecord } from '../../../project/zones';
import { isRecordObject, own } from '../../read/valueRules';
import { agentBatchLimits } from '../batchLimits';

export interface CapturedPort {
  readonly id: string;
  readonly type: string;
  readonly label?: string;
}

export interface CapturedType {
  readonly name?: string;
  readonly ru?: number | null;
  readonly composite?: boolean;
  readonly ports?: ReadonlyArray<CapturedPort>;
}

export interface RackRecord {
  readonly id: string;
  readonly name: string;
  readonly totalU: number;
  readonly zone?: string;
  readonly [extra: string]: unknown;
}

export interface ApplyCatalogue {
  readonly types?: Readonly<Record<string, CapturedType>>;
  readonly zones?: ReadonlyArray<ZoneRecord>;
  readonly floors?: ReadonlyArray<FloorRecord>;
  readonly racks?: ReadonlyArray<RackRecord>;
  readonly compatiblePairs?: ReadonlyArray<readonly [string, string]>;
  readonly cableTypes?: ReadonlyArray<CableTypeRecord>;
  readonly limits?: { readonly devicesMax?: number; readonly connectionsMax?: number };
}

/** A list member of the catalogue; anything that is not a list of records counts as empty. */
export function catalogueList<T>(catalogue: unknown, key: keyof ApplyCatalogue): ReadonlyArray<T> {
  return recordsOf<T>(own(catalogue, key));
}

/** The list itself when every entry is a record, else its records only; not a list: empty. */
export function recordsOf<T>(value: unknown): ReadonlyArray<T> {
  if (!Array.isArray(value)) return [];
  return value.every((entry) => typeof entry === 'object' && entry !== null) ? value : value.filter((entry) => typeof entry === 'object' && entry !== null);
}

/** The captured type of an id, read only from the map's own members. */
export function capturedType(catalogue: unknown, typeId: unknown): object | null {
  if (typeof typeId !== 'string') return null;
  const type = own(own(catalogue, 'types'), typeId);
  return isRecordObject(type) ? type : null;
}

export function applyLimits(catalogue: unknown): { devicesMax: number; connectionsMax: number } {
  const limits = own(catalogue, 'limits');
  const pick = (key: 'devicesMax' | 'connectionsMax') => {
    const value = own(limits, key);
    return typeof value === 'number' && Number.isFinite(value) && value >= 0 ? value : agentBatchLimits[key];
  };
  return { devicesMax: pick('devicesMax'), connectionsMax: pick('connectionsMax') };
}

/** Whether two signal types may be joined: `any` joins all, equal types join, and the listed pairs. */
export function signalJoiner(catalogue: unknown): (a: string, b: string) => boolean {
  const pairs = new Set<string>();
  const listed = own(catalogue, 'compatiblePairs');
  if (Array.isArray(listed)) {
    for (const pair of listed) {
      if (!Array.isArray(pair) || typeof pair[0] !== 'string' || typeof pair[1] !== 'string') continue;
      pairs.add(`${pair[0]}\u0000${pair[1]}`);
      pairs.add(`${pair[1]}\u0000${pair[0]}`);
    }
  }
  return (a, b) => a === 'any' || b === 'any' || a === b || pairs.has(`${a}\u0000${b}`);
}
