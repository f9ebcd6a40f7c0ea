// The revisions of the project: this device's and the server's in one list, the making of a new
// one, the comparison of any two states and the return to an earlier one.
import * as Dialog from '@radix-ui/react-dialog';
import { useEffect, useMemo, useState, useSyncExternalStore } from 'react';
import { translate, translatePlural } from '../../i18n';
import { LIFECYCLE_LABELS, revisionLabel } from '../../project/neighbours';
import type { LifecycleState } from '../../project/records';
import { useProject } from '../../project/store';
import { listCloudRevisions, markRevisionsShared, revisionFromServer, revisionShareStates, shareRevision } from '../../storage/cloud/governance';
import { revisionSnapshotIds } from '../../storage/revisionSnapshots';
import { formatDateTime } from '../../utils/dates';
import { LifecycleBadge } from './governanceUi';
import { CLOUD_STATE_LABELS, mergeRevisions, type GoTarget, type ListedRevision } from './historyModel';
import { diffProjectSnapshots, type ProjectDiff } from './projectDiff';
import { createRevision, currentRevisionSnapshot, nextRevisionNumber, openRevisionSnapshot, REVISION_KINDS, restoreProjectRevision, type RevisionKind } from './revisions';
import { RevisionDiffView } from './RevisionDiffView';
import '../Dashboard/dashboardDialog.css';

const CURRENT = 'current';
const errorText = (error: unknown, fallback: string) => (error instanceof Error && error.message ? error.message : fallback);
const stamp = (iso: unknown) => {
  const ms = typeof iso === 'string' ? Date.parse(iso) : NaN;
  return Number.isFinite(ms) ? formatDateTime(ms) : '—';
};
const actorName = (actor: unknown) => {
  const name = actor && typeof actor === 'object' ? (actor as { name?: unknown }).name : null;
  return typeof name === 'string' && name !== '' ? name : '—';
};
const statOf = (revision: Record<string, unknown>, key: string): number => {
  const value = (revision.stats as Record<string, unknown> | undefined)?.[key];
  return typeof value === 'number' ? value : 0;
};

export interface RevisionsTabProps {
  projectId: string;
  cloudProjectId: string | null;
  canGo: (target: GoTarget) => boolean;
  onGo: (target: GoTarget) => void;
}

export function RevisionsTab({ projectId, cloudProjectId, canGo, onGo }: RevisionsTabProps) {
  const project = useProject();
  const { revisions, lifecycle } = project;
  const shares = useSyncExternalStore(revisionShareStates.subscribe, revisionShareStates.get, revisionShareStates.get);
  const [serverRows, setServerRows] = useState<Record<string, unknown>[]>([]);
  const [serverError, setServerError] = useState<string | null>(null);
  const [snapshotIds, setSnapshotIds] = useState<ReadonlySet<string>>(new Set());

  useEffect(() => {
    if (!cloudProjectId) return;
    let live = true;
    listCloudRevisions(cloudProjectId).then(
      (rows) => {
        if (!live) return;
        setServerRows(rows.map(revisionFromServer));
        setServerError(null);
        markRevisionsShared(rows.map((row) => row.revision_id));
      },
      (error: unknown) => live && setServerError(errorText(error, translate('Revisioni cloud non disponibili.'))),
    );
    return () => {
      live = false;
    };
  }, [cloudProjectId, revisions]);

  useEffect(() => {
    let live = true;
    revisionSnapshotIds(projectId).then(
      (ids) => live && setSnapshotIds(ids),
      () => live && setSnapshotIds(new Set()),
    );
    return () => {
      live = false;
    };
  }, [projectId, revisions]);

  const listed = useMemo(
    () => mergeRevisions(revisions as unknown as Record<string, unknown>[], cloudProjectId ? serverRows : [], shares, snapshotIds),
    [revisions, serverRows, shares, snapshotIds, cloudProjectId],
  );
  const next = nextRevisionNumber(listed.map((r) => r.revision));
  const [restoring, setRestoring] = useState<ListedRevision | null>(null);
  const [comparison, setComparison] = useState<{ title: string; diff: ProjectDiff } | null>(null);

  return (
    <div className="history-tab" data-role="revisions-tab">
      {serverError !== null && (
        <p className="history-warning" role="status">
          {translate('Revisioni del cloud non disponibili: {0} — sono mostrate solo quelle di questo dispositivo.', [serverError])}
        </p>
      )}
      {project.can('revision.create') ? (
        <NewRevision projectId={projectId} cloudProjectId={cloudProjectId} listed={listed} next={next} />
      ) : (
        <p className="history-muted">{translate('Il tuo ruolo consente di consultare e confrontare le revisioni, non di crearle.')}</p>
      )}
      <CompareBlock projectId={projectId} cloudProjectId={cloudProjectId} listed={listed} onCompared={setComparison} />
      {comparison && <RevisionDiffView title={comparison.title} diff={comparison.diff} canGo={canGo} onGo={onGo} />}
      <h3 className="history-subtitle">{translate('Revisioni ({0})', [listed.length])}</h3>
      {listed.length === 0 ? (
        <p className="history-empty">{translate('Nessuna revisione — crea la prima per fissare uno stato del progetto.')}</p>
      ) : (
        <ul className="history-list" data-role="revision-list">
          {listed.map((entry) => (
            <RevisionRow
              key={entry.revision.id}
              entry={entry}
              projectId={projectId}
              cloudProjectId={cloudProjectId}
              mayShare={project.can('revision.create')}
              mayRestore={project.can('revision.restore')}
              onRestore={() => setRestoring(entry)}
            />
          ))}
        </ul>
      )}
      {restoring && (
        <RestoreDialog
          entry={restoring}
          next={next}
          onClose={() => setRestoring(null)}
          onRestore={async () => {
            await restoreProjectRevision({
              projectId,
              cloudProjectId,
              target: restoring.revision,
              revisions: listed.map((r) => r.revision),
              lifecycleState: (lifecycle?.state as LifecycleState | undefined) ?? null,
              restoreRevisionAction: (record) => project.restoreRevision(record),
              canRestore: project.can('revision.restore'),
            });
            setRestoring(null);
            setComparison(null);
          }}
        />
      )}
    </div>
  );
}

function NewRevision({ projectId, cloudProjectId, listed, next }: { projectId: string; cloudProjectId: string | null; listed: ListedRevision[]; next: number }) {
  const project = useProject();
  const [name, setName] = useState('');
  const [note, setNote] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const state = project.lifecycle?.state as LifecycleState | undefined;
  const create = async () => {
    setBusy(true);
    setError(null);
    try {
      await createRevision({
        projectId,
        cloudProjectId,
        revisions: listed.map((r) => r.revision),
        lifecycleState: state ?? null,
        name,
        note,
        addRevision: (revision, seed) => project.addRevision(revision, seed),
        adoptRevisionNumbers: project.adoptRevisionNumbers,
      });
      setName('');
      setNote('');
    } catch (failure) {
      setError(errorText(failure, translate('Impossibile creare la revisione.')));
    } finally {
      setBusy(false);
    }
  };
  return (
    <section className="history-block" data-role="new-revision">
      <h3 className="history-subtitle">{translate('Nuova revisione')}</h3>
      <p className="history-muted">
        {translate('Istantanea immutabile dello stato attuale del progetto (fase: {0}). Non è un secondo progetto modificabile.', [state ? LIFECYCLE_LABELS[state] ?? state : '—'])}
      </p>
      <div className="history-form">
        <input className="input" aria-label={translate('Nome revisione')} placeholder={translate('Nome (es. Emissione per gara)')} maxLength={120} value={name} disabled={busy} onChange={(e) => setName(e.target.value)} />
        <input className="input" aria-label={translate('Nota revisione')} placeholder={translate('Nota (facoltativa)')} maxLength={1000} value={note} disabled={busy} onChange={(e) => setNote(e.target.value)} />
        <button type="button" className="button button--primary button--small" disabled={busy} onClick={() => void create()}>
          {translate('Crea R{0}', [next])}
        </button>
      </div>
      {error && (
        <p className="history-error" role="alert">
          {error}
        </p>
      )}
    </section>
  );
}

function CompareBlock({
  projectId,
  cloudProjectId,
  listed,
  onCompared,
}: {
  projectId: string;
  cloudProjectId: string | null;
  listed: ListedRevision[];
  onCompared: (comparison: { title: string; diff: ProjectDiff }) => void;
}) {
  const [a, setA] = useState('');
  const [b, setB] = useState(CURRENT);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const labelOf = (id: string) => {
    if (id === CURRENT) return translate('Stato attuale');
    const found = listed.find((r) => r.revision.id === id);
    return found ? revisionLabel(found.revision) : 'R?';
  };
  const snapshotOf = async (id: string) => {
    if (id === CURRENT) return currentRevisionSnapshot();
    const snapshot = await openRevisionSnapshot(projectId, id, cloudProjectId);
    if (!snapshot) throw new Error(cloudProjectId ? translate('Istantanea non disponibile (né qui né nel cloud).') : translate('Istantanea non disponibile su questo dispositivo.'));
    return snapshot;
  };
  const compare = async () => {
    setBusy(true);
    setError(null);
    try {
      const [before, after] = await Promise.all([snapshotOf(a), snapshotOf(b)]);
      onCompared({ title: `${labelOf(a)} → ${labelOf(b)}`, diff: diffProjectSnapshots(before, after) });
    } catch (failure) {
      setError(errorText(failure, translate('Confronto non riuscito.')));
    } finally {
      setBusy(false);
    }
  };
  const options = (
    <>
      <option value={CURRENT}>{translate('Stato attuale')}</option>
      {listed.map((r) => (
        <option key={r.revision.id} value={r.revision.id} disabled={!r.available}>
          {revisionLabel(r.revision)}
        </option>
      ))}
    </>
  );
  return (
    <section className="history-block" data-role="compare-revisions">
      <div className="history-form">
        <select className="input" aria-label={translate('Revisione A')} value={a} onChange={(e) => setA(e.target.value)}>
          <option value="">{translate('Revisione A…')}</option>
          {options}
        </select>
        <span aria-hidden>→</span>
        <select className="input" aria-label={translate('Revisione B')} value={b} onChange={(e) => setB(e.target.value)}>
          {options}
        </select>
        <button type="button" className="button button--secondary button--small" disabled={busy || !a || a === b} onClick={() => void compare()}>
          {translate('Confronta')}
        </button>
      </div>
      {error && (
        <p className="history-error" role="alert">
          {error}
        </p>
      )}
    </section>
  );
}

function RevisionRow({
  entry,
  projectId,
  cloudProjectId,
  mayShare,
  mayRestore,
  onRestore,
}: {
  entry: ListedRevision;
  projectId: string;
  cloudProjectId: string | null;
  mayShare: boolean;
  mayRestore: boolean;
  onRestore: () => void;
}) {
  const { revision } = entry;
  const kind = String(revision.kind ?? 'named');
  const kindLabel = REVISION_KINDS[kind as RevisionKind] ?? kind;
  const name = typeof revision.name === 'string' && revision.name !== '' ? revision.name : kindLabel;
  const devices = statOf(revision, 'devices');
  const cables = translatePlural(statOf(revision, 'connections'), '{n} cavo', '{n} cavi');
  const canShare = !!cloudProjectId && (entry.cloudState === 'local' || entry.cloudState === 'failed') && entry.snapshotHere && mayShare;
  return (
    <li className="history-row history-row--revision" data-role="revision-row" data-revision={revision.id}>
      <strong>R{String(revision.number ?? '?')}</strong>
      <span>
        {name}
        {kind !== 'named' ? ` (${kindLabel})` : ''}
      </span>
      {typeof revision.note === 'string' && revision.note !== '' && <span className="history-muted">{revision.note}</span>}
      <LifecycleBadge state={revision.lifecycleState as string | undefined} />
      <span className="history-row__time">{stamp(revision.createdAt)}</span>
      <span>{actorName(revision.createdBy)}</span>
      <span title={translate('Impronta contenuto {0}', [String(revision.contentHash ?? '')])}>{translate('{0} disp. · {1}', [devices, cables])}</span>
      {cloudProjectId ? (
        <span className={`history-chip history-chip--${entry.cloudState}`} title={entry.cloudMessage}>
          {CLOUD_STATE_LABELS[entry.cloudState]}
        </span>
      ) : (
        !entry.snapshotHere && <span className="history-muted">{translate('istantanea non su questo dispositivo')}</span>
      )}
      {canShare && (
        <button type="button" className="button button--link" onClick={() => void shareRevision({ projectId, cloudProjectId, revision })}>
          {translate('Condividi')}
        </button>
      )}
      {mayRestore && entry.available && (
        <button type="button" className="button button--secondary button--small" onClick={onRestore}>
          {translate('Ripristina…')}
        </button>
      )}
    </li>
  );
}

function RestoreDialog({ entry, next, onClose, onRestore }: { entry: ListedRevision; next: number; onClose: () => void; onRestore: () => Promise<void> }) {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const { revision } = entry;
  const label = revisionLabel(revision);
  const confirm = async () => {
    setBusy(true);
    setError(null);
    try {
      await onRestore();
    } catch (failure) {
      setError(errorText(failure, translate('Ripristino non riuscito.')));
      setBusy(false);
    }
  };
  return (
    <Dialog.Root open onOpenChange={(open) => !open && !busy && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content className="dialog dashboard-dialog" aria-describedby={undefined} data-role="restore-revision-dialog">
          <div className="dashboard-dialog__head">
            <Dialog.Title className="dashboard-dialog__title">{translate('Ripristina revisione')}</Dialog.Title>
          </div>
          <p>
            <strong>{translate('Ripristinare {0}?', [label])}</strong>
          </p>
          <p className="history-muted">
            {translate('Creata il {0} da {1} · {2}, {3}.', [
              stamp(revision.createdAt),
              actorName(revision.createdBy),
              translatePlural(statOf(revision, 'devices'), '{n} dispositivo', '{n} dispositivi'),
              translatePlural(statOf(revision, 'connections'), '{n} cavo', '{n} cavi'),
            ])}
          </p>
          <ul>
            <li>{translate('Lo stato attuale viene prima salvato come revisione automatica (R{0}, “Prima del ripristino”).', [next])}</li>
            <li>{translate('Il progetto torna ai dati della revisione con gli stessi identificativi; la revisione stessa non viene modificata.')}</li>
            <li>{translate('La fase del progetto, la cronologia e l’elenco revisioni restano invariati.')}</li>
            <li>{translate('La cronologia Annulla/Ripeti viene azzerata.')}</li>
          </ul>
          {error && (
            <p className="history-error" role="alert">
              {error}
            </p>
          )}
          <div className="lifecycle-dialog__actions">
            <button type="button" className="button button--secondary" disabled={busy} onClick={onClose}>
              {translate('Annulla')}
            </button>
            <button type="button" className="button button--danger" disabled={busy} onClick={() => void confirm()}>
              {translate('Ripristina R{0}', [String(revision.number ?? '?')])}
            </button>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
