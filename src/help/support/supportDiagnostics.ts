// The technical snapshot a support request may carry: what it may hold, how it is gathered from the
// running app, how anything of the wrong kind or too long is dropped or cut, and the rows the user
// sees before sending. The preview is built from the sanitised object, so it is exactly what is sent.
import { sourceText, translate } from '../../i18n';
import { getUpdaterState } from '../../components/Updates/updaterStore';
import { getLocalSaveError } from '../../storage/autosave';
import { BACKUP_FORMAT_VERSION } from '../../storage/backup/format';
import { getSyncState } from '../../storage/cloud/cloudSync';
import { getRevisionUploadState } from '../../storage/cloud/revisionUploadQueue';
import { SUPPORTED_SCHEMA_VERSION } from '../../storage/cloud/schemaVersion';
import { getRuntimeInfo } from '../../utils/runtimeInfo';
import { getRecentErrors, redactMessage, RECENT_ERRORS_KEPT, type RecentError } from './recentErrors';

type Kind = 'text' | 'number' | 'yesno' | 'errors';

export const DIAGNOSTICS_SCHEMA = [
  { key: 'appVersion', label: sourceText('Versione di Quorl'), kind: 'text' },
  { key: 'runtime', label: sourceText('Tipo di app (desktop / web)'), kind: 'text' },
  { key: 'platform', label: sourceText('Sistema operativo (categoria)'), kind: 'text' },
  { key: 'buildMode', label: sourceText('Tipo di build'), kind: 'text' },
  { key: 'language', label: sourceText('Lingua del sistema'), kind: 'text' },
  { key: 'screen', label: sourceText('Dimensione finestra (px)'), kind: 'text' },
  { key: 'online', label: sourceText('Connessione al momento dell’invio'), kind: 'yesno' },
  { key: 'cloudSchemaVersion', label: sourceText('Versione formato progetto cloud'), kind: 'number' },
  { key: 'backupFormatVersion', label: sourceText('Versione formato backup .quorl'), kind: 'number' },
  { key: 'savedViewsVersion', label: sourceText('Versione formato viste salvate'), kind: 'number' },
  { key: 'syncStatus', label: sourceText('Stato sincronizzazione del progetto aperto'), kind: 'text' },
  { key: 'outboxStatus', label: sourceText('Stato invii cloud in attesa'), kind: 'text' },
  { key: 'pendingUploads', label: sourceText('Invii cloud in attesa (numero)'), kind: 'number' },
  { key: 'localSaveFailing', label: sourceText('Salvataggio locale in errore'), kind: 'yesno' },
  { key: 'updateState', label: sourceText('Stato aggiornamenti'), kind: 'text' },
  { key: 'recentErrors', label: sourceText('Errori recenti dell’app (tipo e messaggio ripulito)'), kind: 'errors' },
] as const satisfies ReadonlyArray<{ key: string; label: string; kind: Kind }>;

type SchemaEntry = (typeof DIAGNOSTICS_SCHEMA)[number];
type ValueOf<K extends Kind> = K extends 'text' ? string : K extends 'number' ? number : K extends 'yesno' ? boolean : RecentError[];
export type SupportDiagnostics = { [E in SchemaEntry as E['key']]?: ValueOf<E['kind']> };

const TEXT_LIMIT = 80;
const SAVED_VIEWS_FORMAT_VERSION = 2;

export interface PreviewRow {
  key: string;
  label: string;
  value: string;
}

const cutText = (value: unknown, limit: number) => (typeof value === 'string' ? value.slice(0, limit) : '');

function sanitizeErrors(list: unknown[]): RecentError[] {
  return list.slice(-RECENT_ERRORS_KEPT).map((entry) => {
    const record = typeof entry === 'object' && entry !== null ? (entry as Record<string, unknown>) : {};
    const name = cutText(record.name, 40);
    return { at: cutText(record.at, 20), name: name || 'Error', message: redactMessage(record.message) };
  });
}

/** Keeps only the schema's keys, in its order, each of its own kind; text is cut, messages redacted again. */
export function sanitizeDiagnostics(input: unknown): SupportDiagnostics {
  const source = typeof input === 'object' && input !== null ? (input as Record<string, unknown>) : {};
  const out: Record<string, unknown> = {};
  for (const { key, kind } of DIAGNOSTICS_SCHEMA) {
    const value = source[key];
    if (value === undefined || value === null) continue;
    if (kind === 'text' && typeof value === 'string') out[key] = value.slice(0, TEXT_LIMIT);
    else if (kind === 'number' && typeof value === 'number' && Number.isFinite(value)) out[key] = value;
    else if (kind === 'yesno' && typeof value === 'boolean') out[key] = value;
    else if (kind === 'errors' && Array.isArray(value)) out[key] = sanitizeErrors(value);
  }
  return out as SupportDiagnostics;
}

function shown(kind: Kind, value: unknown): string {
  if (kind === 'errors') {
    const errors = value as RecentError[];
    return errors.length ? errors.map((e) => `${e.at} ${e.name}: ${e.message}`).join('\n') : translate('nessuno');
  }
  if (kind === 'yesno') return value ? translate('sì') : translate('no');
  return String(value);
}

export function diagnosticsPreview(diagnostics: SupportDiagnostics): PreviewRow[] {
  const values = diagnostics as Record<string, unknown>;
  return DIAGNOSTICS_SCHEMA.filter(({ key }) => values[key] !== undefined).map(({ key, label, kind }) => ({ key, label: translate(label), value: shown(kind, values[key]) }));
}

// A source that is missing or throws only leaves its key out.
function attempt<T>(read: () => T): T | undefined {
  try {
    return read();
  } catch {
    return undefined;
  }
}

export async function buildSupportDiagnostics(): Promise<SupportDiagnostics> {
  const runtime = await getRuntimeInfo().catch(() => null);
  const nav = typeof navigator === 'undefined' ? undefined : navigator;
  const view = typeof window === 'undefined' ? undefined : window;
  const uploads = attempt(getRevisionUploadState);
  return sanitizeDiagnostics({
    appVersion: runtime?.version || translate('sconosciuta'),
    runtime: runtime?.runtime,
    platform: runtime?.platform,
    buildMode: runtime?.mode,
    language: nav?.language,
    screen: view ? `${view.innerWidth}×${view.innerHeight}` : undefined,
    online: nav ? nav.onLine !== false : undefined,
    cloudSchemaVersion: SUPPORTED_SCHEMA_VERSION,
    backupFormatVersion: BACKUP_FORMAT_VERSION,
    savedViewsVersion: SAVED_VIEWS_FORMAT_VERSION,
    syncStatus: attempt(() => getSyncState().status),
    outboxStatus: uploads?.status,
    pendingUploads: uploads?.pendingRevisions,
    localSaveFailing: attempt(() => getLocalSaveError() !== null),
    updateState: attempt(() => getUpdaterState().state),
    recentErrors: getRecentErrors(),
  });
}
