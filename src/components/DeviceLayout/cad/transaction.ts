// One edit of a plan: the device changes that go through the project's history and the store
// records written beside it, with the records as they stood before so that undo restores them.

import { applyStoreChanges, currentStoreRecord, hasStoreChanges, recordDelete, recordUpsert, type StoreChanges } from '../../../project/catalogue/storeChanges';
import type { Identified } from '../../../project/catalogue/listStore';

export type CadStoreKind = 'rack' | 'zone' | 'floor' | 'route' | 'junction' | 'dimension';

export interface CadDeviceUpdate {
  id: string;
  layoutX?: number;
  layoutY?: number;
  layoutRotation?: number;
  layoutMirrorX?: boolean;
  layoutMirrorY?: boolean;
  layoutZ?: number | null;
  layoutFloorId?: string | null;
  layoutWidthMm?: number;
  layoutHeightMm?: number;
  layoutDepthMm?: number;
  unplace?: true;
  /** Puts the device on the transaction's plan at `layoutX`, `layoutY` from wherever it stood (a rack's mounted devices). */
  place?: true;
}

export interface CadDeviceCopy {
  sourceId: string;
  newId?: string;
  layoutX: number;
  layoutY: number;
  layoutRotation: number;
  layoutMirrorX: boolean;
  layoutMirrorY: boolean;
  layoutFloorId: string | null;
}

export interface CadTransaction {
  deviceUpdates: CadDeviceUpdate[];
  deviceCopies: CadDeviceCopy[];
  before: StoreChanges;
  after: StoreChanges;
}

export const createCadTransaction = (): CadTransaction => ({ deviceUpdates: [], deviceCopies: [], before: {}, after: {} });

/** Upserts read the store's present record the first time an id is named; later ones replace the entry. */
export const recordStoreUpsert = (t: CadTransaction, kind: CadStoreKind, record: Identified): void =>
  recordUpsert(t, kind, record, currentStoreRecord(kind, record.id));

export const recordStoreDelete = (t: CadTransaction, kind: CadStoreKind, id: string): void => recordDelete(t, kind, currentStoreRecord(kind, id));

export const isEmptyCadTransaction = (t: CadTransaction): boolean => t.deviceUpdates.length === 0 && t.deviceCopies.length === 0 && !hasStoreChanges(t.after);

export type ApplyCadTransaction = (transaction: {
  drawingId: string;
  deviceUpdates: CadDeviceUpdate[];
  deviceCopies: CadDeviceCopy[];
  storesBefore: StoreChanges;
  storesAfter: StoreChanges;
  gestureId: string | null;
}) => string[];

/** Writes the stores, then the project step that carries both sides; the new device ids, or null when empty. */
export function commitCadTransaction(t: CadTransaction, apply: ApplyCadTransaction, drawingId: string, gestureId: string | null): string[] | null {
  if (isEmptyCadTransaction(t)) return null;
  applyStoreChanges(t.after);
  return apply({ drawingId, deviceUpdates: t.deviceUpdates, deviceCopies: t.deviceCopies, storesBefore: t.before, storesAfter: t.after, gestureId: gestureId ?? null });
}
