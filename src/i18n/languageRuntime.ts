// Which interface language is current, and loading its table. The language is chosen once per
// page load: texts translated while modules are evaluated keep it, so a change stores the choice
// and reloads. Italian needs no table; every other language reads English where its own table has
// no text, so the English table is loaded with it. Tables are fetched on demand, one module per
// language, so a page in Italian loads none; a build ships them packed against the English keys.
import { DEFAULT_LANGUAGE_ID, isLanguageId, textDirection } from './languages';
import { unpackTable, type PackedTable } from './packedTable';
import { currentLanguage, setTranslationRuntime, type MessageTable } from './translate';

export const LANGUAGE_STORAGE_KEY = 'quorl-language';
export const WORKER_NAME_PREFIX = 'quorl-lang:';

const ENGLISH = 'en';

type TableModule = { default: MessageTable } | { packed: PackedTable };
export type TableImporter = (id: string) => Promise<TableModule>;

// One chunk per language; the English table lives in a folder and is not matched here.
const TABLE_MODULES = import.meta.glob<TableModule>('../../locales/*.ts');

const importBundledTable: TableImporter = (id) => {
  if (id === ENGLISH) return import('../../locales/en').then(({ EN_MESSAGES }) => ({ default: EN_MESSAGES }));
  const load = TABLE_MODULES[`../../locales/${id}.ts`];
  return load ? load() : Promise.reject(new Error(`no table module for "${id}"`));
};

const NO_TEXTS: MessageTable = Object.freeze({});
const loadedTables = new Map<string, MessageTable>();

/** The language a worker was started in, by the name its page gave it. */
export function languageFromWorkerName(name: unknown): string | null {
  if (typeof name !== 'string' || !name.startsWith(WORKER_NAME_PREFIX)) return null;
  const id = name.slice(WORKER_NAME_PREFIX.length);
  return isLanguageId(id) ? id : null;
}

export function languageWorkerName(): string {
  return WORKER_NAME_PREFIX + currentLanguage();
}

function workerName(): string | null {
  const scope = globalThis as { WorkerGlobalScope?: abstract new () => unknown; name?: unknown };
  if (typeof scope.WorkerGlobalScope !== 'function' || !(globalThis instanceof scope.WorkerGlobalScope)) return null;
  return typeof scope.name === 'string' ? scope.name : '';
}

/** The stored choice; the browser's own language is never consulted. */
export function detectInterfaceLanguage(): string {
  const nameInWorker = workerName();
  if (nameInWorker !== null) return languageFromWorkerName(nameInWorker) ?? DEFAULT_LANGUAGE_ID;
  try {
    const stored = globalThis.localStorage?.getItem(LANGUAGE_STORAGE_KEY);
    return isLanguageId(stored) ? stored : DEFAULT_LANGUAGE_ID;
  } catch {
    return DEFAULT_LANGUAGE_ID;
  }
}

function makeCurrent(id: string, table: MessageTable | null): void {
  setTranslationRuntime({ languageId: id, table, english: loadedTables.get(ENGLISH) ?? NO_TEXTS });
}

/** Sets the current language from what is already in memory; until its table loads it reads English, once that has loaded. */
export function initialiseInterfaceLanguage(id: string = detectInterfaceLanguage()): void {
  makeCurrent(id, id === DEFAULT_LANGUAGE_ID ? null : (loadedTables.get(id) ?? loadedTables.get(ENGLISH) ?? NO_TEXTS));
}

/**
 * A table already loaded, or loaded now; null, and said so, when it cannot be loaded. A packed
 * table is read against the English table, so it cannot be read without it.
 */
async function loadTable(id: string, importTable: TableImporter, english?: Promise<MessageTable | null>): Promise<MessageTable | null> {
  const loaded = loadedTables.get(id);
  if (loaded) return loaded;
  try {
    const module = await importTable(id);
    let table: MessageTable;
    if ('packed' in module) {
      const englishTable = await english;
      if (!englishTable) throw new Error('the English table it is packed against did not load');
      table = unpackTable(Object.keys(englishTable), module.packed);
    } else {
      table = module.default;
    }
    loadedTables.set(id, table);
    return table;
  } catch (error) {
    console.error(`Interface language "${id}" could not be loaded`, error);
    return null;
  }
}

/** Never rejects: a table that cannot be loaded leaves the interface in English (in Italian if English cannot be loaded either). */
export async function loadInterfaceLanguage(
  id: string = currentLanguage(),
  importTable: TableImporter = importBundledTable,
): Promise<void> {
  if (id === DEFAULT_LANGUAGE_ID || !isLanguageId(id)) return;
  const englishLoad = loadTable(ENGLISH, importTable);
  const [english, table] = await Promise.all([englishLoad, id === ENGLISH ? null : loadTable(id, importTable, englishLoad)]);
  if (id === currentLanguage()) makeCurrent(id, table ?? english ?? NO_TEXTS);
}

export function setInterfaceLanguage(id: string, options: { reload?: boolean } = {}): void {
  if (!isLanguageId(id) || id === currentLanguage()) return;
  try {
    localStorage.setItem(LANGUAGE_STORAGE_KEY, id);
  } catch {
    // The reload then brings the previously stored language back; nothing is lost.
  }
  if ((options.reload ?? true) && typeof window !== 'undefined') window.location.reload();
}

/** Puts the current language on the root element; layout mirrors through logical sides. */
export function applyDocumentLanguage(doc: Document = document): void {
  const id = currentLanguage();
  doc.documentElement.lang = id;
  doc.documentElement.dir = textDirection(id);
}

initialiseInterfaceLanguage();
