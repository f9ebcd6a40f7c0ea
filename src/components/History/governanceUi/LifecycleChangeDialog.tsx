// Moves the project to another phase: optionally a revision of the present first, then the
// server's record for a cloud project, and only then the local phase. A failure leaves the phase.
import * as Dialog from '@radix-ui/react-dialog';
import { useMemo, useState } from 'react';
import { translate } from '../../../i18n';
import { isLifecycleState, LIFECYCLE_LABELS, LIFECYCLE_STATES } from '../../../project/neighbours';
import type { LifecycleState } from '../../../project/records';
import { useProject } from '../../../project/store';
import { transitionProjectLifecycle } from '../../../storage/cloud/governance';
import { formatDateTime } from '../../../utils/dates';
import { getCurrentActor, newAuditSeed } from '../actors';
import { lifecycleTransition, NOTE_LIMIT, normalizeLifecycleNote } from '../lifecycle';
import { createRevision } from '../revisions';
import { LifecycleBadge } from './LifecycleBadge';
import '../../Dashboard/dashboardDialog.css';

/** The phase after the current one; from the last phase, the first other one. */
export function defaultTarget(current: LifecycleState): LifecycleState {
  const index = LIFECYCLE_STATES.indexOf(current);
  return index >= 0 && index < LIFECYCLE_STATES.length - 1 ? LIFECYCLE_STATES[index + 1] : LIFECYCLE_STATES.find((s) => s !== current)!;
}

export interface LifecycleChangeDialogProps {
  projectId: string;
  cloudProjectId: string | null;
  onClose: () => void;
}

export function LifecycleChangeDialog({ projectId, cloudProjectId, onClose }: LifecycleChangeDialogProps) {
  const project = useProject();
  const current: LifecycleState = isLifecycleState(project.lifecycle?.state) ? project.lifecycle.state : 'draft';
  const [target, setTarget] = useState<LifecycleState>(() => defaultTarget(current));
  const [note, setNote] = useState('');
  const mayCreateRevision = project.can('revision.create');
  const [withRevision, setWithRevision] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const openedAt = useMemo(() => Date.now(), []);
  const actor = useMemo(() => getCurrentActor(), []);
  const direction = lifecycleTransition(current, target);

  const confirm = async () => {
    setBusy(true);
    setError(null);
    try {
      if (withRevision && mayCreateRevision) {
        await createRevision({
          projectId,
          cloudProjectId,
          revisions: project.revisions,
          lifecycleState: current,
          kind: 'lifecycle',
          name: translate('Fine {0}', [LIFECYCLE_LABELS[current]]),
          note: translate('Prima del passaggio a {0}', [LIFECYCLE_LABELS[target]]),
          addRevision: (revision, seed) => project.addRevision(revision, seed),
          adoptRevisionNumbers: project.adoptRevisionNumbers,
        });
      }
      const seed = newAuditSeed();
      if (cloudProjectId) await transitionProjectLifecycle(cloudProjectId, target, normalizeLifecycleNote(note), `evt-${seed}`);
      project.setLifecycle(target, note, seed);
      onClose();
    } catch (failure) {
      setError(failure instanceof Error && failure.message ? failure.message : translate('Operazione non riuscita.'));
      setBusy(false);
    }
  };

  return (
    <Dialog.Root open onOpenChange={(open) => !open && !busy && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content className="dialog dashboard-dialog lifecycle-dialog" aria-describedby={undefined} data-role="lifecycle-change-dialog">
          <div className="dashboard-dialog__head">
            <Dialog.Title className="dashboard-dialog__title">{translate('Cambia fase del progetto')}</Dialog.Title>
          </div>
          <div className="lifecycle-dialog__route">
            <LifecycleBadge state={current} />
            <span aria-hidden>→</span>
            <label className="field">
              <span className="field__label">{translate('Fase di destinazione')}</span>
              <select className="field__input" value={target} disabled={busy} onChange={(e) => setTarget(e.target.value as LifecycleState)}>
                {LIFECYCLE_STATES.filter((s) => s !== current).map((s) => (
                  <option key={s} value={s}>
                    {LIFECYCLE_LABELS[s]}
                  </option>
                ))}
              </select>
            </label>
          </div>
          {direction === 'backward' && (
            <p className="lifecycle-dialog__notice" role="note">
              {translate('Riapertura di una fase precedente. La cronologia e le revisioni successive restano intatte; indica il motivo (consigliato).')}
            </p>
          )}
          {direction === 'skip' && (
            <p className="lifecycle-dialog__notice" role="note">
              {translate('Salta una o più fasi intermedie.')}
            </p>
          )}
          <dl className="lifecycle-dialog__facts">
            <dt>{translate('Eseguito da')}</dt>
            <dd data-role="lifecycle-actor">{actor.name}</dd>
            <dt>{translate('Data')}</dt>
            <dd>{translate('{0} (registrata alla conferma)', [formatDateTime(openedAt)])}</dd>
          </dl>
          <label className="field">
            <span className="field__label">
              {translate('Nota')} {direction === 'backward' ? translate('(motivo consigliato)') : '(facoltativa)'}
            </span>
            <textarea className="field__input" value={note} maxLength={NOTE_LIMIT} disabled={busy} onChange={(e) => setNote(e.target.value)} />
          </label>
          {mayCreateRevision && (
            <label className="lifecycle-dialog__option">
              <input type="checkbox" checked={withRevision} disabled={busy} onChange={(e) => setWithRevision(e.target.checked)} />{' '}
              {translate('Crea una revisione dello stato attuale prima del cambio')}
            </label>
          )}
          {error && (
            <p className="lifecycle-dialog__error" role="alert">
              {error}
            </p>
          )}
          <div className="lifecycle-dialog__actions">
            <button type="button" className="button button--secondary" disabled={busy} onClick={onClose}>
              {translate('Annulla')}
            </button>
            <button type="button" className="button button--primary" disabled={busy} onClick={() => void confirm()}>
              {translate('Conferma: {0}', [LIFECYCLE_LABELS[target]])}
            </button>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
