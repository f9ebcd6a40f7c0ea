// The backend's restore points of the cloud project: made from a synced project, deleted by those
// who manage it, and restored by those who may edit, with a warning when colleagues have it open.
import { useCallback, useContext, useEffect, useState } from 'react';
import { sourceText, translate } from '../../i18n';
import { useAuthOptional } from '../../storage/auth/AuthProvider';
import { manualSyncNow, SESSION_INSTANCE_ID, useRealtimeStatus, useSyncStatus } from '../../storage/cloud';
import { createProjectCheckpoint, deleteProjectVersion, listProjectVersions, type PageCursor, type ProjectVersion } from '../../storage/cloud/projectHistory';
import { formatDateTime } from '../../utils/dates';
import { useConfirm } from '../confirm/ConfirmProvider';
import { WorkspaceBindingContext } from '../Workspace/WorkspaceBinding';
import { cloudActorLabel, formatSize, openPagesWarning, VERSION_TYPE_LABELS } from './historyModel';
import { restoreCloudVersion } from './versionRestore';

const errorText = (error: unknown, fallback: string) => (error instanceof Error && error.message ? error.message : fallback);
const stamp = (iso: string) => {
  const ms = Date.parse(iso);
  return Number.isFinite(ms) ? formatDateTime(ms) : '—';
};
const EDIT_ROLES = new Set(['owner', 'org-admin', 'editor']);
const MANAGE_ROLES = new Set(['owner', 'org-admin']);

export function VersionsTab({ cloudProjectId }: { cloudProjectId: string }) {
  const sync = useSyncStatus();
  const { lastRemoteEvent, presenceSessions } = useRealtimeStatus();
  const resolution = useContext(WorkspaceBindingContext)?.resolution ?? null;
  const userId = useAuthOptional()?.user?.id ?? null;
  const confirm = useConfirm();
  const canEdit = EDIT_ROLES.has(sync.accessRole ?? '');
  const canManage = MANAGE_ROLES.has(sync.accessRole ?? '');
  const [versions, setVersions] = useState<ProjectVersion[]>([]);
  const [cursor, setCursor] = useState<PageCursor | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState<string | null>(null);
  const [name, setName] = useState('');
  const [note, setNote] = useState('');

  const reload = useCallback(async () => {
    try {
      const first = await listProjectVersions(cloudProjectId);
      setVersions(first.versions);
      setCursor(first.nextCursor);
    } catch {
      setVersions([]);
      setError(translate('Impossibile caricare le versioni.'));
    }
  }, [cloudProjectId]);
  useEffect(() => {
    void reload();
  }, [reload]);

  const run = async (key: string, fallback: string, operation: () => Promise<void>) => {
    setBusy(key);
    setError(null);
    try {
      await operation();
    } catch (failure) {
      setError(errorText(failure, translate(fallback)));
    } finally {
      setBusy(null);
    }
  };

  const loadMore = () =>
    run('more', sourceText('Impossibile caricare altre versioni.'), async () => {
      if (!cursor) return;
      const next = await listProjectVersions(cloudProjectId, cursor);
      setVersions((shown) => [...shown, ...next.versions]);
      setCursor(next.nextCursor);
    });

  const create = () =>
    run('create', sourceText('Creazione versione non riuscita.'), async () => {
      await createProjectCheckpoint(cloudProjectId, sync.cloudRevision ?? 0, { name: name.trim(), description: note.trim() });
      setName('');
      setNote('');
      await reload();
    });

  const titleOf = (version: ProjectVersion) => version.name || stamp(version.createdAt);

  const remove = async (version: ProjectVersion) => {
    if ((await confirm(translate('Eliminare la versione "{0}"? L\'operazione non è reversibile.', [titleOf(version)]))) !== true) return;
    await run(version.id, sourceText('Eliminazione non riuscita.'), async () => {
      await deleteProjectVersion(version.id);
      await reload();
    });
  };

  const restore = async (version: ProjectVersion) => {
    const others = presenceSessions.filter((s) => s.sessionInstanceId !== SESSION_INSTANCE_ID).length;
    const question = translate(
      'Ripristinare la versione "{0}"? Lo stato corrente verrà salvato automaticamente come copia di sicurezza, il ripristino creerà una nuova revisione e la cronologia non verrà cancellata.{1}',
      [titleOf(version), openPagesWarning(others)],
    );
    if ((await confirm(question)) !== true || !resolution) return;
    await run(version.id, sourceText('Ripristino non riuscito.'), async () => {
      await restoreCloudVersion(resolution, cloudProjectId, version.id);
      await reload();
    });
  };

  const remoteVersionId = lastRemoteEvent && typeof lastRemoteEvent.metadata === 'object' && lastRemoteEvent.metadata ? (lastRemoteEvent.metadata as { version_id?: unknown }).version_id : null;
  const newer =
    (lastRemoteEvent?.event_type === 'checkpoint_created' || lastRemoteEvent?.event_type === 'project_restored') &&
    typeof remoteVersionId === 'string' &&
    !versions.some((v) => v.id === remoteVersionId);
  const synced = sync.status === 'synced';

  return (
    <div className="history-tab" data-role="versions-tab">
      <p className="history-muted">{translate('Revisione cloud corrente: {0}', [sync.cloudRevision ?? '—'])}</p>
      {newer && (
        <button type="button" className="button button--secondary button--small" onClick={() => void reload()}>
          {translate('Nuove versioni disponibili — Aggiorna')}
        </button>
      )}
      {canEdit && (
        <section className="history-block" data-role="create-version">
          <h3 className="history-subtitle">{translate('+ Crea versione')}</h3>
          <div className="history-form">
            <input className="input" aria-label={translate('Nome (es. Prima modifica rack)')} placeholder={translate('Nome (es. Prima modifica rack)')} value={name} disabled={!synced || busy === 'create'} onChange={(e) => setName(e.target.value)} />
            <input className="input" aria-label={translate('Note (opzionale)')} placeholder={translate('Note (opzionale)')} value={note} disabled={!synced || busy === 'create'} onChange={(e) => setNote(e.target.value)} />
            <button type="button" className="button button--primary button--small" disabled={!synced || busy === 'create'} onClick={() => void create()}>
              {busy === 'create' ? translate('Creazione…') : translate('Crea versione')}
            </button>
          </div>
          {!synced && (
            <p className="history-muted" data-role="sync-first">
              {translate('Sincronizza il progetto prima di creare una versione.')}{' '}
              {(sync.status === 'dirty' || sync.status === 'error' || sync.status === 'offline') && (
                <button type="button" className="button button--link" onClick={() => void manualSyncNow()}>
                  {translate('Sincronizza ora')}
                </button>
              )}
            </p>
          )}
        </section>
      )}
      {error && (
        <p className="history-error" role="alert">
          {error}
        </p>
      )}
      {versions.length === 0 ? (
        <p className="history-empty">{translate('Nessuna versione ancora.')}</p>
      ) : (
        <ul className="history-list" data-role="version-list">
          {versions.map((version) => (
            <li key={version.id} className="history-row" data-role="version-row">
              <span className="history-row__summary">
                <strong>{version.name || (VERSION_TYPE_LABELS[version.versionType] ? translate(VERSION_TYPE_LABELS[version.versionType]) : version.versionType)}</strong>
                <br />
                <span className="history-muted">
                  {[`Rev ${version.sourceRevision}`, cloudActorLabel(version.createdBy, userId), stamp(version.createdAt), ...(version.sizeBytes !== null ? [formatSize(version.sizeBytes)] : [])].join(' · ')}
                </span>
                {version.description && <span className="history-muted"> — {version.description}</span>}
              </span>
              {canEdit && (
                <button type="button" className="button button--secondary button--small" disabled={busy !== null} onClick={() => void restore(version)}>
                  {translate('Ripristina')}
                </button>
              )}
              {canManage && version.versionType === 'manual' && (
                <button type="button" className="button button--link" disabled={busy !== null} onClick={() => void remove(version)}>
                  {translate('Elimina')}
                </button>
              )}
            </li>
          ))}
        </ul>
      )}
      {cursor && (
        <button type="button" className="button button--secondary button--small" disabled={busy !== null} onClick={() => void loadMore()}>
          {translate('Carica altre')}
        </button>
      )}
    </div>
  );
}
