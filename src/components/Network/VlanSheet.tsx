// The editor of one VLAN. VLANs live in the project's VLAN store, shared with I/O Mapping: their
// changes are not undoable, so the deletion says so.
import { useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import { removeVlan, upsertVlan } from '../../project/catalogue/stores';
import { isValidVlanId } from '../../project/network/ipv4';
import { vlanUsage } from '../../project/network/networkModel';
import { useProject } from '../../project/store';
import { useConfirm } from '../confirm/ConfirmProvider';
import { BottomSheet, FieldTextField } from '../Field/kit';
import type { NetworkView } from './networkView';
import { vlanLabel } from './scheduleRows';
import { SheetFooter } from './SheetFooter';

export function VlanSheet({ vlanId, view, onClose }: { vlanId: string; view: NetworkView; onClose: () => void }) {
  const project = useProject();
  const confirm = useConfirm();
  const vlan = view.vlans.find((v) => v.id === vlanId);
  const [numberText, setNumberText] = useState(vlan ? String(vlan.number) : '');
  if (!vlan) return null;
  const readOnly = !project.canEdit;
  const numberValid = isValidVlanId(Number(numberText)) && numberText.trim() !== '';

  const remove = async () => {
    const usage = vlanUsage(vlan.id, view);
    const question = translate('Eliminare {0}? Verrà tolta da {1}, {2} e {3}. La definizione VLAN non si può ripristinare con Annulla.', [
      vlanLabel(vlan),
      translatePlural(usage.subnets.length, '{n} subnet', '{n} subnet'),
      translatePlural(usage.interfaces.length, '{n} interfaccia', '{n} interfacce'),
      translatePlural(usage.switchPorts.length, '{n} porta switch', '{n} porte switch'),
    ]);
    if ((await confirm(question, { confirmLabel: translate('Elimina') })) === true) {
      project.unassignVlan(vlan.id);
      removeVlan(vlan.id);
      onClose();
    }
  };

  return (
    <BottomSheet
      title={vlanLabel(vlan)}
      onClose={onClose}
      footer={<SheetFooter onDone={onClose} onDelete={readOnly ? undefined : () => void remove()} />}
    >
      <div data-role="vlan-sheet">
        <FieldTextField
          label={translate('VLAN ID (1–4094)')}
          value={numberText}
          disabled={readOnly}
          inputMode="numeric"
          error={numberValid ? null : translate('ID non valido: 1–4094')}
          onChange={(text) => {
            setNumberText(text);
            const n = Number(text);
            if (text.trim() !== '' && isValidVlanId(n)) upsertVlan(vlan.id, { number: n });
          }}
        />
        <FieldTextField label={translate('Nome')} value={vlan.name} disabled={readOnly} onChange={(name) => upsertVlan(vlan.id, { name })} />
        <FieldTextField
          label={translate('Descrizione / scopo')}
          placeholder={translate('es. Audio Dante primario')}
          value={vlan.description ?? ''}
          disabled={readOnly}
          onChange={(description) => upsertVlan(vlan.id, { description })}
        />
        <FieldTextField label={translate('Note')} multiline value={vlan.notes ?? ''} disabled={readOnly} onChange={(notes) => upsertVlan(vlan.id, { notes })} />
        <p className="network-note">{translate('Le VLAN sono le stesse di I/O Mapping (colore usato sui pannelli switch).')}</p>
      </div>
    </BottomSheet>
  );
}
