// Older documents kept MACs, IPs and a host name in a device's field data and a VLAN on its own
// ports; on load these become network interfaces and switch port records.

import { translate } from '../../i18n';
import type { Device, NetworkInterface, ProjectState, SwitchPort } from '../records';
import { defaultInterface, switchPortId } from './records';

const LEGACY_KEYS = ['macAddresses', 'ipAddresses', 'hostname'] as const;

const texts = (v: unknown): string[] =>
  (Array.isArray(v) ? v : typeof v === 'string' ? [v] : []).filter((x): x is string => typeof x === 'string').map((x) => x.trim()).filter((x) => x !== '');

/** An old port VLAN as the record's untagged VLAN: text as it stands, a number as its text. */
function vlanText(value: unknown): string | null {
  if (typeof value === 'string') return value.trim() === '' ? null : value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return null;
}

/** A port VLAN the migration can carry over, or an empty one it may drop; anything else stays on the port. */
const migratableVlan = (value: unknown): boolean => value === null || value === '' || vlanText(value) !== null;

export function migrateLegacyNetworkData<S extends ProjectState>(state: S): S {
  const interfaces: NetworkInterface[] = Array.isArray(state.networkInterfaces) ? [...state.networkInterfaces] : [];
  const switchPorts: SwitchPort[] = Array.isArray(state.switchPorts) ? [...state.switchPorts] : [];
  const usedIds = new Set(interfaces.map((i) => i.id));
  let migrated = false;
  const devices = state.devices.map((device) => {
    let d: Device = device;
    const field = d.fieldData;
    if (field && typeof field === 'object' && LEGACY_KEYS.some((k) => k in field)) {
      migrated = true;
      const macs = texts(field.macAddresses);
      const ips = texts(field.ipAddresses);
      const hostname = typeof field.hostname === 'string' ? field.hostname.trim() : '';
      const made: NetworkInterface[] = [];
      const mint = (): NetworkInterface => {
        let n = made.length + 1;
        while (usedIds.has(`nif-m-${d.id}-${n}`)) n += 1;
        const id = `nif-m-${d.id}-${n}`;
        usedIds.add(id);
        return { ...defaultInterface(id, d.id), legacy: { source: 'field-data', ambiguous: false } };
      };
      const withIp = (iface: NetworkInterface, ip: string): NetworkInterface =>
        ip.includes('/')
          ? { ...iface, observedIp: ip.slice(0, ip.indexOf('/')), notes: translate('Valore di campo originale: {0}', [ip]) }
          : { ...iface, observedIp: ip };
      if (macs.length <= 1 && ips.length <= 1) {
        if (macs.length || ips.length || hostname) {
          let iface: NetworkInterface = { ...mint(), name: translate('Rete'), mac: macs[0] ?? '', hostname };
          if (ips[0]) iface = withIp(iface, ips[0]);
          made.push(iface);
        }
      } else {
        const ambiguous = (iface: NetworkInterface): NetworkInterface => ({
          ...iface,
          name: translate('Importata {0}', [made.length + 1]),
          legacy: { source: 'field-data', ambiguous: true },
        });
        for (const mac of macs) made.push({ ...ambiguous(mint()), mac });
        for (const ip of ips) made.push(withIp(ambiguous(mint()), ip));
        if (hostname && made[0]) made[0] = { ...made[0], hostname };
      }
      interfaces.push(...made);
      const rest = { ...field };
      for (const k of LEGACY_KEYS) delete rest[k];
      d = { ...d, fieldData: rest };
    }
    if (Array.isArray(d.customPorts) && d.customPorts.some((p) => p && migratableVlan((p as unknown as Record<string, unknown>).vlan))) {
      migrated = true;
      const ports = d.customPorts.map((p) => {
        const raw = p as unknown as Record<string, unknown>;
        if (!p || !migratableVlan(raw.vlan)) return p;
        const { vlan, ...rest } = raw;
        const untagged = vlanText(vlan);
        if (untagged !== null && !switchPorts.some((r) => r.deviceId === d.id && r.portId === p.id)) {
          switchPorts.push({ id: switchPortId(d.id, p.id), deviceId: d.id, portId: p.id, mode: 'access', untaggedVlanId: untagged, taggedVlanIds: [], notes: '' });
        }
        return rest as unknown as typeof p;
      });
      d = { ...d, customPorts: ports };
    }
    return d;
  });
  if (migrated) {
    return { ...state, devices, networkInterfaces: interfaces, subnets: Array.isArray(state.subnets) ? state.subnets : [], switchPorts };
  }
  if (Array.isArray(state.networkInterfaces) && Array.isArray(state.subnets) && Array.isArray(state.switchPorts)) return state;
  return {
    ...state,
    networkInterfaces: Array.isArray(state.networkInterfaces) ? state.networkInterfaces : [],
    subnets: Array.isArray(state.subnets) ? state.subnets : [],
    switchPorts: Array.isArray(state.switchPorts) ? state.switchPorts : [],
  };
}
