// The editor of one network interface. Every change is one undoable edit of one field, stamped
// with the acting user; without edit rights the sheet only shows.
import { useState } from 'react';
import { sourceText, translate, translatePlural } from '../../i18n';
import { classifyIpv4, formatIpv4, nextAvailableIpv4, normalizeMacAddress, parseIpv4, subnetUsage } from '../../project/network/ipv4';
import { isNetworkPortType } from '../../project/network/records';
import { ADDRESSING_MODE_OPTIONS, INTERFACE_ROLE_OPTIONS } from '../../project/network/vocabulary';
import type { NetworkInterface } from '../../project/records';
import { useProject } from '../../project/store';
import { portDisplayNames } from '../../project/zones';
import { useConfirm } from '../confirm/ConfirmProvider';
import { BottomSheet, FieldTextField, SegmentedControl, useCurrentActor } from '../Field/kit';
import type { NetworkView } from './networkView';
import { SelectField } from './SelectField';
import { vlanLabel } from './scheduleRows';
import { SheetFooter } from './SheetFooter';

const CLASSIFY_MESSAGES: Record<string, string> = {
  invalid: sourceText('IPv4 non valido'),
  outside: sourceText('Fuori dalla subnet {0}'),
  'network-address': sourceText("È l'indirizzo di rete"),
  'broadcast-address': sourceText("È l'indirizzo di broadcast"),
};

/** A list typed as text: the draft keeps what is typed (a trailing comma too) while the list is stored. */
export function DnsField({ label, servers, disabled, onChange }: { label: string; servers: readonly string[]; disabled: boolean; onChange: (servers: string[]) => void }) {
  const [draft, setDraft] = useState(servers.join(', '));
  return (
    <FieldTextField
      label={label}
      value={draft}
      disabled={disabled}
      onChange={(text) => {
        setDraft(text);
        onChange(text.split(','));
      }}
    />
  );
}

export function InterfaceSheet({ ifaceId, view, onClose }: { ifaceId: string; view: NetworkView; onClose: () => void }) {
  const project = useProject();
  const actor = useCurrentActor();
  const confirm = useConfirm();
  const [numericKeyboard, setNumericKeyboard] = useState(true);
  const iface = view.networkInterfaces.find((i) => i.id === ifaceId);
  if (!iface) return null;
  const { model } = view;
  const readOnly = !project.canEdit;
  const device = model.devicesById.get(iface.deviceId);
  const deviceLabel = device ? device.label : translate('(dispositivo eliminato)');
  const update = (patch: Partial<NetworkInterface>) => project.updateNetworkInterface(iface.id, patch, actor);
  const subnet = iface.subnetId ? model.subnetsById.get(iface.subnetId) : undefined;
  const cidr = subnet ? (model.cidrBySubnet.get(subnet.id) ?? null) : null;
  const usage = subnet ? subnetUsage(subnet, view.networkInterfaces) : null;
  const subnetVlan = subnet?.vlanId ? model.vlansById.get(subnet.vlanId) : undefined;

  const networkPorts = portDisplayNames((model.portsByDevice.get(iface.deviceId) ?? []).filter((p) => isNetworkPortType(p.type)));
  const portGone = iface.portId !== null && !networkPorts.some((p) => p.id === iface.portId);

  const finding = iface.ipv4 ? classifyIpv4(iface.ipv4, cidr)[0] : undefined;
  const designed = parseIpv4(iface.ipv4);
  const sharing = designed !== null ? (model.staticByIp.get(formatIpv4(designed)) ?? []).filter((other) => other.id !== iface.id) : [];
  const ipError = finding
    ? translate(CLASSIFY_MESSAGES[finding], [cidr?.text ?? ''])
    : sharing.length > 0
      ? translate('Già assegnato a {0}', [sharing.map((other) => model.devicesById.get(other.deviceId)?.label ?? translate('(dispositivo eliminato)')).join(', ')])
      : null;
  const next = subnet && (iface.ipv4 === '' || designed === null) ? nextAvailableIpv4(subnet, view.networkInterfaces) : null;
  const vlans = [...view.vlans].sort((a, b) => a.number - b.number);

  const remove = async () => {
    const ok = await confirm(translate('Eliminare l\'interfaccia "{0}" di {1}? Puoi annullare con Ctrl+Z.', [iface.name || translate('senza nome'), deviceLabel]), { confirmLabel: translate('Elimina') });
    if (ok === true) {
      project.removeNetworkInterface(iface.id);
      onClose();
    }
  };

  return (
    <BottomSheet
      title={`${deviceLabel} · ${iface.name || translate('Interfaccia')}`}
      onClose={onClose}
      footer={<SheetFooter onDone={onClose} onDelete={readOnly ? undefined : () => void remove()} />}
    >
      <div data-role="interface-sheet">
        <FieldTextField label={translate('Nome interfaccia')} placeholder={translate('es. Mgmt, Dante primario, eth0')} value={iface.name} disabled={readOnly} onChange={(name) => update({ name })} />
        <SelectField label={translate('Ruolo')} value={iface.role} disabled={readOnly} onChange={(role) => update({ role })}>
          {INTERFACE_ROLE_OPTIONS.map((o) => (
            <option key={o.value} value={o.value}>
              {o.label}
            </option>
          ))}
        </SelectField>
        <SelectField label={translate('Porta del dispositivo')} value={iface.portId ?? ''} disabled={readOnly} onChange={(portId) => update({ portId: portId || null })}>
          <option value="">{translate('Nessuna / logica')}</option>
          {networkPorts.map((p) => (
            <option key={p.id} value={p.id}>
              {p.display}
            </option>
          ))}
          {portGone && <option value={iface.portId!}>{translate('{0} (non più presente)', [iface.portId!])}</option>}
        </SelectField>
        <FieldTextField
          label={translate('MAC')}
          placeholder="AA:BB:CC:DD:EE:FF"
          value={iface.mac}
          disabled={readOnly}
          error={iface.mac && normalizeMacAddress(iface.mac) === null ? translate('MAC non valido (12 cifre esadecimali)') : null}
          onChange={(mac) => update({ mac })}
        />
        <FieldTextField label={translate('Hostname')} value={iface.hostname} disabled={readOnly} onChange={(hostname) => update({ hostname })} />
        <div className="field-text">
          <span className="field__label">{translate('Indirizzamento')}</span>
          <SegmentedControl label={translate('Indirizzamento')} options={ADDRESSING_MODE_OPTIONS} value={iface.mode} disabled={readOnly} onChange={(mode) => update({ mode })} />
        </div>
        <SelectField label={translate('Subnet')} value={iface.subnetId ?? ''} disabled={readOnly} onChange={(subnetId) => update({ subnetId: subnetId || null })}>
          <option value="">{translate('Nessuna')}</option>
          {view.subnets.map((s) => (
            <option key={s.id} value={s.id}>
              {`${s.name || s.cidr} · ${s.cidr}`}
            </option>
          ))}
        </SelectField>
        {subnet && (
          <p className="network-note" data-role="subnet-usage">
            {usage
              ? translate('Rete {0} · gateway {1} · {2} · {3}', [usage.cidr.text, subnet.gateway || '—', translatePlural(usage.staticUsed, '{n} statico', '{n} statici'), translatePlural(usage.free, '{n} libero', '{n} liberi')])
              : translate('CIDR della subnet non valido')}
            {' · '}
            {vlanLabel(subnetVlan)}
          </p>
        )}
        {iface.mode === 'static' && (
          <FieldTextField
            label={translate('IPv4')}
            value={iface.ipv4}
            disabled={readOnly}
            placeholder={cidr ? formatIpv4(cidr.firstHost) : '192.168.1.10'}
            inputMode={numericKeyboard ? 'decimal' : 'text'}
            error={ipError}
            onChange={(ipv4) => update({ ipv4 })}
            beside={
              <button type="button" className="button button--small" onClick={() => setNumericKeyboard((v) => !v)}>
                {numericKeyboard ? translate('Tastiera completa') : translate('Tastiera numerica')}
              </button>
            }
          />
        )}
        {iface.mode === 'static' && next && !readOnly && (
          <button type="button" className="button button--small" data-role="assign-next" onClick={() => project.assignNextIpv4(iface.id, subnet!.id, actor)}>
            {translate('Assegna prossimo libero ({0})', [next])}
          </button>
        )}
        <FieldTextField label={translate('IP rilevato in campo (es. lease DHCP)')} value={iface.observedIp} disabled={readOnly} onChange={(observedIp) => update({ observedIp })} />
        <details className="network-fold">
          <summary>{translate('Override VLAN / gateway / DNS')}</summary>
          <SelectField label={translate('VLAN (vuoto = quella della subnet)')} value={iface.vlanId ?? ''} disabled={readOnly} onChange={(vlanId) => update({ vlanId: vlanId || null })}>
            <option value="">{translate('Dalla subnet')}</option>
            {vlans.map((v) => (
              <option key={v.id} value={v.id}>
                {vlanLabel(v)}
              </option>
            ))}
          </SelectField>
          <FieldTextField label={translate('Gateway (override)')} value={iface.gateway} disabled={readOnly} onChange={(gateway) => update({ gateway })} />
          <DnsField key={iface.id} label={translate('DNS (override, separati da virgola)')} servers={iface.dnsServers} disabled={readOnly} onChange={(dnsServers) => update({ dnsServers })} />
        </details>
        <FieldTextField label={translate('Note')} multiline value={iface.notes} disabled={readOnly} onChange={(notes) => update({ notes })} />
        {iface.legacy?.ambiguous && <p className="network-note network-note--warn">{translate('Importata dai dati di campo precedenti: verifica a quale porta/indirizzo corrisponde.')}</p>}
      </div>
    </BottomSheet>
  );
}
