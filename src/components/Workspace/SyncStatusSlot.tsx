// The toolbar's sync status: where the open project's work stands, the retry and update actions,
// who else is here, and the two dialogs that resolve a conflict with the cloud copy.
import { useEffect, useRef, useState, useSyncExternalStore } from 'react';
import { translate } from '../../i18n';
import { useAuth } from '../../storage/auth/AuthProvider';
import { getLocalSaveError, lastPersistBlock, retryLocalSaveNow, subscribeHydration, subscribeLocalSave } from '../../storage';
import {
  describeSyncStatus,
  manualSyncNow,
  outboxHasEntries,
  useMergeState,
  useRealtimeStatus,
  useSyncStatus,
  type SyncTone,
} from '../../storage/cloud';
import { useAssetMigrationProgress } from '../../storage/files';
import { retryRevisionUploadsNow, useRevisionUploadState } from '../../storage/cloud/revisionUploadQueue';
import { DecisionDialog } from '../confirm/DecisionDialog';
import { ConflictComparison } from '../History/ConflictComparison';
import { downloadCloud, overwriteCloud, type ResolutionContext } from './conflictResolution';
import { PresenceList } from './PresenceList';

const TONE_COLORS: Readonly<Record<SyncTone, string>> = {
  ok: 'var(--color-success, #16a34a)',
  warn: 'var(--color-warning, #d97706)',
  bad: 'var(--color-danger, #dc2626)',
  progress: 'var(--color-accent, #2563eb)',
  neutral: 'var(--color-text-muted, #64748b)',
};

const localSaveErrorText = () => getLocalSaveError()?.message ?? null;

function useLocalSaveError(): string | null {
  return useSyncExternalStore(subscribeLocalSave, localSaveErrorText, localSaveErrorText);
}

function usePersistBlocked(projectId: string): boolean {
  const read = () => lastPersistBlock()?.projectId === projectId;
  return useSyncExternalStore(subscribeHydration, read, read);
}

/** True on each rise of `condition`; a dialog closed by the user stays closed until it falls and rises again. */
function useRisingEdge(condition: boolean): [boolean, (open: boolean) => void] {
  const [open, setOpen] = useState(false);
  const previous = useRef(false);
  useEffect(() => {
    if (condition && !previous.current) setOpen(true);
    previous.current = condition;
  }, [condition]);
  return [open, setOpen];
}

type DialogKind = 'conflict' | 'changed';

export function SyncStatusSlot({ projectId, resolution }: { projectId: string; resolution: ResolutionContext | null }) {
  const { user } = useAuth();
  const sync = useSyncStatus();
  const merge = useMergeState();
  const realtime = useRealtimeStatus();
  const localSaveError = useLocalSaveError();
  const persistBlocked = usePersistBlocked(projectId);
  const migration = useAssetMigrationProgress();
  const uploads = useRevisionUploadState();
  const [busy, setBusy] = useState<string | null>(null);
  const [operationError, setOperationError] = useState<string | null>(null);

  const merging = merge.state === 'checking-merge' || merge.state === 'rebasing';
  const [conflictOpen, setConflictOpen] = useRisingEdge(sync.status === 'conflict' && !merging);
  const [changedOpen, setChangedOpen] = useRisingEdge(sync.remoteNewer && sync.status === 'dirty' && !merging);
  const line = describeSyncStatus({
    sync,
    uploads: { status: uploads.status, pendingRevisions: uploads.pendingRevisions, pendingAuditEvents: uploads.pendingAudit, lastError: uploads.lastError || null, errorKind: uploads.lastErrorKind },
    persistBlocked,
    merge: merge.state,
    localSaveError: localSaveError ? { message: localSaveError } : null,
  });

  const run = async (label: string, operation: () => Promise<void>, onDone?: () => void) => {
    setBusy(label);
    setOperationError(null);
    try {
      await operation();
      onDone?.();
    } catch (error) {
      setOperationError(error instanceof Error && error.message ? error.message : translate('Operazione non riuscita.'));
    } finally {
      setBusy(null);
    }
  };

  const closeDialogs = () => {
    setConflictOpen(false);
    setChangedOpen(false);
    setOperationError(null);
  };

  const openDialog = () => {
    setOperationError(null);
    if (sync.status === 'conflict') setConflictOpen(true);
    else setChangedOpen(true);
  };

  const uploadsStuck = uploads.status === 'waiting' || uploads.status === 'blocked';
  const retry = async () => {
    if (localSaveError) await retryLocalSaveNow();
    await manualSyncNow();
    await retryRevisionUploadsNow();
  };

  const showRetry = !sync.remoteNewer && (localSaveError !== null || sync.status === 'dirty' || sync.status === 'error' || sync.status === 'offline' || uploadsStuck);
  const showUpdate = sync.remoteNewer && sync.status !== 'dirty';
  const text = (line.key === 'failed' || line.key === 'local-failed') && line.detail ? `${line.text}: ${line.detail}` : line.text;
  const title = line.key === 'conflict' ? translate('Apri la finestra di conflitto') : [line.text, line.detail].filter(Boolean).join(' — ');

  const dialogKind: DialogKind | null = conflictOpen ? 'conflict' : changedOpen ? 'changed' : null;
  const download = translate('Scarica cloud');
  const overwrite = translate('Sovrascrivi cloud');

  return (
    <div className="sync-status" data-role="sync-status" data-key={line.key}>
      <button
        type="button"
        className="sync-status__button button button--quiet button--small"
        data-role="sync-status-button"
        title={title}
        disabled={line.key !== 'conflict'}
        onClick={openDialog}
      >
        <span className={sync.status === 'syncing' ? 'sync-status__dot sync-status__dot--pulse' : 'sync-status__dot'} style={{ background: TONE_COLORS[line.tone] }} aria-hidden />
        <span data-role="sync-status-text">{text}</span>
      </button>
      {showRetry && (
        <button type="button" className="button button--secondary button--small" onClick={() => void retry()}>
          {localSaveError || uploadsStuck ? translate('Riprova') : translate('Sincronizza ora')}
        </button>
      )}
      {showUpdate && resolution && (
        <button
          type="button"
          className="button button--secondary button--small"
          disabled={busy !== null}
          onClick={() => void run('update', () => downloadCloud(resolution, { keepLocal: !(sync.status === 'synced' && !outboxHasEntries()) }))}
        >
          {busy === 'update' ? translate('Aggiornamento…') : translate('Versione più recente disponibile — Aggiorna')}
        </button>
      )}
      {migration.status === 'running' && (
        <span className="sync-status__note" role="status">
          {translate('Ottimizzazione file del progetto… {0}/{1}', [String(migration.current), String(migration.total)])}
        </span>
      )}
      <PresenceList sessions={realtime.presenceSessions} userId={user?.id ?? null} />
      {dialogKind && resolution && (
        <DecisionDialog
          role={dialogKind === 'conflict' ? 'sync-conflict-dialog' : 'sync-changed-dialog'}
          destructive
          title={dialogKind === 'conflict' ? translate('Conflitto — versione cloud più recente') : translate('Il progetto è stato modificato da un altro client')}
          message={dialogMessage(dialogKind, sync.conflict?.currentName ?? null, merge.lastConflict?.message ?? null)}
          error={operationError}
          busyAction={busy === 'download' ? download : busy === 'overwrite' ? overwrite : null}
          actions={[
            { label: download, busyLabel: translate('Scaricamento…'), role: 'sync-download', onSelect: () => void run('download', () => downloadCloud(resolution), closeDialogs) },
            { label: overwrite, busyLabel: translate('Salvataggio…'), role: 'sync-overwrite', primary: true, onSelect: () => void run('overwrite', () => overwriteCloud(resolution), closeDialogs) },
          ]}
          onCancel={closeDialogs}
        >
          <ConflictComparison cloudProjectId={sync.cloudProjectId} getBundle={resolution.getBundle} conflictKey={sync.conflict ?? sync.remoteRevision} />
        </DecisionDialog>
      )}
    </div>
  );
}

function dialogMessage(kind: DialogKind, currentName: string | null, mergeMessage: string | null): string {
  if (kind === 'changed') {
    return translate(
      'Un altro dispositivo/utente ha salvato questo progetto mentre avevi modifiche locali non sincronizzate. Scegli come procedere: la versione sostituita viene conservata come copia di recupero (Progetti → Copie di recupero).',
    );
  }
  const parts = [
    currentName
      ? translate('Il progetto cloud è stato modificato da un altro dispositivo dopo il tuo ultimo salvataggio (nome cloud attuale: "{0}").', [currentName])
      : translate('Il progetto cloud è stato modificato da un altro dispositivo dopo il tuo ultimo salvataggio.'),
  ];
  if (mergeMessage) parts.push(translate('Unione automatica non possibile: {0}.', [mergeMessage]));
  parts.push(translate('Scegli come procedere: la versione sostituita viene conservata come copia di recupero (Progetti → Copie di recupero).'));
  return parts.join(' ');
}
