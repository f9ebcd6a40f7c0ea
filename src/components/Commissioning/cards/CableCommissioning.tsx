// The cable card: its five work stages, one button for the next step, the Cable Schedule statuses
// by hand, the verification and the notes. Verification never passes a failed or missing test or
// an open blocking issue.
import { useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { INSTALL_STATUS_OPTIONS, LABEL_STATUS_OPTIONS, TERMINATION_STATUS_OPTIONS, VERIFIED_STATUS } from '../../../project/cables/statuses';
import type { Connection } from '../../../project/records';
import { useProject } from '../../../project/store';
import { MIXED_STATUS } from '../../../project/cables/segments';
import { FieldButton, FieldCard, FieldSelect, FieldTextField, stampText, StatusChip, useCurrentActor } from '../../Field/kit';
import { cableVerifyBlockers } from '../blockers';
import { cableCommissioningState } from '../cableState';
import { CABLE_WORK_STAGES, COMMISSIONING_STATE_LABELS, findOption, type CableWorkStage } from '../options';
import type { Blocker, ObjectRef } from '../types';
import { BlockersList } from './BlockersList';
import '../view/commissioning.css';

const FIELD_STEPS: Partial<Record<CableWorkStage, { label: () => string; patch: Record<string, string> }>> = {
  installed: { label: () => translate('Segna posato'), patch: { installStatus: 'posato' } },
  terminated: { label: () => translate('Segna terminato'), patch: { terminationStatus: 'terminato' } },
  labelled: { label: () => translate('Segna etichettato'), patch: { labelStatus: 'etichettato' } },
};

export function CableStateChip({ connection }: { connection: Connection }) {
  const option = findOption(COMMISSIONING_STATE_LABELS, cableCommissioningState(connection).state);
  return <StatusChip tone={option.tone} label={option.label} />;
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

export function CableCommissioning({ connection, onRecordTest, onOpenRef }: { connection: Connection; onRecordTest: () => void; onOpenRef: (ref: ObjectRef) => void }) {
  const project = useProject();
  const actor = useCurrentActor();
  const [refused, setRefused] = useState<Blocker[] | null>(null);
  const state = cableCommissioningState(connection);
  const reached = CABLE_WORK_STAGES.filter((s) => state.stages[s.key]).length;
  const next = state.missing[0] ?? null;
  const verifyBlockers = next === 'verified' && project.canEdit ? (refused ?? cableVerifyBlockers(project as never, connection.id)) : [];
  const setFields = (patch: Record<string, unknown>) => project.setConnectionFields(connection.id, patch);
  const verified = connection.verifyStatus === VERIFIED_STATUS;

  const verify = () => {
    const result = project.verifyCable(connection.id, actor);
    setRefused(result.ok ? null : ((result.blockers as Blocker[] | undefined) ?? []));
  };

  let nextButton = null;
  if (project.canEdit && next !== null) {
    const step = FIELD_STEPS[next];
    if (step) nextButton = <FieldButton tone="primary" onClick={() => setFields(step.patch)}>{step.label()}</FieldButton>;
    else if (next === 'tested') nextButton = <FieldButton tone="primary" onClick={onRecordTest}>{translate('Registra test')}</FieldButton>;
    else
      nextButton = (
        <FieldButton tone="ok" disabled={verifyBlockers.length > 0} onClick={verify}>
          {translate('Segna verificato')}
        </FieldButton>
      );
  }

  return (
    <FieldCard className="cable-commissioning">
      <div className="commissioning-card__head" data-role="cable-commissioning">
        <CableStateChip connection={connection} />
        <span>{translatePlural(CABLE_WORK_STAGES.length, '{0}/{n} fase', '{0}/{n} fasi', [reached])}</span>
      </div>
      <div className="commissioning-card__stages" data-role="cable-stages">
        {CABLE_WORK_STAGES.map((s) => (
          <span key={s.key} className={state.stages[s.key] ? 'commissioning-stage commissioning-stage--done' : 'commissioning-stage'}>
            {state.stages[s.key] ? `✓ ${s.label}` : s.label}
          </span>
        ))}
      </div>
      {nextButton && (
        <div className="commissioning-card__action" data-role="cable-next-step">
          {nextButton}
          <BlockersList blockers={verifyBlockers} onOpenRef={onOpenRef} />
        </div>
      )}
      <FieldSelect label={translate('Stato posa')} value={text(connection.installStatus)} options={INSTALL_STATUS_OPTIONS} disabled={!project.canEdit} onChange={(v) => setFields({ installStatus: v })} />
      <FieldSelect label={translate('Terminazione')} value={text(connection.terminationStatus)} options={TERMINATION_STATUS_OPTIONS} disabled={!project.canEdit} onChange={(v) => setFields({ terminationStatus: v })} />
      <FieldSelect label={translate('Etichettatura')} value={text(connection.labelStatus)} options={LABEL_STATUS_OPTIONS} disabled={!project.canEdit} onChange={(v) => setFields({ labelStatus: v })} />
      {state.install === MIXED_STATUS && (
        <p className="commissioning-note" data-role="mixed-laying">
          {translate('Posa mista: tratti o diramazioni hanno stati diversi (dettaglio in Cable Schedule).')}
        </p>
      )}
      <div className="field-text" data-role="cable-verification">
        <span className="field__label">{translate('Verifica')}</span>
        {verified ? (
          <div className="commissioning-card__head">
            <StatusChip tone="ok" label={translate('Verificato')} />
            <span className="commissioning-card__stamp">{stampText(connection.verifiedAt, connection.verifiedBy)}</span>
            {project.canEdit && <FieldButton onClick={() => setFields({ verifyStatus: '' })}>{translate('Annulla verifica')}</FieldButton>}
          </div>
        ) : (
          <StatusChip tone="none" label={translate('Non verificato')} />
        )}
      </div>
      <FieldTextField label={translate('Note')} value={text(connection.notes)} multiline disabled={!project.canEdit} onChange={(v) => setFields({ notes: v })} />
      {!project.canEdit && (
        <p className="commissioning-note">{project.canPropose ? translate('Per proporre un cambio di stato usa Cable Schedule.') : translate('Progetto in sola lettura.')}</p>
      )}
    </FieldCard>
  );
}
