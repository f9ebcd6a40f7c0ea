// The project's phase with who set it, when and why, and the way to change it for those who may.
// The history page shows it whole; the overview shows it compact, without the stepper.
import { useState } from 'react';
import { translate } from '../../../i18n';
import { useProject } from '../../../project/store';
import { formatDateTime } from '../../../utils/dates';
import { LifecycleBadge } from './LifecycleBadge';
import { LifecycleChangeDialog } from './LifecycleChangeDialog';
import { LifecycleStepper } from './LifecycleStepper';

const actorNameOf = (actor: unknown): string => {
  const name = actor && typeof actor === 'object' ? (actor as { name?: unknown }).name : null;
  return typeof name === 'string' && name !== '' ? name : '—';
};

export function lifecycleLine(lifecycle: { since?: string | null; by?: unknown; note?: string | null; migrated?: boolean } | null | undefined): string {
  if (lifecycle?.migrated) {
    return translate('Fase assegnata automaticamente all’apertura (progetto precedente alla gestione del ciclo di vita) — nessuna data di transizione registrata.');
  }
  const since = lifecycle?.since ? Date.parse(lifecycle.since) : NaN;
  if (Number.isFinite(since)) {
    const note = lifecycle?.note ? ` · “${lifecycle.note}”` : '';
    return translate('Dal {0} · {1}{2}', [formatDateTime(since), actorNameOf(lifecycle?.by), note]);
  }
  return translate('Fase iniziale del progetto.');
}

export function LifecyclePanel({ projectId, cloudProjectId, compact = false }: { projectId: string; cloudProjectId: string | null; compact?: boolean }) {
  const project = useProject();
  const { lifecycle } = project;
  const [changing, setChanging] = useState(false);
  return (
    <section className={`lifecycle-panel${compact ? ' lifecycle-panel--compact' : ''}`} data-role="lifecycle-panel">
      <div className="lifecycle-panel__head">
        <span className="lifecycle-panel__title">{translate('Fase del progetto')}</span>
        <LifecycleBadge state={lifecycle?.state} />
        {project.can('lifecycle.change') ? (
          <button type="button" className="button button--small button--secondary" onClick={() => setChanging(true)}>
            {translate('Cambia fase…')}
          </button>
        ) : (
          <span className="lifecycle-panel__hint">{translate('Solo proprietario o amministratore possono cambiare fase')}</span>
        )}
      </div>
      {!compact && <LifecycleStepper state={lifecycle?.state} />}
      <p className="lifecycle-panel__line" data-role="lifecycle-line">
        {lifecycleLine(lifecycle)}
      </p>
      {changing && <LifecycleChangeDialog projectId={projectId} cloudProjectId={cloudProjectId} onClose={() => setChanging(false)} />}
    </section>
  );
}
