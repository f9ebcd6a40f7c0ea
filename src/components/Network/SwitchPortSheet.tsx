// The documented configuration of one switch port; each change is one undoable edit.
import { translate } from '../../i18n';
import { SWITCH_PORT_MODE_OPTIONS } from '../../project/network/vocabulary';
import { portKey } from '../../project/portUse';
import type { SwitchPort } from '../../project/records';
import { useProject } from '../../project/store';
import { BottomSheet, FieldTextField, SegmentedControl } from '../Field/kit';
import { useGoTo } from '../GoTo/GoToProvider';
import type { NetworkView } from './networkView';
import { vlanLabel } from './scheduleRows';
import { SelectField } from './SelectField';
import { poweredWatts, switchPortLines } from './switchPorts';
import { SheetFooter } from './SheetFooter';

export function SwitchPortSheet({ switchId, portId, view, onClose }: { switchId: string; portId: string; view: NetworkView; onClose: () => void }) {
  const project = useProject();
  const goTo = useGoTo();
  const { model, poe } = view;
  const line = switchPortLines(model, poe, switchId).find((l) => l.portId === portId);
  if (!line) return null;
  const readOnly = !project.canEdit;
  const record = model.switchPortByKey.get(portKey(switchId, portId));
  const mode = record?.mode ?? '';
  const set = (patch: Partial<SwitchPort>) => project.setSwitchPort(switchId, portId, patch);
  const vlans = [...view.vlans].sort((a, b) => a.number - b.number);
  const port = (model.portsByDevice.get(switchId) ?? []).find((p) => p.id === portId);
  const switchLabel = model.devicesById.get(switchId)?.label ?? '';
  const tagged = record?.taggedVlanIds ?? [];

  return (
    <BottomSheet
      title={translate('{0} · porta {1}', [switchLabel, line.label])}
      onClose={onClose}
      footer={<SheetFooter onDone={onClose} />}
    >
      <div data-role="switch-port-sheet">
        <ul className="network-uses">
          {line.uses.flatMap((use) =>
            use.remotes.map((remote, i) => {
              const remoteDevice = model.devicesById.get(remote.deviceId);
              const remotePort = (model.portsByDevice.get(remote.deviceId) ?? []).find((p) => p.id === remote.portId);
              const watts = poweredWatts(poe, switchId, remote.deviceId);
              return (
                <li key={`${use.connection.id}-${i}`}>
                  {use.connection.code || translate('(senza codice)')}{' '}
                  {remoteDevice ? (
                    <button type="button" className="button button--link button--small" onClick={() => goTo?.reveal({ type: 'device', id: remote.deviceId }, 'field')}>
                      {remoteDevice.label}
                    </button>
                  ) : (
                    translate('(dispositivo eliminato)')
                  )}{' '}
                  {remotePort?.label || remote.portId}
                  {remote.branch && ` ${translate('(diramazione)')}`}
                  {watts !== null && ` ${translate('· PoE {0} W', [watts])}`}
                </li>
              );
            }),
          )}
        </ul>
        {line.uses.length > 1 && <p className="network-note network-note--warn">{translate('Porta usata da più cavi.')}</p>}
        {port?.poeClass && <p className="network-note">{translate('Classe PoE porta: {0}', [port.poeClass])}</p>}
        {line.uses.length === 0 && <p className="network-note">{translate('Porta libera.')}</p>}
        <div className="field-text">
          <span className="field__label">{translate('Modalità')}</span>
          <SegmentedControl label={translate('Modalità')} options={SWITCH_PORT_MODE_OPTIONS} value={mode} disabled={readOnly} onChange={(next) => set({ mode: next })} />
        </div>
        {(mode === 'access' || mode === 'trunk') && (
          <SelectField
            label={mode === 'access' ? translate('VLAN access (untagged)') : translate('VLAN nativa (untagged / PVID)')}
            value={record?.untaggedVlanId ?? ''}
            disabled={readOnly}
            onChange={(untaggedVlanId) => set({ untaggedVlanId: untaggedVlanId || null })}
          >
            <option value="">{translate('Nessuna')}</option>
            {vlans.map((v) => (
              <option key={v.id} value={v.id}>
                {vlanLabel(v)}
              </option>
            ))}
          </SelectField>
        )}
        {mode === 'trunk' && (
          <fieldset className="network-tagged">
            <legend className="field__label">{translate('VLAN tagged')}</legend>
            {vlans.length === 0 && <p className="network-empty">{translate('Nessuna VLAN definita.')}</p>}
            {vlans.map((v) => (
              <label key={v.id} className="network-check">
                <input
                  type="checkbox"
                  checked={tagged.includes(v.id)}
                  disabled={readOnly}
                  onChange={(e) => set({ taggedVlanIds: e.target.checked ? [...tagged, v.id] : tagged.filter((id) => id !== v.id) })}
                />
                {vlanLabel(v)}
              </label>
            ))}
          </fieldset>
        )}
        <FieldTextField label={translate('Note')} multiline value={record?.notes ?? ''} disabled={readOnly} onChange={(notes) => set({ notes })} />
        <p className="network-note">{translate('Configurazione documentale e neutrale rispetto al produttore: Quorl non configura lo switch.')}</p>
      </div>
    </BottomSheet>
  );
}
