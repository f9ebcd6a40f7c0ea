// The VLAN catalogue as the I/O Mapping view edits it: colour, name and number of each VLAN, a
// delete that first unlinks what uses the VLAN, and a row that adds one.
import { useState } from 'react';
import { translate } from '../../i18n';
import { removeVlan, upsertVlan, useVlans } from '../../project/catalogue/stores';
import { vlanUsage } from '../../project/network/networkModel';
import { useProject } from '../../project/store';
import { useConfirm } from '../confirm/ConfirmProvider';
import { canAddVlan, newVlanRecord, proposedVlanColor, vlanDeleteQuestion } from './vlanRules';

export function VlanTypesPanel({ canEdit }: { canEdit: boolean }) {
  const vlans = useVlans();
  const project = useProject();
  const confirm = useConfirm();
  const [number, setNumber] = useState('');
  const [name, setName] = useState('');
  const [color, setColor] = useState<string | null>(null);
  const nextColor = color ?? proposedVlanColor(vlans.length);

  const add = () => {
    const vlan = newVlanRecord(vlans, { number, name, color: nextColor });
    if (!canEdit || !vlan) return;
    upsertVlan(vlan.id, vlan);
    setNumber('');
    setName('');
    setColor(null);
  };

  const remove = async (id: string) => {
    const vlan = vlans.find((v) => v.id === id);
    if (!vlan || !canEdit) return;
    const usage = vlanUsage(id, project);
    const question = vlanDeleteQuestion(vlan, { subnets: usage.subnets.length, interfaces: usage.interfaces.length, switchPorts: usage.switchPorts.length });
    if (question) {
      if ((await confirm(question, { confirmLabel: translate('Elimina') })) !== true) return;
      project.unassignVlan(id);
    }
    removeVlan(id);
  };

  return (
    <div className="front-panel-vlans" data-role="vlan-types">
      <p className="front-panel-muted">{translate('Definisci qui le VLAN selezionabili sulle porte degli switch nella vista VLAN.')}</p>
      {vlans.map((vlan) => (
        <div key={vlan.id} className="front-panel-vlans__row" data-role="vlan-row" data-vlan-id={vlan.id}>
          <input type="color" value={vlan.color} disabled={!canEdit} onChange={(e) => upsertVlan(vlan.id, { color: e.target.value })} aria-label={translate('Colore')} />
          <input className="field__input" value={vlan.name} disabled={!canEdit} title={translate('Nome VLAN')} aria-label={translate('Nome VLAN')} onChange={(e) => upsertVlan(vlan.id, { name: e.target.value })} />
          <input
            className="field__input front-panel-vlans__number"
            type="number"
            min={0}
            value={vlan.number}
            disabled={!canEdit}
            title={translate('Numero VLAN')}
            aria-label={translate('Numero VLAN')}
            onChange={(e) => {
              const n = Number(e.target.value);
              if (e.target.value !== '' && Number.isInteger(n) && n >= 0) upsertVlan(vlan.id, { number: n });
            }}
          />
          {canEdit && (
            <button type="button" className="button button--small button--quiet" title={translate('Elimina VLAN')} aria-label={translate('Elimina VLAN')} onClick={() => void remove(vlan.id)}>
              ✕
            </button>
          )}
        </div>
      ))}
      {canEdit && (
        <div className="front-panel-vlans__row" data-role="vlan-add">
          <input type="color" value={nextColor} onChange={(e) => setColor(e.target.value)} aria-label={translate('Colore')} />
          <input className="field__input front-panel-vlans__number" type="number" min={0} placeholder={translate('ID')} aria-label={translate('ID')} value={number} onChange={(e) => setNumber(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && add()} />
          <input
            className="field__input"
            placeholder={translate('Nome nuova VLAN (es. Voce, Ospiti...)')}
            aria-label={translate('Nome nuova VLAN (es. Voce, Ospiti...)')}
            value={name}
            onChange={(e) => setName(e.target.value)}
            onKeyDown={(e) => e.key === 'Enter' && add()}
          />
          <button type="button" className="button button--small" disabled={!canAddVlan({ number, name })} onClick={add}>
            {translate('+ Aggiungi')}
          </button>
        </div>
      )}
    </div>
  );
}
