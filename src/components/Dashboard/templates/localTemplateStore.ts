// Templates kept on this device, one record per template, each owned by the account that saved it.
// Another account's records stay invisible to this one but still count for the device data removal.
import { useEffect, useState } from 'react';
import { sourceText, translate } from '../../../i18n';
import { getLocalDataOwner, requireLocalDataOwner, subscribeLocalDataOwner } from '../../../storage';
import { lazyDatabase, requestResult, runTransaction } from '../../../storage/idb';
import { validateProjectTemplate, type ProjectTemplate, type TemplateInclude, type TemplateValidation } from './projectTemplate';

export const TEMPLATES_DB = 'quorl-templates';
const TEMPLATE_STORE = 'templates';
const ABORT_TEXT = sourceText('Transazione annullata.');

export interface LocalTemplateRecord {
  id: string;
  ownerUserId: string;
  name: string;
  description: string;
  createdAt: string;
  include: TemplateInclude;
  sizeBytes: number;
  json: string;
}

export type LocalTemplateSummary = Omit<LocalTemplateRecord, 'json'>;

const database = lazyDatabase(TEMPLATES_DB, 1, [{ name: TEMPLATE_STORE, keyPath: 'id' }]);
const listeners = new Set<() => void>();

export function subscribeLocalTemplates(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

const notify = () => {
  for (const listener of [...listeners]) listener();
};

const notFound = () => translate('Modello non trovato su questo dispositivo.');

async function inStore<T>(mode: IDBTransactionMode, body: (store: IDBObjectStore) => Promise<T>): Promise<T> {
  const db = await database.get();
  return runTransaction(db, TEMPLATE_STORE, mode, (tx) => body(tx.objectStore(TEMPLATE_STORE)), ABORT_TEXT);
}

const readRecord = (store: IDBObjectStore, id: string) => requestResult<LocalTemplateRecord | undefined>(store.get(id));

/** Saves or replaces a template of the signed-in account; another account's id is refused. */
export async function saveLocalTemplate(template: ProjectTemplate): Promise<void> {
  const ownerUserId = requireLocalDataOwner();
  if (!template.id) throw new Error(notFound());
  const json = JSON.stringify(template);
  const record: LocalTemplateRecord = {
    id: template.id,
    ownerUserId,
    name: template.name,
    description: template.description,
    createdAt: template.createdAt,
    include: template.include,
    sizeBytes: json.length,
    json,
  };
  await inStore('readwrite', async (store) => {
    const existing = await readRecord(store, record.id);
    if (existing && existing.ownerUserId !== ownerUserId) throw new Error(notFound());
    await requestResult(store.put(record));
  });
  notify();
}

const byName = new Intl.Collator('it', { sensitivity: 'base' });

export async function listLocalTemplates(): Promise<LocalTemplateSummary[]> {
  const owner = getLocalDataOwner();
  if (!owner) return [];
  const records = await inStore('readonly', (store) => requestResult<LocalTemplateRecord[]>(store.getAll()));
  return records
    .filter((record) => record.ownerUserId === owner)
    .map(({ json: _json, ...summary }) => summary)
    .sort((a, b) => byName.compare(a.name, b.name));
}

export async function loadLocalTemplate(id: string): Promise<TemplateValidation> {
  const owner = requireLocalDataOwner();
  const record = await inStore('readonly', (store) => readRecord(store, id));
  if (!record || record.ownerUserId !== owner) return { ok: false, error: notFound() };
  let parsed: unknown;
  try {
    parsed = JSON.parse(record.json);
  } catch {
    return { ok: false, error: translate('Modello danneggiato: non leggibile.') };
  }
  return validateProjectTemplate(parsed);
}

/** Deletes the template when it is the signed-in account's; any other id is left alone. */
export async function deleteLocalTemplate(id: string): Promise<void> {
  const owner = requireLocalDataOwner();
  await inStore('readwrite', async (store) => {
    const record = await readRecord(store, id);
    if (record && record.ownerUserId === owner) await requestResult(store.delete(id));
  });
  notify();
}

/** Templates of every account on this device. */
export async function countLocalTemplates(): Promise<number> {
  return inStore('readonly', (store) => requestResult(store.count()));
}

/** The signed-in account's templates: null while loading, empty after a failure. */
export function useLocalTemplates(): LocalTemplateSummary[] | null {
  const [templates, setTemplates] = useState<LocalTemplateSummary[] | null>(null);
  useEffect(() => {
    let latest = 0;
    const load = () => {
      const run = ++latest;
      listLocalTemplates().then(
        (list) => run === latest && setTemplates(list),
        () => run === latest && setTemplates([]),
      );
    };
    load();
    const stopTemplates = subscribeLocalTemplates(load);
    const stopOwner = subscribeLocalDataOwner(load);
    return () => {
      latest = -1;
      stopTemplates();
      stopOwner();
    };
  }, []);
  return templates;
}
