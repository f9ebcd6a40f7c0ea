// The network as the field sees it: the problems, subnets and VLANs of the IP plan, and the
// interfaces of one device with their addresses ready to copy.
import { useMemo, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { formatIpv4, isValidVlanId, normalizeMacAddress, parseCidr, subnetUsage } from '../../../project/network/ipv4';
import { interfaceLabel } from '../../../project/network/networkModel';
import { networkPortsOf } from '../../../project/network/records';
import { ADDRESSING_MODE_OPTIONS } from '../../../project/network/vocabulary';
import type { Vlan } from '../../../project/catalogue/stores';
import type { Device, NetworkInterface } from '../../../project/records';
import { useProject } from '../../../project/store';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { InterfaceSheet } from '../../Network/InterfaceSheet';
import { NetworkProblemsList } from '../../Network/NetworkProblemsList';
import { SwitchPortSheet } from '../../Network/SwitchPortSheet';
import { SwitchPortsPanel } from '../../Network/SwitchPortsPanel';
import { CopyLine } from '../cards/CopyLine';
import type { FieldContext } from '../fieldContext';
import type { FieldNav } from '../fieldNav';
import { FieldButton, FieldCard, FieldEmpty, FieldList, FieldRow, FieldSection, KeyValueLine, LinkButton, StatusChip, useCurrentActor } from '../kit';

const NETWORK_PROBLEM_LIMIT = 50;

const vlanText = (vlan: Pick<Vlan, 'number' | 'name'>): string => (vlan.name ? translate('VLAN {0} · {1}', [vlan.number, vlan.name]) : translate('VLAN {0}', [vlan.number]));
const modeOf = (mode: string) => ADDRESSING_MODE_OPTIONS.find((o) => o.value === mode);

function InterfaceRows({ interfaces, context, nav }: { interfaces: ReadonlyArray<NetworkInterface>; context: FieldContext; nav: FieldNav }) {
  const { model } = context.network;
  return (
    <FieldList>
      {interfaces.length === 0 ? (
        <FieldEmpty>{translate('Nessuna interfaccia.')}</FieldEmpty>
      ) : (
        interfaces.map((iface) => {
          const address = iface.mode === 'static' && iface.ipv4 ? iface.ipv4 : iface.observedIp;
          const detail = [address, normalizeMacAddress(iface.mac) ?? ''].filter(Boolean).join(' · ') || (modeOf(iface.mode)?.label ?? '');
          return <FieldRow key={iface.id} title={interfaceLabel(iface, model.devicesById.get(iface.deviceId))} subtitle={detail} onClick={() => nav.push({ screen: 'device', id: iface.deviceId })} />;
        })
      )}
    </FieldList>
  );
}

export function FieldNetworkHome({ context, nav }: { context: FieldContext; nav: FieldNav }) {
  const { health, subnets, vlans, model } = context.network;
  const sortedVlans = [...vlans].sort((a, b) => a.number - b.number);
  const openIssue = (issue: { ref?: { type: string; id: string } | null }) => {
    const ref = issue.ref;
    if (ref) nav.push({ screen: ref.type as 'device' | 'subnet' | 'vlan', id: ref.id });
  };
  return (
    <div data-role="field-network">
      <FieldButton onClick={() => nav.openView('network')}>{translate('Apri IP Plan completo ›')}</FieldButton>
      <FieldSection title={translate('Problemi di rete')} count={health.errors.length + health.warnings.length}>
        <NetworkProblemsList health={health} limit={NETWORK_PROBLEM_LIMIT} onOpen={openIssue} model={model} />
      </FieldSection>
      <FieldSection title="Subnet" count={subnets.length}>
        <FieldList>
          {subnets.length === 0 ? (
            <FieldEmpty>{translate('Nessuna subnet.')}</FieldEmpty>
          ) : (
            subnets.map((s) => <FieldRow key={s.id} title={s.name || s.cidr} subtitle={s.cidr} onClick={() => nav.push({ screen: 'subnet', id: s.id })} />)
          )}
        </FieldList>
      </FieldSection>
      <FieldSection title="VLAN" count={sortedVlans.length}>
        <FieldList>
          {sortedVlans.map((v) => (
            <FieldRow key={v.id} title={vlanText(v)} subtitle={v.description} onClick={() => nav.push({ screen: 'vlan', id: v.id })} />
          ))}
        </FieldList>
      </FieldSection>
    </div>
  );
}

export function FieldSubnet({ subnetId, context, nav }: { subnetId: string; context: FieldContext; nav: FieldNav }) {
  const { model, networkInterfaces } = context.network;
  const subnet = model.subnetsById.get(subnetId)!;
  const cidr = parseCidr(subnet.cidr);
  const usage = cidr ? subnetUsage(subnet, networkInterfaces) : null;
  const vlan = subnet.vlanId ? model.vlansById.get(subnet.vlanId) : undefined;
  const members = networkInterfaces.filter((i) => i.subnetId === subnetId);
  const dhcp = subnet.dhcpStart || subnet.dhcpEnd ? `${subnet.dhcpStart} – ${subnet.dhcpEnd}` : '';
  return (
    <div data-role="field-subnet">
      <FieldCard>
        <strong>{subnet.name || 'Subnet'}</strong>
        <CopyLine label={translate('Rete')} value={cidr ? cidr.text : subnet.cidr} />
        {cidr && <KeyValueLine label={translate('Maschera')} value={cidr.netmask} />}
        {cidr && <KeyValueLine label="Host" value={`${formatIpv4(cidr.firstHost)} – ${formatIpv4(cidr.lastHost)} (${cidr.hostCount})`} />}
        <CopyLine label="Gateway" value={subnet.gateway} />
        <CopyLine label="DNS" value={subnet.dnsServers.join(', ')} />
        <KeyValueLine label="DHCP" value={dhcp} />
        <KeyValueLine label="VLAN" value={vlan ? <LinkButton onClick={() => nav.push({ screen: 'vlan', id: vlan.id })}>{vlanText(vlan)}</LinkButton> : ''} />
        {usage && (
          <KeyValueLine
            label={translate('Uso')}
            value={`${translatePlural(usage.staticUsed, '{n} statico', '{n} statici')} · ${translatePlural(usage.free, '{n} libero', '{n} liberi')}`}
          />
        )}
        {subnet.notes && <p>{subnet.notes}</p>}
      </FieldCard>
      <FieldSection title={translate('Interfacce')} count={members.length}>
        <InterfaceRows interfaces={members} context={context} nav={nav} />
      </FieldSection>
    </div>
  );
}

export function FieldVlan({ vlanId, context, nav }: { vlanId: string; context: FieldContext; nav: FieldNav }) {
  const { model, networkInterfaces, subnets, switchPorts } = context.network;
  const vlan = model.vlansById.get(vlanId)!;
  const ofVlan = subnets.filter((s) => s.vlanId === vlanId);
  const interfaces = networkInterfaces.filter((i) => model.effectiveVlanId(i) === vlanId);
  const ports = switchPorts.filter((p) => p.untaggedVlanId === vlanId || p.taggedVlanIds.includes(vlanId));
  return (
    <div data-role="field-vlan">
      <FieldCard>
        <strong>{translate('VLAN {0} · {1}', [vlan.number, vlan.name])}</strong>
        {!isValidVlanId(vlan.number) && <p className="field-text__error" data-role="vlan-invalid">{translate('ID VLAN non valido (1–4094)')}</p>}
        {vlan.description && <p>{vlan.description}</p>}
        {vlan.notes && <p>{vlan.notes}</p>}
      </FieldCard>
      <FieldSection title="Subnet" count={ofVlan.length}>
        <FieldList>
          {ofVlan.length === 0 ? (
            <FieldEmpty>{translate('Nessuna subnet su questa VLAN.')}</FieldEmpty>
          ) : (
            ofVlan.map((s) => <FieldRow key={s.id} title={s.name || s.cidr} subtitle={s.cidr} onClick={() => nav.push({ screen: 'subnet', id: s.id })} />)
          )}
        </FieldList>
      </FieldSection>
      <FieldSection title={translate('Interfacce')} count={interfaces.length}>
        <InterfaceRows interfaces={interfaces} context={context} nav={nav} />
      </FieldSection>
      <FieldSection title={translate('Porte switch')} count={ports.length}>
        <FieldList>
          {ports.length === 0 ? (
            <FieldEmpty>{translate('Nessuna porta switch documentata.')}</FieldEmpty>
          ) : (
            ports.map((p) => {
              const device = model.devicesById.get(p.deviceId);
              const port = model.portOf(p.deviceId, p.portId);
              const how = p.untaggedVlanId === vlanId ? (p.mode === 'trunk' ? translate('Nativa (untagged)') : 'Access') : 'Tagged';
              return (
                <FieldRow
                  key={p.id}
                  title={translate('{0} · porta {1}', [device?.label ?? translate('(dispositivo eliminato)'), port?.label ?? p.portId])}
                  subtitle={how}
                  onClick={() => nav.push({ screen: 'device', id: p.deviceId })}
                />
              );
            })
          )}
        </FieldList>
      </FieldSection>
    </div>
  );
}

function FieldInterface({ iface, context, nav, onEdit }: { iface: NetworkInterface; context: FieldContext; nav: FieldNav; onEdit: () => void }) {
  const { model, problemsByInterface } = context.network;
  const port = iface.portId ? model.portOf(iface.deviceId, iface.portId) : undefined;
  const portText = iface.portId === null ? translate('Nessuna porta associata') : port ? translate('Porta {0}', [port.label]) : translate('Porta {0} (mancante)', [iface.portId]);
  const mode = modeOf(iface.mode);
  const subnet = iface.subnetId ? model.subnetsById.get(iface.subnetId) : undefined;
  const vlanId = model.effectiveVlanId(iface);
  const vlan = vlanId ? model.vlansById.get(vlanId) : undefined;
  const link = model.interfaceLink(iface);
  const peer = link.kind === 'linked' ? model.devicesById.get(link.peer.deviceId) : undefined;
  const problems = problemsByInterface.get(iface.id) ?? [];
  return (
    <FieldCard className="field-interface">
      <div className="commissioning-card__head" data-role="field-interface">
        <button type="button" className="field-link" onClick={onEdit}>
          <strong>{iface.name || translate('Interfaccia')}</strong> {portText}
        </button>
        {mode && <StatusChip tone={mode.tone} label={mode.label} />}
        <FieldButton onClick={onEdit}>{translate('Modifica')}</FieldButton>
      </div>
      {iface.mode === 'static' && <CopyLine label="IPv4" value={iface.ipv4} />}
      {(iface.mode !== 'static' || iface.observedIp) && <CopyLine label={translate('IP rilevato')} value={iface.observedIp} />}
      <CopyLine label="MAC" value={normalizeMacAddress(iface.mac) ?? iface.mac} />
      <CopyLine label="Hostname" value={iface.hostname} />
      <KeyValueLine label={translate('Subnet:')} value={subnet ? <LinkButton onClick={() => nav.push({ screen: 'subnet', id: subnet.id })}>{`${subnet.name} ${subnet.cidr}`.trim()}</LinkButton> : ''} />
      <KeyValueLine
        label={translate('VLAN:')}
        value={
          vlan ? (
            <>
              <LinkButton onClick={() => nav.push({ screen: 'vlan', id: vlan.id })}>{vlanText(vlan)}</LinkButton>
              {subnet?.gateway && ` ${translate('· gw {0}', [subnet.gateway])}`}
            </>
          ) : (
            ''
          )
        }
      />
      <KeyValueLine
        label={translate('Collegata a:')}
        value={
          link.kind === 'linked' ? (
            peer ? (
              <LinkButton onClick={() => nav.push({ screen: 'device', id: peer.id })}>{`${peer.label} · ${model.portOf(peer.id, link.peer.portId)?.label ?? link.peer.portId}`}</LinkButton>
            ) : (
              translate('(dispositivo eliminato)')
            )
          ) : link.kind === 'ambiguous' ? (
            translate('non risolto ({0})', [link.reason])
          ) : (
            '—'
          )
        }
      />
      {problems.map((p, i) => (
        <div key={`${p.code}-${i}`} className="field-kv">
          <StatusChip tone={p.level === 'error' ? 'bad' : p.level === 'warning' ? 'warn' : 'neutral'} label={p.level === 'error' ? translate('Errore') : p.level === 'warning' ? translate('Avviso') : 'Info'} />
          <span>{p.message}</span>
        </div>
      ))}
    </FieldCard>
  );
}

export function FieldDeviceNetwork({ device, context, nav }: { device: Device; context: FieldContext; nav: FieldNav }) {
  const project = useProject();
  const actor = useCurrentActor();
  const [editing, setEditing] = useState<string | null>(null);
  const [switchPort, setSwitchPort] = useState<string | null>(null);
  const { model } = context.network;
  const interfaces = model.interfacesByDevice.get(device.id) ?? [];
  const ports = useMemo(() => networkPortsOf(device), [device]);
  const isSwitch = !!getEffectiveDeviceTypeCached(device).isSwitch;
  const add = () => {
    const port = ports.find((p) => !interfaces.some((i) => i.portId === p.id)) ?? null;
    const fields = isSwitch
      ? { deviceId: device.id, portId: port?.id ?? null, name: translate('Gestione'), role: 'management' }
      : { deviceId: device.id, portId: port?.id ?? null, name: port?.label ?? translate('Rete'), role: 'other' };
    const id = project.addNetworkInterface(fields, actor);
    if (id) setEditing(id);
  };
  return (
    <>
      <FieldSection
        title={translate('Rete')}
        count={translatePlural(interfaces.length, '{n} interfaccia', '{n} interfacce')}
        action={project.canEdit ? <FieldButton onClick={add}>{translate('+ Interfaccia')}</FieldButton> : undefined}
      >
        {interfaces.length === 0 ? (
          <p className="commissioning-note">{translate('Nessuna interfaccia di rete documentata.')}</p>
        ) : (
          interfaces.map((iface) => <FieldInterface key={iface.id} iface={iface} context={context} nav={nav} onEdit={() => setEditing(iface.id)} />)
        )}
      </FieldSection>
      {isSwitch && (
        <FieldSection title={translate('Porte switch')} count={ports.length}>
          <SwitchPortsPanel switchId={device.id} model={model} poe={context.network.poe} onOpenPort={setSwitchPort} />
        </FieldSection>
      )}
      {editing && <InterfaceSheet ifaceId={editing} view={context.network} onClose={() => setEditing(null)} />}
      {switchPort && <SwitchPortSheet switchId={device.id} portId={switchPort} view={context.network} onClose={() => setSwitchPort(null)} />}
    </>
  );
}
