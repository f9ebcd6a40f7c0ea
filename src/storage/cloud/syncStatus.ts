// The one line that tells the user where their work stands: on this device only, on its way to
// the cloud, in the cloud, or waiting for a choice. The first rule that applies wins.
import { sourceText, translate } from '../../i18n';
import type { SyncState } from './cloudSync';

export type SyncStatusKey = 'local-failed' | 'paused' | 'conflict' | 'read-only' | 'saved-local' | 'syncing' | 'offline' | 'failed' | 'pending' | 'synced';
export type SyncTone = 'ok' | 'warn' | 'bad' | 'progress' | 'neutral';

export interface UploadQueueState {
  status: 'idle' | 'sending' | 'waiting' | 'blocked';
  pendingRevisions: number;
  pendingAuditEvents: number;
  lastError: string | null;
  errorKind: string | null;
}

export interface SyncStatusInputs {
  sync: Pick<SyncState, 'status' | 'lastError' | 'errorKind' | 'remoteNewer'>;
  uploads?: UploadQueueState | null;
  /** The hydration guard's last block concerns the open project. */
  persistBlocked: boolean;
  merge: 'idle' | 'checking-merge' | 'rebasing' | 'merge-error' | 'merge-conflict';
  localSaveError: { message: string } | null;
}

export interface SyncStatusLine {
  key: SyncStatusKey;
  text: string;
  tone: SyncTone;
  detail: string | null;
  retry: boolean;
  pendingUploads: number;
}

const TEXTS: Readonly<Record<SyncStatusKey, readonly [string, SyncTone]>> = {
  'local-failed': [sourceText('Salvataggio locale non riuscito'), 'bad'],
  paused: [sourceText('Salvataggio sospeso — riapri il progetto'), 'bad'],
  conflict: [sourceText('Conflitto — serve una scelta'), 'bad'],
  'read-only': [sourceText('Cloud — sola lettura'), 'neutral'],
  'saved-local': [sourceText('Salvato in locale'), 'neutral'],
  syncing: [sourceText('Sincronizzazione…'), 'progress'],
  offline: [sourceText('Offline — salvato localmente'), 'warn'],
  failed: [sourceText('Sincronizzazione non riuscita'), 'bad'],
  pending: [sourceText('Modifiche in attesa di invio'), 'warn'],
  synced: [sourceText('Sincronizzato'), 'ok'],
};

const RETRY_KEYS: ReadonlySet<SyncStatusKey> = new Set(['local-failed', 'failed', 'offline', 'pending']);

function keyOf(inputs: SyncStatusInputs, pendingUploads: number): SyncStatusKey {
  const { sync, uploads, merge } = inputs;
  const merging = merge === 'checking-merge' || merge === 'rebasing';
  if (inputs.localSaveError) return 'local-failed';
  if (inputs.persistBlocked) return 'paused';
  if (sync.status === 'conflict' || (sync.remoteNewer && sync.status === 'dirty' && !merging)) return 'conflict';
  if (sync.status === 'read-only') return 'read-only';
  if (sync.status === 'local-only') return 'saved-local';
  if (sync.status === 'syncing' || merging || uploads?.status === 'sending') return 'syncing';
  if (sync.status === 'offline' || (uploads?.status === 'waiting' && uploads.errorKind === 'network')) return 'offline';
  if (sync.status === 'error' || uploads?.status === 'blocked' || uploads?.status === 'waiting') return 'failed';
  if (sync.status === 'dirty' || pendingUploads > 0) return 'pending';
  return 'synced';
}

function failureDetail(inputs: SyncStatusInputs): string | null {
  const kind = inputs.sync.status === 'error' ? inputs.sync.errorKind : (inputs.uploads?.errorKind ?? inputs.sync.errorKind);
  if (kind === 'forbidden' || kind === 'rls') {
    return translate('Accesso al progetto cloud revocato, ridotto o progetto eliminato. Nulla viene ricreato: il lavoro resta su questo dispositivo e puoi esportare un backup .quorl.');
  }
  if (kind === 'not_found') return translate('Il progetto cloud non esiste più o non è più accessibile. Nulla viene ricreato: il lavoro resta su questo dispositivo.');
  if (kind === 'auth') return translate('Sessione scaduta: accedi di nuovo. Il lavoro resta su questo dispositivo.');
  return inputs.sync.lastError ?? inputs.uploads?.lastError ?? null;
}

export function describeSyncStatus(inputs: SyncStatusInputs): SyncStatusLine {
  const pendingUploads = (inputs.uploads?.pendingRevisions ?? 0) + (inputs.uploads?.pendingAuditEvents ?? 0);
  const key = keyOf(inputs, pendingUploads);
  const [text, tone] = TEXTS[key];
  let detail: string | null = null;
  if (key === 'local-failed') detail = inputs.localSaveError?.message ?? null;
  else if (key === 'failed') detail = failureDetail(inputs);
  else if (key === 'offline') detail = translate('Le modifiche restano su questo dispositivo e vengono inviate appena la connessione torna.');
  return { key, text: translate(text), tone, detail, retry: RETRY_KEYS.has(key), pendingUploads };
}
