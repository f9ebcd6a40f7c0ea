// The device card: its state, one choice per step, the overall status by hand, and the button that
// marks it commissioned, never past a failed check, a failed cable or an open blocking issue.
import { useState } from 'react';
import { translate } from '../../../i18n';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';
import { cablesOfDevice, issuesOfObject } from '../../Field/objectIndex';
import { FieldButton, FieldCard, FieldSelect, SegmentedControl, stampText, StatusChip, useCurrentActor } from '../../Field/kit';
import { deviceCommissionBlockers } from '../blockers';
import { deviceCommissioningState } from '../deviceState';
import { COMMISSIONING_STATE_LABELS, COMMISSIONING_STATUS_OPTIONS, DEVICE_COMMISSIONING_STEPS, findOption, STEP_STATUS_OPTIONS } from '../options';
import { objectKey, type Blocker, type ObjectRef } from '../types';
import { BlockersList } from './BlockersList';
import '../view/commissioning.css';

export function DeviceCommissioning({ device, onOpenRef }: { device: Device; onOpenRef: (ref: ObjectRef) => void }) {
  const project = useProject();
  const actor = useCurrentActor();
  const [refused, setRefused] = useState<Blocker[] | null>(null);
  const state = deviceCommissioningState(device);
  const chip = findOption(COMMISSIONING_STATE_LABELS, state.state);
  const record = (device.commissioning ?? null) as { updatedAt?: unknown; updatedBy?: unknown } | null;
  const stamp = stampText(record?.updatedAt, record?.updatedBy);
  // The device's own cables and issues are all its blockers can come from.
  const current =
    project.canEdit && state.state !== 'complete'
      ? deviceCommissionBlockers(
          { devices: [device], connections: cablesOfDevice(project.connections, device.id), issues: issuesOfObject(project.issues ?? [], objectKey({ type: 'device', id: device.id })) as never },
          device.id,
        )
      : [];
  const blockers = refused ?? current;

  const commission = () => {
    const result = project.commissionDevice(device.id, actor);
    setRefused(result.ok ? null : ((result.blockers as Blocker[] | undefined) ?? []));
  };

  return (
    <FieldCard className="device-commissioning">
      <div className="commissioning-card__head" data-role="device-commissioning">
        <StatusChip tone={chip.tone} label={chip.label} />
        {stamp && <span className="commissioning-card__stamp">{stamp}</span>}
      </div>
      {DEVICE_COMMISSIONING_STEPS.map((step) => (
        <div key={step.key} className="field-text">
          <span className="field__label">{step.label}</span>
          <SegmentedControl
            label={step.label}
            options={STEP_STATUS_OPTIONS[step.key]}
            value={state.stages[step.key]}
            disabled={!project.canEdit}
            onChange={(value) => {
              setRefused(null);
              project.setDeviceCommissioning(device.id, { [step.key]: value }, actor);
            }}
          />
        </div>
      ))}
      <FieldSelect
        label={translate('Stato commissioning complessivo')}
        value={state.overall}
        options={COMMISSIONING_STATUS_OPTIONS}
        disabled={!project.canEdit}
        onChange={(value) => project.setDeviceStyle(device.id, { commissioningStatus: value })}
      />
      {project.canEdit ? (
        state.state !== 'complete' && (
          <div className="commissioning-card__action">
            <FieldButton tone="ok" disabled={blockers.length > 0} onClick={commission}>
              {translate('✓ Segna commissionato')}
            </FieldButton>
            <p className="commissioning-note">
              {translate('Completa le fasi non impostate (le “Non applicabile” restano tali), verifica PASS e stato Superato. Non modifica cavi né test.')}
            </p>
            <BlockersList blockers={blockers} onOpenRef={onOpenRef} />
          </div>
        )
      ) : (
        <p className="commissioning-note">{translate('Progetto in sola lettura.')}</p>
      )}
    </FieldCard>
  );
}
