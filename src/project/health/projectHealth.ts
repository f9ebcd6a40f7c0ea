// Whether the open project holds together: every finding of the overview in one pure run over the
// project's lists. Nothing here changes the project; inconsistent or junk data is reported, never
// thrown on.

import { findCommissioningHealth, type CommissioningHealth } from '../../components/Commissioning/health';
import { getLiveDeviceType, isBaseType } from '../../library/deviceTypes';
import { planCatalogRestore, type CatalogRestorePlan } from '../../library/restore/catalogRestore';
import { kitIntegrityIssues, missingKitRoles, type KitIntegrityIssue } from '../kits';
import {
  describeMissingPorts,
  findMissingDeviceEndpoints,
  findMissingPortEndpoints,
  findSharedPortEndpoints,
  type DescribedMissingPortEnd,
  type MissingDeviceEnd,
  type SharedPort,
} from '../portUsage';
import { analyzePoeGraph, effectivePowerType, heatLoadSummary, type PoeWarning } from '../power';
import type { Connection, Device, DeviceTypeFallback, KitInstance } from '../records';
import { zoneRows, type ZoneRecord } from '../zones';

type Loose = Readonly<Record<string, unknown>>;

export interface HealthInputs {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  kitInstances: ReadonlyArray<KitInstance>;
  issues: ReadonlyArray<Loose>;
  attachments: ReadonlyArray<Loose>;
  racks: ReadonlyArray<{ id: string; name?: unknown }>;
  zones: ReadonlyArray<ZoneRecord>;
  deviceTypeFallbacks: ReadonlyArray<DeviceTypeFallback>;
}

/** The PoE warnings the overview shows; cycles and unresolved devices belong to the schematic. */
export type ShownPoeWarning = Extract<PoeWarning, { code: 'POE_BUDGET_EXCEEDED' | 'POE_NO_SOURCE' }>;

export interface IncompleteKit {
  kit: KitInstance;
  missingRoles: string[];
}

export interface ProjectHealth {
  missingPorts: DescribedMissingPortEnd[];
  missingDevices: MissingDeviceEnd[];
  sharedPorts: SharedPort[];
  incompleteKits: IncompleteKit[];
  kitIssues: KitIntegrityIssue[];
  kitCount: number;
  poe: { hasEquipment: boolean; sourceCount: number; warnings: ShownPoeWarning[] };
  devicesWithoutHeat: number;
  commissioning: CommissioningHealth;
  libraryDrift: CatalogRestorePlan;
}

const isRecord = (value: unknown): boolean => !!value && typeof value === 'object' && !Array.isArray(value);
/** A missing list counts as empty; entries that are not records are left out. */
const recordsOf = <T,>(list: ReadonlyArray<T> | null | undefined): T[] => (Array.isArray(list) ? list.filter((item: T) => isRecord(item)) : []);
const withTextId = <T extends { id?: unknown }>(list: T[]): T[] => list.filter((item) => typeof item.id === 'string');

export function computeProjectHealth(inputs: HealthInputs): ProjectHealth {
  const devices = withTextId(recordsOf(inputs.devices)).filter((d) => typeof d.typeId === 'string');
  const connections = withTextId(recordsOf(inputs.connections));
  const kits = Array.isArray(inputs.kitInstances) ? inputs.kitInstances : [];
  const fallbacks = withTextId(recordsOf(inputs.deviceTypeFallbacks));
  const zones = withTextId(recordsOf(inputs.zones));

  const missing = findMissingPortEndpoints(devices, connections);
  const poe = analyzePoeGraph(devices, connections, effectivePowerType);
  const roles = [...poe.devices.values()].map((d) => d.role);
  return {
    missingPorts: describeMissingPorts(missing, devices, connections, fallbacks),
    missingDevices: findMissingDeviceEndpoints(devices, connections),
    sharedPorts: findSharedPortEndpoints(connections),
    incompleteKits: recordsOf(kits)
      .map((kit) => ({ kit, missingRoles: missingKitRoles(kit) }))
      .filter((k) => k.missingRoles.length > 0),
    kitIssues: kitIntegrityIssues(devices, kits),
    kitCount: kits.length,
    poe: {
      hasEquipment: roles.some((role) => role === 'source' || role === 'sink' || role === 'passthrough'),
      sourceCount: poe.sources.length,
      warnings: poe.warnings.filter((w): w is ShownPoeWarning => w.code === 'POE_BUDGET_EXCEEDED' || w.code === 'POE_NO_SOURCE'),
    },
    devicesWithoutHeat: heatLoadSummary(devices).unknownDeviceCount,
    commissioning: findCommissioningHealth({
      devices,
      connections,
      racks: withTextId(recordsOf(inputs.racks)),
      zoneRows: zoneRows(devices, zones),
      issues: recordsOf(inputs.issues),
      attachments: recordsOf(inputs.attachments),
    }),
    libraryDrift: planCatalogRestore({ devices, connections, fallbacks, getLive: getLiveDeviceType, isBaseType }),
  };
}

/** The integrity card's value: every cable end that points nowhere or shares its port. */
export const cableEndProblemCount = (health: ProjectHealth): number => health.missingPorts.length + health.missingDevices.length + health.sharedPorts.length;
