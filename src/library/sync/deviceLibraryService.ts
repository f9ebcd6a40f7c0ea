// The backend transport of library entries: the reads and token-checked writes of the entries
// table, the tombstones the backend keeps of deleted rows, and the procedure that re-creates a
// deleted key. Tokens are the server's `updated_at` texts, sent back exactly as received.
import { translate } from '../../i18n';
import type { CloudClient } from '../../storage/cloud/client';
import { CloudError, toCloudError, type CloudErrorKind } from '../../storage/cloud/cloudError';
import { isEntryData, isEntryKind, type EntryData, type LibraryEntryKind, type RemoteValue } from './entries';

export interface RemoteRow {
  kind: LibraryEntryKind;
  id: string;
  data: EntryData;
  token: string;
}

export interface RemoteTombstone {
  kind: LibraryEntryKind;
  id: string;
  data: unknown;
}

export interface ScopeListing {
  rows: RemoteRow[];
  tombstones: RemoteTombstone[];
}

export interface DeviceLibraryTransport {
  fetchScope(scope: string): Promise<ScopeListing>;
  fetchEntry(scope: string, kind: LibraryEntryKind, id: string): Promise<RemoteValue | null>;
  insertEntry(scope: string, kind: LibraryEntryKind, id: string, data: EntryData, createdBy: string | null, options: { lift: boolean }): Promise<{ token: string }>;
  updateEntry(scope: string, kind: LibraryEntryKind, id: string, data: EntryData, expectedToken: string): Promise<{ token: string }>;
  removeEntry(scope: string, kind: LibraryEntryKind, id: string, expectedToken: string): Promise<void>;
  currentUserId(): Promise<string | null>;
}

/** Why the backend did not take a write, beside the ordinary cloud failures. */
export type LibraryWriteRefusal = 'exists' | 'refused' | 'image_ref_invalid' | 'stale';

/** A cloud failure of the library transport: `code` says what the sync engine does with it. */
export class LibraryTransportError extends CloudError {
  readonly code: LibraryWriteRefusal | CloudErrorKind;
  readonly pgCode?: string;

  constructor(message: string, code: LibraryWriteRefusal | CloudErrorKind, pgCode?: string) {
    super(message, isRefusal(code) ? 'server' : code);
    this.code = code;
    if (pgCode) this.pgCode = pgCode;
  }
}

const isRefusal = (code: string): code is LibraryWriteRefusal => code === 'exists' || code === 'refused' || code === 'image_ref_invalid' || code === 'stale';

export const ENTRIES_TABLE = 'device_library_entries';
export const TOMBSTONES_TABLE = 'device_library_tombstones';
export const RECREATE_PROCEDURE = 'recreate_device_library_entry';
export const PAGE_SIZE = 1000;

interface BackendError {
  code?: string;
  message?: string;
}

export function libraryTransportError(error: unknown): LibraryTransportError {
  if (error instanceof LibraryTransportError) return error;
  const { code = '', message = '' } = (typeof error === 'object' && error !== null ? error : {}) as BackendError;
  if (code === '23505') return new LibraryTransportError(message, 'exists', code);
  if (code === 'P0001' && message.includes('device_library_resurrection_refused')) return new LibraryTransportError(message, 'refused', code);
  if (code === 'P0001' && message.includes('library_image_ref_invalid')) return new LibraryTransportError(message, 'image_ref_invalid', code);
  const cloud = toCloudError(error);
  return new LibraryTransportError(cloud.message, cloud.kind, typeof code === 'string' && code !== '' ? code : undefined);
}

interface Answer<T> {
  data: T | null;
  error: BackendError | null;
  count?: number | null;
  status?: number;
}

/** Reads every page of a listing: to an empty page, to the exact count, or (without one) to a short page. */
async function readAllPages<T>(page: (from: number, to: number) => PromiseLike<Answer<T[]>>): Promise<T[]> {
  const rows: T[] = [];
  for (;;) {
    const answer = await page(rows.length, rows.length + PAGE_SIZE - 1);
    if (answer.error) throw answer.error;
    const batch = answer.data ?? [];
    if (batch.length === 0) return rows;
    rows.push(...batch);
    const count = typeof answer.count === 'number' ? answer.count : null;
    if (count !== null ? rows.length >= count : batch.length < PAGE_SIZE) return rows;
  }
}

const MISSING_TABLE_CODES = new Set(['42P01', 'PGRST205']);
const MISSING_PROCEDURE_CODES = new Set(['42883', 'PGRST202']);

interface EntryRowShape {
  entry_kind: unknown;
  entry_id: unknown;
  data: unknown;
  updated_at?: unknown;
  deleted_data?: unknown;
}

function usableKey(row: EntryRowShape): { kind: LibraryEntryKind; id: string } | null {
  return isEntryKind(row.entry_kind) && typeof row.entry_id === 'string' && row.entry_id !== '' ? { kind: row.entry_kind, id: row.entry_id } : null;
}

const tokenOf = (value: unknown): string => {
  if (typeof value !== 'string' || value === '') throw new LibraryTransportError('The cloud answered without a row version.', 'server');
  return value;
};

export function createDeviceLibraryService(client: CloudClient, now: () => Date = () => new Date()): DeviceLibraryTransport {
  const entries = () => client.from(ENTRIES_TABLE);

  async function sessionUserId(): Promise<string | null> {
    try {
      const id = (await client.auth.getSession()).data.session?.user?.id;
      return typeof id === 'string' && id !== '' ? id : null;
    } catch {
      return null;
    }
  }

  // Without a session the backend answers as to nobody: an empty listing that would read as
  // every entry deleted in the cloud. So nothing is asked without one.
  async function requireSession(): Promise<void> {
    if ((await sessionUserId()) === null) throw new LibraryTransportError(translate('Accedi nuovamente per usare il cloud.'), 'auth');
  }
  // The query builders' own types grow too deep for a shared helper; the key filter is the same everywhere.
  type KeyFiltered = { eq(column: string, value: string): KeyFiltered };
  const keyFilter = <Q>(query: Q, scope: string, kind: string, id: string): Q =>
    (query as unknown as KeyFiltered).eq('scope_key', scope).eq('entry_kind', kind).eq('entry_id', id) as unknown as Q;

  async function plainInsert(scope: string, kind: LibraryEntryKind, id: string, data: EntryData, createdBy: string | null) {
    const row = { scope_key: scope, entry_kind: kind, entry_id: id, data, created_by: createdBy, updated_at: now().toISOString() };
    const answer = await entries().insert(row).select('updated_at').single();
    if (answer.error) throw libraryTransportError(answer.error);
    return { token: tokenOf((answer.data as { updated_at?: unknown } | null)?.updated_at) };
  }

  return {
    async fetchScope(scope) {
      await requireSession();
      let rows: EntryRowShape[];
      try {
        rows = await readAllPages((from, to) =>
          entries()
            .select('entry_kind,entry_id,data,updated_at', { count: 'exact' })
            .eq('scope_key', scope)
            .order('entry_kind', { ascending: true })
            .order('entry_id', { ascending: true })
            .range(from, to) as PromiseLike<Answer<EntryRowShape[]>>,
        );
      } catch (error) {
        throw libraryTransportError(error);
      }
      let tombstoneRows: EntryRowShape[] = [];
      try {
        tombstoneRows = await readAllPages(async (from, to) => {
          const answer = (await client
            .from(TOMBSTONES_TABLE)
            .select('entry_kind,entry_id,deleted_data', { count: 'exact' })
            .eq('scope_key', scope)
            .order('entry_kind', { ascending: true })
            .order('entry_id', { ascending: true })
            .range(from, to)) as Answer<EntryRowShape[]>;
          // A backend without the tombstone table simply has no tombstones.
          if (answer.error && (MISSING_TABLE_CODES.has(answer.error.code ?? '') || answer.status === 404)) return { data: [], error: null };
          return answer;
        });
      } catch (error) {
        throw libraryTransportError(error);
      }
      const byKey = new Map<string, RemoteRow>();
      for (const row of rows) {
        const key = usableKey(row);
        if (!key || !isEntryData(row.data)) continue;
        // A row moved by a write between two pages can come twice: one per key is enough.
        byKey.set(`${key.kind}|${key.id}`, { ...key, data: row.data, token: tokenOf(row.updated_at) });
      }
      const tombstones: RemoteTombstone[] = [];
      for (const row of tombstoneRows) {
        const key = usableKey(row);
        if (key) tombstones.push({ ...key, data: row.deleted_data });
      }
      return { rows: [...byKey.values()], tombstones };
    },

    async fetchEntry(scope, kind, id) {
      await requireSession();
      const answer = await keyFilter(entries().select('data,updated_at'), scope, kind, id).maybeSingle();
      if (answer.error) throw libraryTransportError(answer.error);
      const row = answer.data as { data?: unknown; updated_at?: unknown } | null;
      if (!row || !isEntryData(row.data)) return null;
      return { data: row.data, token: tokenOf(row.updated_at) };
    },

    async insertEntry(scope, kind, id, data, createdBy, { lift }) {
      await requireSession();
      if (!lift) return plainInsert(scope, kind, id, data, createdBy);
      const answer = await client.rpc(RECREATE_PROCEDURE, { p_scope_key: scope, p_entry_kind: kind, p_entry_id: id, p_data: data });
      if (answer.error) {
        // An older backend without the procedure takes the plain insert.
        if (MISSING_PROCEDURE_CODES.has(answer.error.code ?? '')) return plainInsert(scope, kind, id, data, createdBy);
        throw libraryTransportError(answer.error);
      }
      const value = Array.isArray(answer.data) ? answer.data[0] : answer.data;
      return { token: tokenOf(typeof value === 'object' && value !== null ? Object.values(value)[0] : value) };
    },

    async updateEntry(scope, kind, id, data, expectedToken) {
      await requireSession();
      const answer = await keyFilter(entries().update({ data, updated_at: now().toISOString() }), scope, kind, id)
        .eq('updated_at', expectedToken)
        .select('updated_at');
      if (answer.error) throw libraryTransportError(answer.error);
      const rows = (answer.data ?? []) as Array<{ updated_at?: unknown }>;
      // No row matched the token: someone else wrote or deleted it first. Never a success.
      if (rows.length === 0) throw new LibraryTransportError('The entry changed in the cloud meanwhile.', 'stale');
      return { token: tokenOf(rows[0].updated_at) };
    },

    async removeEntry(scope, kind, id, expectedToken) {
      await requireSession();
      const answer = await keyFilter(entries().delete(), scope, kind, id).eq('updated_at', expectedToken).select('entry_id');
      if (answer.error) throw libraryTransportError(answer.error);
      if ((answer.data ?? []).length === 0) throw new LibraryTransportError('The entry changed in the cloud meanwhile.', 'stale');
    },

    currentUserId: sessionUserId,
  };
}

