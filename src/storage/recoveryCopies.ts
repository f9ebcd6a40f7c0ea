// Recovery copies: whole project versions kept whenever one side of a conflict is replaced.
import { lazyDatabase, requestResult, runTransaction } from './idb';
import { requireLocalDataOwner, getLocalDataOwner } from './localDataOwner';
import { timedId } from './ids';
import { isRecord, type BundleView } from './projectTypes';
import { translate } from '../i18n/translate';
import { sourceText } from '../i18n/sourceText';

export const RECOVERY_DB = 'quorl-recovery';
const COPY_STORE = 'copies';

export const RECOVERY_KINDS = ['conflict-local', 'conflict-cloud', 'remote-deleted', 'access-revoked', 'conflict-tab', 'unsaved-leave'] as const;
export type RecoveryKind = (typeof RECOVERY_KINDS)[number];

/** Italian labels; shown through `translate`. */
export const RECOVERY_KIND_LABELS: Record<RecoveryKind, string> = {
  'conflict-local': sourceText('Versione locale sostituita dal cloud'),
  'conflict-cloud': sourceText('Versione cloud sovrascritta'),
  'remote-deleted': sourceText('Progetto rimosso o non più condiviso sul cloud'),
  'access-revoked': sourceText('Accesso cloud revocato'),
  'conflict-tab': sourceText('Versione salvata da un’altra finestra sostituita'),
  'unsaved-leave': sourceText('Modifiche non salvate all’uscita dal progetto'),
};

export interface RecoveryCopy {
  id: string;
  ownerUserId?: string;
  projectId: string | null;
  cloudProjectId: string | null;
  projectName: string;
  kind: RecoveryKind;
  cloudRevision: number | null;
  note: string;
  createdAt: string;
  sizeBytes: number;
  stats: { devices: number; connections: number };
  bundle: string;
}

export type RecoveryCopySummary = Omit<RecoveryCopy, 'bundle'>;

export interface NewRecoveryCopy {
  projectId?: string | null;
  cloudProjectId?: string | null;
  projectName?: string | null;
  kind: string;
  bundle: unknown;
  cloudRevision?: number | null;
  note?: string | null;
}

const database = lazyDatabase(RECOVERY_DB, 1, [{ name: COPY_STORE, keyPath: 'id' }]);
const listeners = new Set<() => void>();

export function subscribeRecoveryCopies(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

const notify = () => {
  for (const listener of [...listeners]) listener();
};

const listLength = (value: unknown): number => (Array.isArray(value) ? value.length : 0);

/** Creates a copy owned by `owner` (the signed-in account unless given). */
export async function createRecoveryCopy(input: NewRecoveryCopy, owner?: string): Promise<string> {
  if (!(RECOVERY_KINDS as ReadonlyArray<string>).includes(input.kind)) {
    throw new Error(translate('Tipo di copia di recupero sconosciuto: {0}', [input.kind]));
  }
  if (!isRecord(input.bundle)) throw new Error(translate('Nessun contenuto da conservare.'));
  const ownerUserId = owner ?? requireLocalDataOwner();
  const json = JSON.stringify(input.bundle);
  const bundle = input.bundle as Partial<BundleView>;
  const copy: RecoveryCopy = {
    id: timedId('rec'),
    ownerUserId,
    projectId: input.projectId ?? null,
    cloudProjectId: input.cloudProjectId ?? null,
    projectName: input.projectName || 'Progetto',
    kind: input.kind as RecoveryKind,
    cloudRevision: input.cloudRevision ?? null,
    note: input.note ?? '',
    createdAt: new Date().toISOString(),
    sizeBytes: json.length,
    stats: { devices: listLength(bundle.devices), connections: listLength(bundle.connections) },
    bundle: json,
  };
  const db = await database.get();
  await runTransaction(
    db,
    COPY_STORE,
    'readwrite',
    async (tx) => {
      await requestResult(tx.objectStore(COPY_STORE).add(copy));
    },
    sourceText('Transazione annullata.'),
  );
  notify();
  return copy.id;
}

async function allCopies(): Promise<RecoveryCopy[]> {
  const db = await database.get();
  return runTransaction(db, COPY_STORE, 'readonly', (tx) => requestResult(tx.objectStore(COPY_STORE).getAll()));
}

const summary = ({ bundle: _bundle, ...rest }: RecoveryCopy): RecoveryCopySummary => rest;
const newestFirst = (a: { createdAt: string }, b: { createdAt: string }) =>
  a.createdAt < b.createdAt ? 1 : a.createdAt > b.createdAt ? -1 : 0;

export async function listRecoveryCopies(projectId?: string): Promise<RecoveryCopySummary[]> {
  const owner = getLocalDataOwner();
  if (!owner) return [];
  return (await allCopies())
    .filter((copy) => copy.ownerUserId === owner && (projectId === undefined || copy.projectId === projectId))
    .map(summary)
    .sort(newestFirst);
}

export async function listRecoveryCopiesDeviceWide(): Promise<RecoveryCopySummary[]> {
  return (await allCopies()).map(summary).sort(newestFirst);
}

async function getCopy(id: string): Promise<RecoveryCopy | undefined> {
  const db = await database.get();
  return runTransaction(db, COPY_STORE, 'readonly', (tx) =>
    requestResult<RecoveryCopy | undefined>(tx.objectStore(COPY_STORE).get(id)),
  );
}

export async function getRecoveryCopyBundle(id: string): Promise<unknown | null> {
  const owner = getLocalDataOwner();
  const copy = await getCopy(id);
  if (!copy || !owner || copy.ownerUserId !== owner) return null;
  return JSON.parse(copy.bundle);
}

/** Device-wide read, for the attachment sweep, which must see every account's copies. */
export async function getRecoveryCopyBundleDeviceWide(id: string): Promise<unknown | null> {
  const copy = await getCopy(id);
  return copy ? JSON.parse(copy.bundle) : null;
}

export async function deleteRecoveryCopy(id: string): Promise<void> {
  const owner = getLocalDataOwner();
  if (!owner) return;
  const db = await database.get();
  const deleted = await runTransaction(db, COPY_STORE, 'readwrite', async (tx) => {
    const store = tx.objectStore(COPY_STORE);
    const copy = await requestResult<RecoveryCopy | undefined>(store.get(id));
    if (!copy || copy.ownerUserId !== owner) return false;
    await requestResult(store.delete(id));
    return true;
  });
  if (deleted) notify();
}

/** Stamps copies that predate owners with the owner of their project, as `ownerOf` decides. */
export async function stampUnownedRecoveryCopies(ownerOf: (projectId: string) => string | null): Promise<void> {
  const db = await database.get();
  await runTransaction(db, COPY_STORE, 'readwrite', async (tx) => {
    const store = tx.objectStore(COPY_STORE);
    const copies = await requestResult<RecoveryCopy[]>(store.getAll());
    for (const copy of copies) {
      if (copy.ownerUserId || !copy.projectId) continue;
      const owner = ownerOf(copy.projectId);
      if (owner) await requestResult(store.put({ ...copy, ownerUserId: owner }));
    }
  });
}
