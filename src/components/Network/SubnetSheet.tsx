// The editor of one subnet; its deletion leaves the interfaces' addresses in place.
import { translate, translatePlural } from '../../i18n';
import { formatIpv4, parseCidr } from '../../project/network/ipv4';
import { SUBNET_PURPOSE_OPTIONS } from '../../project/network/vocabulary';
import type { Subnet } from '../../project/records';
import { useProject } from '../../project/store';
import { useConfirm } from '../confirm/ConfirmProvider';
import { BottomSheet, FieldTextField } from '../Field/kit';
import { DnsField } from './InterfaceSheet';
import type { NetworkView } from './networkView';
import { vlanLabel } from './scheduleRows';
import { SelectField } from './SelectField';
import { SheetFooter } from './SheetFooter';

export function SubnetSheet({ subnetId, view, onClose }: { subnetId: string; view: NetworkView; onClose: () => void }) {
  const project = useProject();
  const confirm = useConfirm();
  const subnet = view.subnets.find((s) => s.id === subnetId);
  if (!subnet) return null;
  const readOnly = !project.canEdit;
  const update = (patch: Partial<Subnet>) => project.updateSubnet(subnet.id, patch);
  const cidr = parseCidr(subnet.cidr);
  const cidrError = !subnet.cidr ? null : !cidr ? translate('CIDR non valido (es. 192.168.10.0/24)') : cidr.hostBitsSet ? translate('Non è l\'indirizzo di rete: {0}', [cidr.text]) : null;
  const vlans = [...view.vlans].sort((a, b) => a.number - b.number);
  const members = view.networkInterfaces.filter((i) => i.subnetId === subnet.id).length;

  const remove = async () => {
    const question = translatePlural(
      members,
      'Eliminare la subnet "{0}"? {n} interfaccia resterà senza subnet (l’indirizzo resta). Puoi annullare con Ctrl+Z.',
      'Eliminare la subnet "{0}"? {n} interfacce resteranno senza subnet (gli indirizzi restano). Puoi annullare con Ctrl+Z.',
      [subnet.name || subnet.cidr],
    );
    if ((await confirm(question, { confirmLabel: translate('Elimina') })) === true) {
      project.removeSubnet(subnet.id);
      onClose();
    }
  };

  return (
    <BottomSheet
      title={subnet.name || subnet.cidr || translate('Subnet')}
      onClose={onClose}
      footer={<SheetFooter onDone={onClose} onDelete={readOnly ? undefined : () => void remove()} />}
    >
      <div data-role="subnet-sheet">
        <FieldTextField label={translate('Nome')} placeholder={translate('es. Dante Primary')} value={subnet.name} disabled={readOnly} onChange={(name) => update({ name })} />
        <FieldTextField label={translate('Rete (CIDR)')} value={subnet.cidr} disabled={readOnly} error={cidrError} onChange={(text) => update({ cidr: text })} />
        {cidr && (
          <p className="network-note">
            {translate('Maschera')} {cidr.netmask} {translate('· host')} {formatIpv4(cidr.firstHost)} – {formatIpv4(cidr.lastHost)} ·{' '}
            {translatePlural(cidr.hostCount, '{n} indirizzo utilizzabile', '{n} indirizzi utilizzabili')}
            {cidr.broadcast !== null && ` ${translate('· broadcast {0}', [formatIpv4(cidr.broadcast)])}`}
          </p>
        )}
        <SelectField label={translate('VLAN')} value={subnet.vlanId ?? ''} disabled={readOnly} onChange={(vlanId) => update({ vlanId: vlanId || null })}>
          <option value="">{translate('Nessuna')}</option>
          {vlans.map((v) => (
            <option key={v.id} value={v.id}>
              {vlanLabel(v)}
            </option>
          ))}
        </SelectField>
        <FieldTextField label={translate('Gateway')} value={subnet.gateway} disabled={readOnly} onChange={(gateway) => update({ gateway })} />
        <DnsField key={subnet.id} label={translate('DNS (separati da virgola)')} servers={subnet.dnsServers} disabled={readOnly} onChange={(dnsServers) => update({ dnsServers })} />
        <FieldTextField label={translate('Range DHCP da')} value={subnet.dhcpStart} disabled={readOnly} onChange={(dhcpStart) => update({ dhcpStart })} />
        <FieldTextField label={translate('a')} value={subnet.dhcpEnd} disabled={readOnly} onChange={(dhcpEnd) => update({ dhcpEnd })} />
        <SelectField label={translate('Scopo')} value={subnet.purpose} disabled={readOnly} onChange={(purpose) => update({ purpose })}>
          {SUBNET_PURPOSE_OPTIONS.map((o) => (
            <option key={o.value} value={o.value}>
              {o.label}
            </option>
          ))}
        </SelectField>
        <FieldTextField label={translate('Note')} multiline value={subnet.notes} disabled={readOnly} onChange={(notes) => update({ notes })} />
      </div>
    </BottomSheet>
  );
}
