// The project's stage with the way to change it, the stage warning, its latest revision and its
// last recorded change. The access panel belongs to the sharing view, which mounts it here.
import { translate, translatePlural } from '../../i18n';
import { LIFECYCLE_LABELS, revisionLabel } from '../../project/neighbours';
import type { AuditEvent, Issue, Revision } from '../../project/records';
import { useProject } from '../../project/store';
import { formatDateTime } from '../../utils/dates';
import { useSyncStatus } from '../../storage/cloud';
import { LifecyclePanel } from '../History/governanceUi';
import { CollaboratorsPanel } from '../History/CollaboratorsPanel';

const OPEN_ISSUE_STATUSES = new Set(['open', 'in_progress', 'blocked']);
const stamp = (iso: unknown): string => {
  const ms = typeof iso === 'string' ? Date.parse(iso) : NaN;
  return Number.isFinite(ms) ? formatDateTime(ms) : '';
};
const actorName = (actor: unknown): string => {
  const name = actor && typeof actor === 'object' ? (actor as { name?: unknown }).name : null;
  return typeof name === 'string' ? name : '';
};

export function latestRevision(revisions: ReadonlyArray<Revision>): Revision | null {
  let best: Revision | null = null;
  for (const r of revisions) if (r && typeof r.number === 'number' && (!best || r.number > (best.number as number))) best = r;
  return best;
}

export function GovernanceSummary({ projectId, onChangeView }: { projectId: string; onChangeView: (view: string) => void }) {
  const { lifecycle, issues, revisions, auditEvents } = useProject();
  const { cloudProjectId } = useSyncStatus();
  const stage = lifecycle?.state;
  const openIssues = (issues as ReadonlyArray<Issue & { status?: unknown }>).filter((i) => i && OPEN_ISSUE_STATUSES.has(String(i.status))).length;
  const revision = latestRevision(revisions ?? []);
  const last: AuditEvent | undefined = auditEvents?.[auditEvents.length - 1];
  return (
    <section className="overview-governance" data-role="governance-summary">
      <LifecyclePanel projectId={projectId} cloudProjectId={cloudProjectId} compact />
      {(stage === 'commissioning' || stage === 'as_built') && openIssues > 0 && (
        <p className="overview-governance__warn" role="status">
          {translatePlural(openIssues, 'Fase {0} con {n} segnalazione ancora aperta.', 'Fase {0} con {n} segnalazioni ancora aperte.', [LIFECYCLE_LABELS[stage]])}
        </p>
      )}
      <p data-role="latest-revision">
        {translate('Ultima revisione:')} {revision ? `${revisionLabel(revision)} · ${stamp(revision.createdAt)}` : translate('nessuna')}
      </p>
      <p data-role="latest-change">
        {translate('Ultima modifica registrata:')}{' '}
        {last ? [String(last.summary ?? ''), actorName(last.actor), stamp(last.lastAt ?? last.at)].join(' · ') : translate('nessuna')}
      </p>
      <button type="button" className="button button--link" onClick={() => onChangeView('history')}>
        {translate('Apri Cronologia →')}
      </button>
      <div className="overview-governance__access">
        <h3 className="overview-governance__heading">{translate('Accesso')}</h3>
        <CollaboratorsPanel projectId={projectId} />
      </div>
    </section>
  );
}
