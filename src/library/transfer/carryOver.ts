// Carry-over: before a project moves into another library scope, the custom types and the
// overrides of built-in types its devices need are copied there, with their photos. Nothing in
// the destination is overwritten: an override it already has is merged with its own values
// winning, and a custom type it already has is left alone (a conflict when it lacks ports).
import { translate, translatePlural } from '../../i18n';
import { canonicalEqual } from '../../storage/canonicalJson';
import { CloudError } from '../../storage/cloud/cloudError';
import { isBaseType } from '../deviceTypes';
import type { DeviceLibraryTransport } from '../sync/deviceLibraryService';
import { LibraryTransportError } from '../sync/deviceLibraryService';
import type { EntryData, LibraryEntryKind } from '../sync/entries';
import { IMAGE_SLOTS, normaliseTypeImages, type ImageSlotName, type TypeImages } from '../typeImages';
import { fetchScopeLibraryEntries, type ScopeReader } from './scopeReads';

export interface CarryOverPlan {
  customsToCopy: Array<{ id: string; name: string; data: EntryData }>;
  overridesToInsert: Array<{ id: string; data: EntryData }>;
  overridesToMerge: Array<{ id: string; data: EntryData; expectedToken: string; sourceImages?: true }>;
  unresolved: string[];
  conflicts: Array<{ id: string; name: string; missingPortIds: string[] }>;
}

export interface CarryOverResult {
  presentTypeIds: string[];
  insertedFixes: number;
  mergedFixes: number;
  failed: Array<{ id: string; message: string }>;
  imagesNotCarried: Array<{ id: string; slot: ImageSlotName }>;
}

export interface CarryOverDeps {
  reader: ScopeReader;
  transport: DeviceLibraryTransport;
  copyImage: (assetId: string, destScope: string) => Promise<{ assetId: string }>;
}

export const emptyCarryOverPlan = (): CarryOverPlan => ({ customsToCopy: [], overridesToInsert: [], overridesToMerge: [], unresolved: [], conflicts: [] });

export const isEmptyCarryOverPlan = (plan: CarryOverPlan): boolean =>
  plan.customsToCopy.length === 0 && plan.overridesToInsert.length === 0 && plan.overridesToMerge.length === 0;

const portIdsOf = (data: EntryData | undefined): string[] | null =>
  Array.isArray(data?.ports) ? data.ports.flatMap((p) => (p && typeof p === 'object' && typeof (p as { id?: unknown }).id === 'string' ? [(p as { id: string }).id] : [])) : null;

function missingPorts(source: EntryData, destination: EntryData): string[] {
  const present = new Set(portIdsOf(destination) ?? []);
  return (portIdsOf(source) ?? []).filter((id) => !present.has(id));
}

const nameOf = (data: EntryData | undefined, id: string): string => (typeof data?.name === 'string' && data.name.trim() !== '' ? data.name : id);

export async function planCarryOver(deps: Pick<CarryOverDeps, 'reader'>, request: { typeIds: ReadonlyArray<string>; sourceScope: string; destScope: string }): Promise<CarryOverPlan> {
  const plan = emptyCarryOverPlan();
  if (request.typeIds.length === 0) return plan;
  const [source, dest] = await Promise.all([
    fetchScopeLibraryEntries(deps.reader, request.sourceScope, request.typeIds),
    fetchScopeLibraryEntries(deps.reader, request.destScope, request.typeIds),
  ]);
  for (const id of new Set(request.typeIds)) {
    if (!isBaseType(id)) {
      const mine = source.customs.get(id);
      const theirs = dest.customs.get(id);
      if (theirs) {
        const missing = mine ? missingPorts(mine.data, theirs.data) : [];
        if (missing.length > 0) plan.conflicts.push({ id, name: nameOf(mine?.data, id), missingPortIds: missing });
      } else if (mine) plan.customsToCopy.push({ id, name: nameOf(mine.data, id), data: mine.data });
      else plan.unresolved.push(id);
      continue;
    }
    const sourceOverride = source.overrides.get(id);
    if (!sourceOverride) continue;
    // A part number belongs to the library that set it: it never travels.
    const { partNumber: _partNumber, ...carried } = sourceOverride.data;
    // An override's own id says nothing about the type.
    if (Object.keys(carried).every((key) => key === 'id')) continue;
    const destOverride = dest.overrides.get(id);
    if (!destOverride) {
      plan.overridesToInsert.push({ id, data: carried });
      continue;
    }
    const missing = portIdsOf(destOverride.data) ? missingPorts(carried, destOverride.data) : [];
    if (missing.length > 0) plan.conflicts.push({ id, name: nameOf(carried, id), missingPortIds: missing });
    const merged: EntryData = { ...carried, ...destOverride.data };
    if (canonicalEqual(merged, destOverride.data)) continue;
    const item: CarryOverPlan['overridesToMerge'][number] = { id, data: merged, expectedToken: destOverride.token };
    if (carried.images !== undefined && destOverride.data.images === undefined) item.sourceImages = true;
    plan.overridesToMerge.push(item);
  }
  return plan;
}

const errorMessage = (error: unknown): string => (error instanceof Error && error.message ? error.message : String(error));

export async function applyCarryOver(deps: CarryOverDeps, destScope: string, plan: CarryOverPlan): Promise<CarryOverResult> {
  const result: CarryOverResult = { presentTypeIds: [], insertedFixes: 0, mergedFixes: 0, failed: [], imagesNotCarried: [] };
  const createdBy = await deps.transport.currentUserId();
  // Two entries showing one photo get one copy of it.
  const copies = new Map<string, Promise<string | null>>();
  const copyOnce = (assetId: string) => {
    let copy = copies.get(assetId);
    if (!copy) {
      copy = deps.copyImage(assetId, destScope).then((answer) => answer.assetId, () => null);
      copies.set(assetId, copy);
    }
    return copy;
  };

  async function withCarriedImages(id: string, data: EntryData): Promise<EntryData> {
    const images = normaliseTypeImages(data.images);
    if (!images) return data;
    const carried: TypeImages = {};
    for (const slot of IMAGE_SLOTS) {
      const value = images[slot];
      if (!value) continue;
      const copied = await copyOnce(value.assetId);
      if (copied) carried[slot] = { ...value, assetId: copied } as never;
      else result.imagesNotCarried.push({ id, slot });
    }
    const { images: _images, ...rest } = data;
    return carried.front || carried.rear ? { ...rest, images: carried } : rest;
  }

  const insert = async (kind: LibraryEntryKind, id: string, data: EntryData): Promise<boolean> => {
    try {
      await deps.transport.insertEntry(destScope, kind, id, await withCarriedImages(id, data), createdBy, { lift: true });
      return true;
    } catch (error) {
      if (error instanceof LibraryTransportError && error.code === 'exists') return true;
      result.failed.push({ id, message: errorMessage(error) });
      return false;
    }
  };

  for (const item of plan.customsToCopy) if (await insert('custom_device', item.id, item.data)) result.presentTypeIds.push(item.id);
  for (const item of plan.overridesToInsert) if (await insert('device_type_override', item.id, item.data)) result.insertedFixes += 1;
  for (const item of plan.overridesToMerge) {
    try {
      const data = item.sourceImages ? await withCarriedImages(item.id, item.data) : item.data;
      await deps.transport.updateEntry(destScope, 'device_type_override', item.id, data, item.expectedToken);
      result.mergedFixes += 1;
    } catch (error) {
      const stale = error instanceof LibraryTransportError && error.code === 'stale';
      result.failed.push({ id: item.id, message: stale ? translate('la libreria di destinazione è cambiata nel frattempo') : errorMessage(error) });
    }
  }
  // A custom type the destination already had is there for the project too.
  for (const conflict of plan.conflicts) if (!isBaseType(conflict.id)) result.presentTypeIds.push(conflict.id);
  return result;
}

export type CarriedLibrary = CarryOverResult & { plan: CarryOverPlan };

/** Copies what the types need from one scope into another; any item failing fails the whole. */
export async function carryOverLibrary(deps: CarryOverDeps, request: { typeIds: ReadonlyArray<string>; sourceScope: string; destScope: string }): Promise<CarriedLibrary> {
  const plan = await planCarryOver(deps, request);
  const result = await applyCarryOver(deps, request.destScope, plan);
  if (result.failed.length > 0) {
    const messages = result.failed.slice(0, 3).map((item) => item.message).join('; ');
    throw new CloudError(
      translatePlural(
        result.failed.length,
        'Impossibile copiare la libreria nella destinazione ({n} voce: {0}). Nulla è stato spostato.',
        'Impossibile copiare la libreria nella destinazione ({n} voci: {0}). Nulla è stato spostato.',
        [messages],
      ),
      'server',
    );
  }
  return { plan, ...result };
}

/** Counts for messages about a carry-over. */
export const carryOverCounts = (plan: CarryOverPlan, result: CarryOverResult) => ({
  types: plan.customsToCopy.length,
  fixes: result.insertedFixes + result.mergedFixes,
  imagesNotCarried: result.imagesNotCarried.length,
});

/** What a move dialog tells before moving: the custom types going along, the fixes and what stays behind. */
export const carryOverSummary = (plan: CarryOverPlan) => ({
  customTypes: plan.customsToCopy.map(({ id, name }) => ({ id, name })),
  fixes: plan.overridesToInsert.length + plan.overridesToMerge.length,
  unresolvedToday: plan.unresolved.length,
  conflicts: plan.conflicts,
});
