// Presentation filters of the schematic: which racks, manufacturers, commissioning states, open
// issues and VLANs keep devices in evidence; the others are only faded, never hidden or changed.
import { sourceText, translate } from '../../../i18n';
import { COMMISSIONING_STATUS_OPTIONS } from '../../../project/cables/statuses';
import type { Device, NetworkInterface, Subnet } from '../../../project/records';
import { naturalCompare } from '../../../utils/naturalOrder';
import { isIssueOpen, issueLinks } from '../../Commissioning/issues';

export const NONE_VALUE = '__none__';

export const FACETS = [
  { key: 'racks', label: sourceText('Rack') },
  { key: 'manufacturers', label: sourceText('Produttore') },
  { key: 'commissioning', label: sourceText('Stato commissioning') },
  { key: 'issues', label: sourceText('Issue') },
  { key: 'vlans', label: sourceText('VLAN') },
] as const;
export type FacetKey = (typeof FACETS)[number]['key'];

export type PresentationFilters = Record<FacetKey, string[]>;
export const EMPTY_FILTERS: PresentationFilters = Object.freeze({ racks: [], manufacturers: [], commissioning: [], issues: [], vlans: [] }) as PresentationFilters;

export type FacetValues = Record<FacetKey, string[]>;

/** Only text values, without repeats, and a list for every facet. */
export function normalizeFilters(value: unknown): PresentationFilters {
  const source = value && typeof value === 'object' ? (value as Record<string, unknown>) : {};
  const out = {} as PresentationFilters;
  for (const { key } of FACETS) {
    const list = Array.isArray(source[key]) ? (source[key] as unknown[]) : [];
    out[key] = [...new Set(list.filter((v): v is string => typeof v === 'string'))];
  }
  return out;
}

export const activeFacetCount = (filters: PresentationFilters): number => FACETS.filter(({ key }) => filters[key].length > 0).length;

/** The facet values of every device, by device id. */
export function deviceFacetValues(
  devices: ReadonlyArray<Device>,
  issues: ReadonlyArray<unknown>,
  interfaces: ReadonlyArray<NetworkInterface>,
  subnets: ReadonlyArray<Subnet>,
  manufacturerOf: (device: Device) => string | undefined,
): Map<string, FacetValues> {
  const byId = new Map(devices.map((d) => [d.id, d]));
  const withOpenIssue = new Set<string>();
  for (const issue of issues) if (isIssueOpen(issue)) for (const link of issueLinks(issue)) if (link.type === 'device') withOpenIssue.add(link.id);
  const subnetVlan = new Map(subnets.map((s) => [s.id, s.vlanId]));
  const vlansOf = new Map<string, Set<string>>();
  for (const iface of interfaces) {
    const vlan = iface.vlanId ?? (iface.subnetId ? subnetVlan.get(iface.subnetId) : null) ?? null;
    if (!vlan) continue;
    const set = vlansOf.get(iface.deviceId) ?? new Set<string>();
    set.add(vlan);
    vlansOf.set(iface.deviceId, set);
  }
  const values = new Map<string, FacetValues>();
  for (const device of devices) {
    const container = device.containerId ? byId.get(device.containerId) : undefined;
    const manufacturer = (manufacturerOf(device) ?? '').trim();
    const vlans = vlansOf.get(device.id);
    values.set(device.id, {
      racks: [device.rackId || container?.rackId || NONE_VALUE],
      manufacturers: [manufacturer || NONE_VALUE],
      commissioning: [typeof device.commissioningStatus === 'string' ? device.commissioningStatus : ''],
      issues: [withOpenIssue.has(device.id) ? 'open' : 'none'],
      vlans: vlans && vlans.size > 0 ? [...vlans] : [NONE_VALUE],
    });
  }
  return values;
}

/** Any selected value within a facet, every facet with a selection together. */
export function matchesPresentationFilters(values: FacetValues | undefined, filters: PresentationFilters): boolean {
  if (!values) return true;
  return FACETS.every(({ key }) => filters[key].length === 0 || values[key].some((v) => filters[key].includes(v)));
}

export function attenuatedDeviceIds(devices: ReadonlyArray<Device>, filters: PresentationFilters, values: ReadonlyMap<string, FacetValues>): Set<string> | null {
  if (activeFacetCount(filters) === 0) return null;
  return new Set(devices.filter((d) => !matchesPresentationFilters(values.get(d.id), filters)).map((d) => d.id));
}

export interface FacetOption {
  value: string;
  label: string;
  count: number;
}

const collator = new Intl.Collator('it', { numeric: true, sensitivity: 'base' });

/** Per facet the values found among the shown devices, labelled and counted; "none" last. */
export function facetOptions(
  visibleDevices: ReadonlyArray<Device>,
  values: ReadonlyMap<string, FacetValues>,
  racks: ReadonlyArray<{ id: string; name: string }>,
  vlans: ReadonlyArray<{ id: string; number: number; name: string }>,
): Record<FacetKey, FacetOption[]> {
  const label = (key: FacetKey, value: string): string => {
    switch (key) {
      case 'racks':
        if (value === NONE_VALUE) return translate('Non in rack');
        return racks.find((r) => r.id === value)?.name ?? translate('(rack eliminato)');
      case 'manufacturers':
        return value === NONE_VALUE ? translate('Produttore non indicato') : value;
      case 'commissioning':
        return COMMISSIONING_STATUS_OPTIONS.find((o) => o.value === value)?.label ?? value;
      case 'issues':
        return value === 'open' ? translate('Con issue aperte') : translate('Senza issue aperte');
      case 'vlans': {
        if (value === NONE_VALUE) return translate('Nessuna VLAN');
        const vlan = vlans.find((v) => v.id === value);
        if (!vlan) return translate('(VLAN eliminata)');
        return `VLAN ${vlan.number}${vlan.name ? ` · ${vlan.name}` : ''}`;
      }
    }
  };
  const out = {} as Record<FacetKey, FacetOption[]>;
  for (const { key } of FACETS) {
    const counts = new Map<string, number>();
    for (const device of visibleDevices) for (const value of values.get(device.id)?.[key] ?? []) counts.set(value, (counts.get(value) ?? 0) + 1);
    out[key] = [...counts]
      .map(([value, count]) => ({ value, count, label: label(key, value) }))
      .sort((a, b) => Number(a.value === NONE_VALUE) - Number(b.value === NONE_VALUE) || collator.compare(a.label, b.label) || naturalCompare(a.value, b.value));
  }
  return out;
}
