// A read-only projection of one saved project for agents: eight lists of agent records, each
// record copied and serialised once, with caps and a byte account of everything kept.
import { HostError } from '../hostError';
import type { AgentAccessLimits } from '../limits';
import { ownElement } from './agentList';
import {
  projectCable,
  projectDevice,
  projectFloor,
  projectKitInstance,
  projectPrintArea,
  projectRack,
  projectRackAccessory,
  projectZone,
} from './dtos';
import { createTypeResolver, type LiveTypeLookup, type TypeResolver } from './typeResolver';
import { booleanValue, integerValue, own, timeValue, utf8Length } from './valueRules';

export const AGENT_KINDS = ['devices', 'cables', 'zones', 'racks', 'floors', 'rackAccessories', 'kitInstances', 'printAreas'] as const;
export type AgentKind = (typeof AGENT_KINDS)[number];

export type SnapshotSource = 'open' | 'local' | 'cloud';

interface KindSpec {
  bundleKey: string;
  searched: ReadonlyArray<ReadonlyArray<string>>;
  project(element: unknown, types: TypeResolver, limits: AgentAccessLimits): { id: string } | null;
  /** Writes a record's JSON text; shared parts may be written once per build (see `texts`). */
  write?(record: { id: string }, texts: WeakMap<object, string>): string;
}

/** A device's text with its port list written once per list: devices of one type share it. */
function writeDevice(record: { id: string }, texts: WeakMap<object, string>): string {
  const { ports, ...head } = record as { id: string; ports: object };
  let portsText = texts.get(ports);
  if (portsText === undefined) {
    portsText = JSON.stringify(ports);
    texts.set(ports, portsText);
  }
  return `${JSON.stringify(head).slice(0, -1)},"ports":${portsText}}`;
}

export const KIND_SPECS: Readonly<Record<AgentKind, KindSpec>> = {
  devices: {
    bundleKey: 'devices',
    searched: [['id'], ['label'], ['uniqueCode'], ['zone'], ['product', 'name'], ['product', 'manufacturer'], ['product', 'model'], ['product', 'partNumber']],
    project: (e, types) => projectDevice(e, types),
    write: writeDevice,
  },
  cables: {
    bundleKey: 'connections',
    searched: [['id'], ['code'], ['signalType'], ['route'], ['notes'], ['revision']],
    project: (e, _types, limits) => projectCable(e, limits.countCap),
  },
  zones: { bundleKey: 'zones', searched: [['id'], ['name'], ['floor'], ['code']], project: projectZone },
  racks: { bundleKey: 'racks', searched: [['id'], ['name'], ['zone']], project: projectRack },
  floors: { bundleKey: 'floors', searched: [['id'], ['name'], ['code']], project: projectFloor },
  rackAccessories: { bundleKey: 'rackAccessories', searched: [['id'], ['typeId'], ['label']], project: projectRackAccessory },
  kitInstances: { bundleKey: 'kitInstances', searched: [['id'], ['productTypeId']], project: projectKitInstance },
  printAreas: { bundleKey: 'captureWindows', searched: [['id'], ['name']], project: projectPrintArea },
};

export interface SnapshotList {
  readonly items: ReadonlyArray<{ readonly id: string }>;
  /** The JSON text of each item, written once when the snapshot is built. */
  readonly texts: ReadonlyArray<string>;
  readonly byId: ReadonlyMap<string, number>;
  readonly truncated: boolean;
  readonly omitted: number;
}

export type KindCounts = Readonly<Record<AgentKind, number>>;

export interface OpenProjectState {
  unsavedChanges: boolean | null;
  cloudDirty: boolean | null;
  lastSyncError: boolean | null;
  baseCloudRevision: number | null;
  observedCloudRevision: number | null;
}

export interface ProjectSummary {
  readonly counts: KindCounts;
  readonly cloudRevision: number | null;
  readonly asOf: string | null;
  readonly state: Readonly<OpenProjectState> | null;
  readonly omitted: KindCounts;
}

export interface ProjectSnapshot {
  readonly source: SnapshotSource;
  readonly summary: ProjectSummary;
  readonly lists: Readonly<Record<AgentKind, SnapshotList>>;
  readonly bytes: number;
}

export interface SnapshotInput {
  bundle: unknown;
  source: SnapshotSource;
  cloudRevision?: unknown;
  asOf?: unknown;
  state?: Partial<Record<keyof OpenProjectState, unknown>> | null;
}

export interface SnapshotOptions {
  limits: AgentAccessLimits;
  liveLookup?: LiveTypeLookup | null;
  /** Told the size of every kept record; may throw to stop the build. */
  onBytes?: (bytes: number) => void;
}

function perKind(value: (kind: AgentKind) => number): KindCounts {
  const counts = {} as Record<AgentKind, number>;
  for (const kind of AGENT_KINDS) counts[kind] = value(kind);
  return Object.freeze(counts);
}

export function buildProjectSnapshot(input: SnapshotInput, { limits, liveLookup = null, onBytes }: SnapshotOptions): ProjectSnapshot {
  const { bundle } = input;
  const types = createTypeResolver(liveLookup, own(bundle, 'deviceTypeFallbacks'), limits);
  const lists = {} as Record<AgentKind, SnapshotList>;
  let bytes = 0;
  const sharedTexts = new WeakMap<object, string>();

  for (const kind of AGENT_KINDS) {
    const spec = KIND_SPECS[kind];
    const source = own(bundle, spec.bundleKey);
    const elements = Array.isArray(source) ? source : [];
    const items: { id: string }[] = [];
    const texts: string[] = [];
    const byId = new Map<string, number>();
    let omitted = 0;
    let examined = 0;
    while (examined < elements.length && examined < limits.scanCap && items.length < limits.listCap) {
      const element = ownElement(elements, examined);
      examined += 1;
      const record = element === undefined ? null : spec.project(element, types, limits);
      if (record === null) {
        omitted += 1;
        continue;
      }
      const text = spec.write ? spec.write(record, sharedTexts) : JSON.stringify(record);
      const length = utf8Length(text);
      bytes += length;
      if (bytes > limits.snapshotBytes) throw new HostError('too_large');
      onBytes?.(length);
      if (!byId.has(record.id)) byId.set(record.id, items.length);
      items.push(record);
      texts.push(text);
    }
    lists[kind] = Object.freeze({
      items: Object.freeze(items),
      texts: Object.freeze(texts),
      byId,
      truncated: examined < elements.length,
      omitted,
    });
  }

  const state = input.source === 'open' && input.state
    ? Object.freeze({
        unsavedChanges: booleanValue(input.state.unsavedChanges),
        cloudDirty: booleanValue(input.state.cloudDirty),
        lastSyncError: booleanValue(input.state.lastSyncError),
        baseCloudRevision: integerValue(input.state.baseCloudRevision),
        observedCloudRevision: integerValue(input.state.observedCloudRevision),
      })
    : null;
  return Object.freeze({
    source: input.source,
    summary: Object.freeze({
      counts: perKind((kind) => lists[kind].items.length),
      cloudRevision: integerValue(input.cloudRevision),
      asOf: timeValue(input.asOf),
      state,
      omitted: perKind((kind) => lists[kind].omitted),
    }),
    lists: Object.freeze(lists),
    bytes,
  });
}
