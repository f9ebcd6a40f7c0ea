// What the workspace frame reads of the open project, derived from the project store and the
// catalogue stores: the go-to access, the palette's search lists and finders, undo and redo, and
// the bundle to save when the project is left.
import { useMemo } from 'react';
import { findOption, ISSUE_STATUSES } from '../Commissioning/options';
import { buildProjectBundle } from '../../project/bundle';
import { useRacks, useVlans, useZones } from '../../project/catalogue/stores';
import { networkSearchEntries } from '../../project/network/searchEntries';
import { LIFECYCLE_LABELS } from '../../project/neighbours';
import { connectionEndpoints } from '../../project/portUse';
import type { Connection, Device, ProjectState } from '../../project/records';
import { getCurrentProjectState } from '../../project/storeCore';
import { usePlacementFreeDevices } from '../../project/placementFreeDevices';
import { useProjectListing, useUndoAvailability } from '../../project/store';
import { useCableRows } from '../CableList/useCableRows';
import { deviceZoneKey, deviceZoneKeys, zoneRows } from '../../project/zones';
import { getDeviceType, getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { guardedBundle } from '../../storage';
import type { WorkspaceBinding } from './WorkspaceBinding';
import type { ResolutionContext } from './conflictResolution';

/** The open project's bundle through the hydration guard: null while saving it is not safe. */
export function guardedOpenProjectBundle(projectId: string): Readonly<Record<string, unknown>> | null {
  return guardedBundle(projectId, () => {
    const state = getCurrentProjectState();
    return state ? (buildProjectBundle(state) as unknown as Record<string, unknown>) : null;
  });
}

const textOf = (value: unknown): string | undefined => (typeof value === 'string' ? value : undefined);
const numberOrText = (value: unknown): number | string => (typeof value === 'number' || typeof value === 'string' ? value : '');

function cabledDeviceIds(connections: ReadonlyArray<Connection>): Set<string> {
  const ids = new Set<string>();
  for (const cable of connections) for (const end of connectionEndpoints(cable)) if (end.deviceId) ids.add(end.deviceId);
  return ids;
}

/** An empty zone filter shows every zone, so it hides nothing. */
function hiddenZoneKeysOf(devices: ReadonlyArray<Device>, filter: readonly string[], deviceIds: readonly string[]): string[] {
  if (filter.length === 0) return [];
  const wanted = new Set(deviceIds);
  const hidden = new Set<string>();
  for (const device of devices) {
    if (!wanted.has(device.id)) continue;
    const keys = deviceZoneKeys(device);
    if (!keys.some((key) => filter.includes(key))) keys.forEach((key) => hidden.add(key));
  }
  return [...hidden];
}

export function useProjectWorkspaceBinding(projectId: string, cloudProjectId: string | null, resolution: ResolutionContext | null = null): WorkspaceBinding {
  // What the frame lists shows no position: a drag, which writes one on every move, renders none of it.
  const project = useProjectListing();
  const { canUndo, canRedo } = useUndoAvailability();
  const racks = useRacks();
  const zones = useZones();
  const vlans = useVlans();
  const { connections, kitInstances, issues, revisions, networkInterfaces, subnets, zoneFilter, dispatch, undo, redo } = project;
  const lifecycleState = project.lifecycle?.state;
  const devices = usePlacementFreeDevices(project.devices);
  const editorOpen = project.drawingEditorTarget != null || project.portShapeEditorTypeId != null;

  const rows = useMemo(() => zoneRows(devices, zones), [devices, zones]);
  const zoneKeys = useMemo(() => rows.map((row) => row.key), [rows]);
  const scheduleRows = useCableRows();
  const cableRows = useMemo(
    () => scheduleRows.map((row) => ({ connectionId: row.connectionId, cableCode: row.code, sourceLabel: row.from.deviceLabel, destinationLabel: row.to.deviceLabel })),
    [scheduleRows],
  );
  const cabled = useMemo(() => cabledDeviceIds(connections), [connections]);
  const finderDevices = useMemo(() => devices.map((device) => ({ ...device, zoneKey: deviceZoneKey(device) })), [devices]);
  // Interfaces found by address, host name or MAC lead to their device; subnets and VLANs are found too.
  const networkEntries = useMemo(
    () => networkSearchEntries(networkInterfaces, subnets, vlans, new Map(devices.map((device) => [device.id, device]))),
    [networkInterfaces, subnets, vlans, devices],
  );

  return useMemo<WorkspaceBinding>(() => {
    // Read at call time: go-to steps run after renders that may have changed the project.
    const present = (): ProjectState => getCurrentProjectState() ?? (project as unknown as ProjectState);
    const setFilter = (keys: readonly string[]) => void dispatch({ type: 'SET_ZONE_FILTER', zones: [...keys] });
    return {
      goToAccess: {
        connectionDeviceIds: (id) => {
          const cable = present().connections.find((c) => c.id === id);
          return cable ? connectionEndpoints(cable).flatMap((end) => (end.deviceId ? [end.deviceId] : [])) : null;
        },
        deviceExists: (id) => present().devices.some((d) => d.id === id),
        hiddenZoneKeys: (ids) => hiddenZoneKeysOf(present().devices, present().zoneFilter, ids),
        widenZoneFilter: (keys) => {
          const current = present().zoneFilter;
          if (current.length > 0) setFilter([...current, ...keys.filter((k) => !current.includes(k))]);
        },
        setZoneFilter: setFilter,
        select: (kind, id) => dispatch({ type: 'SELECT', selection: { kind, id } }),
        lists: () => {
          const state = present();
          return {
            devices: state.devices,
            connections: state.connections,
            racks,
            zoneKeys,
            issues: state.issues,
            subnets: state.subnets,
            revisions: state.revisions,
            networkInterfaces: state.networkInterfaces,
          };
        },
      },
      searchLists: {
        devices: devices.map((device) => ({ id: device.id, label: device.label, uniqueCode: device.uniqueCode, type: getEffectiveDeviceTypeCached(device) })),
        cableRows,
        racks,
        zoneRows: rows.map((row) => ({ key: row.key, label: row.label, name: row.name, floor: row.floor ?? undefined })),
        networkEntries,
        issues: issues.map((issue) => ({
          id: issue.id,
          number: numberOrText(issue.number),
          title: textOf(issue.title),
          statusLabel: findOption(ISSUE_STATUSES, issue.status).label,
        })),
        revisions: revisions.map((revision) => ({
          id: revision.id,
          number: numberOrText(revision.number),
          name: textOf(revision.name),
          note: textOf(revision.note),
          createdAt: textOf(revision.createdAt),
        })),
        lifecycle: lifecycleState ? { state: lifecycleState, label: LIFECYCLE_LABELS[lifecycleState as keyof typeof LIFECYCLE_LABELS] ?? lifecycleState } : null,
      },
      finderInput: {
        devices: finderDevices,
        cabledDeviceIds: cabled,
        kits: kitInstances.map((kit) => ({
          id: kit.id,
          code: kit.code ?? undefined,
          typeId: kit.productTypeId,
          components: kit.components.flatMap((c) => (c.deviceId ? [{ role: c.role, deviceId: c.deviceId }] : [])),
        })),
        resolveType: (typeId) => (typeId ? getDeviceType(typeId) : null),
        zoneFilter,
      },
      cloudProjectId,
      lifecycleState: lifecycleState ?? null,
      resolution,
      undo,
      redo,
      canUndo,
      canRedo,
      currentBundle: () => guardedOpenProjectBundle(projectId),
      editorOpen,
    };
    // `project` is read only as the last resort of `present`; the lists below decide freshness.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [projectId, cloudProjectId, lifecycleState, resolution, devices, connections, cableRows, kitInstances, issues, revisions, networkInterfaces, subnets, networkEntries, zoneFilter, racks, rows, zoneKeys, cabled, finderDevices, dispatch, undo, redo, canUndo, canRedo, editorOpen]);
}
