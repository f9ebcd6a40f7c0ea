// What the switch panel shows for each network port of one switch: who is at the other end, how
// the port is documented and what the switch powers through it.
import { translate } from '../../i18n';
import { vocabularyEntry, SWITCH_PORT_MODE_OPTIONS } from '../../project/network/vocabulary';
import type { NetworkModel } from '../../project/network/networkModel';
import type { PortUse } from '../../project/network/portLinks';
import { isNetworkPortType } from '../../project/network/records';
import type { PoeAnalysis } from '../../project/power';
import { portKey } from '../../project/portUse';
import type { SwitchPort } from '../../project/records';
import { portDisplayNames } from '../../project/zones';

export interface SwitchPortLine {
  portId: string;
  label: string;
  uses: readonly PortUse[];
  record: SwitchPort | null;
  /** The device at the other end, "(+ altri)" when there are more, "Libera" when unused. */
  peer: string;
  status: string;
}

/** Watts the switch delivers to that device over PoE, or null when it does not power it. */
export function poweredWatts(poe: PoeAnalysis, switchId: string, deviceId: string): number | null {
  const record = poe.devices.get(deviceId);
  return record && record.poweredByDeviceId === switchId ? record.poeReceivedWatts : null;
}

export function switchPortLines(model: NetworkModel, poe: PoeAnalysis, switchId: string): SwitchPortLine[] {
  const ports = portDisplayNames((model.portsByDevice.get(switchId) ?? []).filter((p) => isNetworkPortType(p.type)));
  return ports.map(({ id, display }) => {
    const uses = model.portUseIndex.usesOf(switchId, id) ?? [];
    const remotes = uses.flatMap((use) => use.remotes);
    const first = remotes[0];
    const firstDevice = first ? model.devicesById.get(first.deviceId) : undefined;
    const several = uses.length > 1 || remotes.length > 1;
    const peer = uses.length === 0 ? translate('Libera') : !first ? translate('Libera') : firstDevice ? `${firstDevice.label}${several ? ` ${translate('(+ altri)')}` : ''}` : translate('(dispositivo eliminato)');
    const record = model.switchPortByKey.get(portKey(switchId, id)) ?? null;
    const parts: string[] = [];
    if (record?.mode) parts.push(vocabularyEntry(SWITCH_PORT_MODE_OPTIONS, record.mode)?.label ?? record.mode);
    const vlanIds = record ? [...(record.untaggedVlanId ? [record.untaggedVlanId] : []), ...(record.taggedVlanIds ?? [])] : [];
    if (vlanIds.length > 0) parts.push(translate('VLAN {0}', [vlanIds.map((v) => model.vlansById.get(v)?.number ?? '?').join(', ')]));
    const watts = first ? poweredWatts(poe, switchId, first.deviceId) : null;
    if (watts !== null) parts.push(translate('PoE {0} W', [watts]));
    const status = parts.length > 0 ? parts.join(' · ') : uses.length > 0 ? translate('Configurazione non documentata') : '';
    return { portId: id, label: display, uses, record, peer, status };
  });
}
