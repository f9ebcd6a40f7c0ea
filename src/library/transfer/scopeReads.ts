// Reads of another library scope straight from the backend's entries table: the destination of a
// carry-over is usually not the scope this page syncs, so the local library cannot answer.
import { translate } from '../../i18n';
import type { CloudClient } from '../../storage/cloud/client';
import { libraryTransportError, ENTRIES_TABLE, PAGE_SIZE } from '../sync/deviceLibraryService';
import type { EntryData } from '../sync/entries';

const ID_BATCH = 50;
const MAX_CATALOG_PAGES = 50;
const SIGNAL_FIELDS = ['label', 'shortLabel', 'color', 'connector', 'maxLengthMeters', 'compatibleWith'] as const;

export interface ScopeRow {
  kind: string;
  id: string;
  data: EntryData;
  token: string;
}

export interface StoredValue {
  data: EntryData;
  token: string;
}

export interface CatalogEntry {
  entry_kind: string;
  entry_id: string;
  partNumber: string;
  name: string;
}

/** The backend reads carry-over and catalogue listings need. */
export interface ScopeReader {
  /** The rows of the given kinds and ids in the scope. */
  readRows(scope: string, kinds: ReadonlyArray<string>, ids: ReadonlyArray<string>): Promise<ScopeRow[]>;
  /** One page of the scope's rows of the kinds, ordered by kind then id; `project` asks for part number and name only. */
  readCatalogPage(scope: string, kinds: ReadonlyArray<string>, from: number, to: number, project: boolean): Promise<Array<{ entry_kind: string; entry_id: string; partNumber?: unknown; name?: unknown; data?: unknown }>>;
}

const isObject = (value: unknown): value is EntryData => typeof value === 'object' && value !== null && !Array.isArray(value);

export function createScopeReader(client: CloudClient): ScopeReader {
  return {
    async readRows(scope, kinds, ids) {
      const answer = await client
        .from(ENTRIES_TABLE)
        .select('entry_kind,entry_id,data,updated_at')
        .eq('scope_key', scope)
        .in('entry_kind', [...kinds])
        .in('entry_id', [...ids]);
      if (answer.error) throw libraryTransportError(answer.error);
      const rows = (answer.data ?? []) as Array<{ entry_kind: string; entry_id: string; data: unknown; updated_at: unknown }>;
      return rows.filter((row) => isObject(row.data) && typeof row.updated_at === 'string').map((row) => ({ kind: row.entry_kind, id: row.entry_id, data: row.data as EntryData, token: row.updated_at as string }));
    },
    async readCatalogPage(scope, kinds, from, to, project) {
      const columns = project ? 'entry_kind,entry_id,partNumber:data->>partNumber,name:data->>name' : 'entry_kind,entry_id,data';
      const answer = await client
        .from(ENTRIES_TABLE)
        .select(columns)
        .eq('scope_key', scope)
        .in('entry_kind', [...kinds])
        .order('entry_kind', { ascending: true })
        .order('entry_id', { ascending: true })
        .range(from, to);
      if (answer.error) throw libraryTransportError(answer.error);
      return (answer.data ?? []) as unknown as Array<{ entry_kind: string; entry_id: string; partNumber?: unknown; name?: unknown; data?: unknown }>;
    },
  };
}

async function readInBatches(reader: ScopeReader, scope: string, kinds: ReadonlyArray<string>, ids: ReadonlyArray<string>): Promise<ScopeRow[]> {
  const distinct = [...new Set(ids)];
  const batches: Array<ReadonlyArray<string>> = [];
  for (let i = 0; i < distinct.length; i += ID_BATCH) batches.push(distinct.slice(i, i + ID_BATCH));
  // The batches are independent reads: a project with hundreds of types waits for one round trip.
  return (await Promise.all(batches.map((batch) => reader.readRows(scope, kinds, batch)))).flat();
}

export interface ScopeLibraryEntries {
  customs: Map<string, StoredValue>;
  overrides: Map<string, StoredValue>;
}

/** The scope's custom types and built-in overrides of the given ids. */
export async function fetchScopeLibraryEntries(reader: ScopeReader, scope: string, typeIds: ReadonlyArray<string>): Promise<ScopeLibraryEntries> {
  const rows = await readInBatches(reader, scope, ['custom_device', 'device_type_override'], typeIds);
  const result: ScopeLibraryEntries = { customs: new Map(), overrides: new Map() };
  for (const row of rows) (row.kind === 'custom_device' ? result.customs : result.overrides).set(row.id, { data: row.data, token: row.token });
  return result;
}

/** The scope's port type entries of the given ids, with the fields that matter for comparing them. */
export async function fetchScopeSignalTypes(reader: ScopeReader, scope: string, ids: ReadonlyArray<string>): Promise<Map<string, { label: unknown; data: EntryData }>> {
  const rows = await readInBatches(reader, scope, ['port_type_override'], ids);
  return new Map(rows.map((row) => {
    const data: EntryData = {};
    for (const field of SIGNAL_FIELDS) if (field in row.data) data[field] = row.data[field];
    return [row.id, { label: row.data.label, data }];
  }));
}

function normaliseSignalField(field: string, value: unknown): unknown {
  if (field === 'compatibleWith') return Array.isArray(value) ? [...new Set(value.filter((v): v is string => typeof v === 'string'))].sort() : [];
  if (field === 'maxLengthMeters') return typeof value === 'number' && Number.isFinite(value) ? value : null;
  if (typeof value !== 'string' || value.trim() === '') return null;
  return field === 'color' ? value.trim().toLowerCase() : value.trim();
}

/** The port type fields that differ between two definitions once normalised. */
export function diffSignalTypes(a: EntryData | null | undefined, b: EntryData | null | undefined): string[] {
  return SIGNAL_FIELDS.filter((field) => JSON.stringify(normaliseSignalField(field, a?.[field])) !== JSON.stringify(normaliseSignalField(field, b?.[field])));
}

const trimmedText = (value: unknown): string => (typeof value === 'string' ? value.trim() : '');

/** The organization's custom types and overrides that carry a part number. */
export async function listOrganizationCatalog(reader: ScopeReader, organizationId: string): Promise<CatalogEntry[]> {
  const scope = `org:${organizationId}`;
  const kinds = ['custom_device', 'device_type_override'];
  let project = true;
  const entries: CatalogEntry[] = [];
  for (let page = 0; ; page += 1) {
    const from = page * PAGE_SIZE;
    if (page === MAX_CATALOG_PAGES) {
      // One more row would need a page beyond the bound.
      const beyond = await reader.readCatalogPage(scope, kinds, from, from, project);
      if (beyond.length > 0) throw new Error(translate("Catalogo dell'organizzazione troppo grande per essere letto (oltre {0} voci).", [MAX_CATALOG_PAGES * PAGE_SIZE]));
      return entries;
    }
    let rows;
    try {
      rows = await reader.readCatalogPage(scope, kinds, from, from + PAGE_SIZE - 1, project);
    } catch (error) {
      // A backend that cannot project out of the data gives the whole data instead.
      if (!project) throw error;
      project = false;
      rows = await reader.readCatalogPage(scope, kinds, from, from + PAGE_SIZE - 1, project);
    }
    for (const row of rows) {
      const source = project ? row : isObject(row.data) ? row.data : {};
      const partNumber = trimmedText(source.partNumber);
      if (partNumber === '') continue;
      entries.push({ entry_kind: row.entry_kind, entry_id: row.entry_id, partNumber, name: trimmedText(source.name) });
    }
    if (rows.length < PAGE_SIZE) return entries;
  }
}
