// The scoped finders of the project palette: lists of devices that need attention.
import { translate, translateInContext, translatePlural } from '../../i18n';
import { NO_ZONE } from '../../project/zones';

export interface FinderDevice {
  id: string;
  label?: string;
  uniqueCode?: string;
  typeId?: string;
  rackId?: string | null;
  containerId?: string | null;
  /** Placed on a floor-plan drawing. */
  layoutDrawingId?: string | null;
  hideFromSchematic?: boolean;
  zoneKey: string;
}

export interface FinderKit {
  id: string;
  code?: string;
  typeId?: string;
  components: ReadonlyArray<{ role: string; deviceId: string }>;
}

export interface FinderType {
  name?: string;
  category?: string;
  rackUnits?: number;
}

export interface FinderInput {
  devices: readonly FinderDevice[];
  /** Devices at any end of any cable, branch ends included. */
  cabledDeviceIds: ReadonlySet<string>;
  kits: readonly FinderKit[];
  resolveType: (typeId: string | undefined) => FinderType | null | undefined;
  /** Zone keys the schematic shows; empty means no filter. */
  zoneFilter: readonly string[];
}

export interface FinderRow {
  type: 'device' | 'kit' | 'missing';
  id: string;
  title: string;
  subtitle: string;
  parent?: boolean;
  kitId?: string;
}

export const SPECIAL_QUERY_IDS = ['isolated', 'notInLayout', 'notOnSchematic', 'rackExpected', 'noZone', 'composite'] as const;
export type SpecialQueryId = (typeof SPECIAL_QUERY_IDS)[number];

export const SPECIAL_QUERIES: ReadonlyArray<{ id: SpecialQueryId; label: string; hint: string }> = Object.freeze([
  { id: 'isolated', label: translate('Dispositivi isolati'), hint: translate('Nessun cavo collegato (nessuna estremità di cavo, rami inclusi)') },
  { id: 'notInLayout', label: translate('Non posizionati nel Device Layout'), hint: translate('Senza posizione su una planimetria') },
  { id: 'notOnSchematic', label: translate('Non presenti nello schema'), hint: translate('Esclusi dal System Schematic') },
  { id: 'rackExpected', label: translate('Da montare in rack'), hint: translate('Tipo con unità rack (RU > 0) ma senza rack') },
  { id: 'noZone', label: translate('Senza zona'), hint: translate('Nessuna zona assegnata') },
  { id: 'composite', label: translate('Kit e componenti'), hint: translate('Dispositivi composti: kit e i loro componenti') },
]);

function deviceRow(device: FinderDevice, extra: string[] = []): FinderRow {
  return {
    type: 'device',
    id: device.id,
    title: device.label || device.uniqueCode || device.id,
    subtitle: [device.uniqueCode, ...extra].filter(Boolean).join(' · '),
  };
}

export function runSpecialQueries(input: FinderInput): Record<SpecialQueryId, FinderRow[]> {
  const { devices, cabledDeviceIds, kits, resolveType, zoneFilter } = input;
  const isZoneType = (d: FinderDevice) => resolveType(d.typeId)?.category === 'zone';
  const byId = new Map(devices.map((d) => [d.id, d]));

  const composite: FinderRow[] = [];
  for (const kit of kits) {
    const name = kit.code || resolveType(kit.typeId)?.name || translate('Kit');
    const present = kit.components.filter((c) => byId.has(c.deviceId)).length;
    composite.push({
      type: 'kit', id: kit.id, title: name, parent: true,
      subtitle: translatePlural(kit.components.length, '{0}/{n} componente', '{0}/{n} componenti', [present]),
    });
    for (const component of kit.components) {
      const device = byId.get(component.deviceId);
      if (!device) {
        composite.push({
          type: 'missing', id: `${kit.id}:${component.role}`, kitId: kit.id,
          title: translate('{0}: componente mancante', [component.role]), subtitle: name,
        });
        continue;
      }
      const extra = [translateInContext('kit-role', '{0} di {1}', [component.role, name])];
      if (device.rackId) extra.push(translate('in rack'));
      if (zoneFilter.length > 0 && !zoneFilter.includes(device.zoneKey)) extra.push(translate('nascosto dal filtro zone'));
      composite.push({ ...deviceRow(device, extra), kitId: kit.id });
    }
  }

  return {
    isolated: devices.filter((d) => !cabledDeviceIds.has(d.id) && !isZoneType(d)).map((d) => deviceRow(d)),
    notInLayout: devices.filter((d) => !d.layoutDrawingId).map((d) => deviceRow(d)),
    notOnSchematic: devices.filter((d) => d.hideFromSchematic).map((d) => deviceRow(d)),
    rackExpected: devices
      .filter((d) => (resolveType(d.typeId)?.rackUnits ?? 0) > 0 && !d.rackId)
      .map((d) => deviceRow(d, [`${resolveType(d.typeId)!.rackUnits} U`])),
    noZone: devices.filter((d) => d.zoneKey === NO_ZONE && !isZoneType(d)).map((d) => deviceRow(d)),
    composite,
  };
}
