// The engineering comparison of two project snapshots, from A to B, in seven fixed groups. Each
// group lists what B added, what it removed and what it changed, with before and after already
// written as display texts, so a view only lays them out. A missing snapshot is an empty project:
// comparing against nothing lists everything as added (or removed).
import { sourceText, translate, translatePlural } from '../../i18n';
import { canonicalEqual, canonicalJson } from '../../storage/canonicalJson';
import { lifecycleLabel } from './lifecycle';

type Row = Record<string, unknown>;
type Snapshot = Record<string, unknown> | null | undefined;

export type ProjectDiffGroupKey = 'project' | 'devices' | 'connections' | 'layout' | 'commissioning' | 'network' | 'issues';

export interface ProjectDiffItem {
  id: string;
  label: string;
  targetType: string;
  /** Added connections only: their ends. */
  detail?: string;
}

export interface ProjectDiffChange {
  field: string;
  label: string;
  before: string;
  after: string;
}

export interface ProjectDiffChangedItem {
  id: string;
  label: string;
  targetType: string;
  changes: ProjectDiffChange[];
}

export interface ProjectDiffCounts {
  added: number;
  removed: number;
  changed: number;
}

export interface ProjectDiffGroup {
  key: ProjectDiffGroupKey;
  label: string;
  added: ProjectDiffItem[];
  removed: ProjectDiffItem[];
  changed: ProjectDiffChangedItem[];
  counts: ProjectDiffCounts;
}

export interface ProjectDiff {
  groups: ProjectDiffGroup[];
  totals: ProjectDiffCounts;
}

// Group labels are names of the comparison's sections, shown as they stand in every language.
const GROUP_LABELS: Readonly<Record<ProjectDiffGroupKey, string>> = {
  project: 'Progetto',
  devices: 'Dispositivi',
  connections: 'Cavi e collegamenti',
  layout: 'Layout e percorsi',
  commissioning: 'Collaudo',
  network: 'Rete',
  issues: 'Segnalazioni',
};

const DASH = '—';
const DISPLAY_LIMIT = 80;

/** How one compared value reads in the comparison: a dash for nothing, otherwise at most 80 characters. */
export function diffDisplayValue(value: unknown): string {
  if (value === null || value === undefined || value === '') return DASH;
  const text = typeof value === 'object' ? canonicalJson(value) : String(value);
  return text.slice(0, DISPLAY_LIMIT);
}

const rowsOf = (snapshot: Snapshot, key: string): Row[] => {
  const list = snapshot?.[key];
  return Array.isArray(list) ? (list.filter((row) => row !== null && typeof row === 'object') as Row[]) : [];
};
const text = (value: unknown): string => (value === null || value === undefined ? '' : String(value));
const firstText = (...values: unknown[]): string => text(values.find((v) => v !== null && v !== undefined && v !== ''));
const countOf = (value: unknown): number => (Array.isArray(value) ? value.length : 0);
const byId = (row: Row): string | null => (typeof row.id === 'string' && row.id !== '' ? row.id : null);

interface Matched {
  added: Row[];
  removed: Row[];
  /** Pairs [A, B] of records on both sides, in B's order. */
  both: Array<[Row, Row]>;
}

/** Matches two lists by key; records without a key take no part, and a repeated key counts once. */
function matchLists(a: Row[], b: Row[], keyOf: (row: Row) => string | null = byId): Matched {
  const before = new Map<string, Row>();
  for (const row of a) {
    const key = keyOf(row);
    if (key !== null && !before.has(key)) before.set(key, row);
  }
  const seen = new Set<string>();
  const result: Matched = { added: [], removed: [], both: [] };
  for (const row of b) {
    const key = keyOf(row);
    if (key === null || seen.has(key)) continue;
    seen.add(key);
    const previous = before.get(key);
    if (previous) result.both.push([previous, row]);
    else result.added.push(row);
  }
  for (const [key, row] of before) if (!seen.has(key)) result.removed.push(row);
  return result;
}

/** One compared field: how to read its value from a record and, when it needs one, how to show it. */
interface FieldSpec {
  field: string;
  label: string;
  read: (row: Row) => unknown;
  show?: (a: Row, b: Row) => [string, string];
}

const plainField = (field: string, label: string): FieldSpec => ({ field, label, read: (row) => row[field] });

function changesOf(a: Row, b: Row, fields: ReadonlyArray<FieldSpec>): ProjectDiffChange[] {
  const changes: ProjectDiffChange[] = [];
  for (const spec of fields) {
    const before = spec.read(a);
    const after = spec.read(b);
    if (canonicalEqual(before, after)) continue;
    const [beforeText, afterText] = spec.show ? spec.show(a, b) : [diffDisplayValue(before), diffDisplayValue(after)];
    changes.push({ field: spec.field, label: spec.label, before: beforeText, after: afterText });
  }
  return changes;
}

class GroupBuilder {
  readonly added: ProjectDiffItem[] = [];
  readonly removed: ProjectDiffItem[] = [];
  readonly changed: ProjectDiffChangedItem[] = [];

  constructor(readonly key: ProjectDiffGroupKey) {}

  change(id: string, label: string, targetType: string, changes: ProjectDiffChange[]): void {
    if (changes.length > 0) this.changed.push({ id, label, targetType, changes });
  }

  build(): ProjectDiffGroup {
    const counts = { added: this.added.length, removed: this.removed.length, changed: this.changed.length };
    return { key: this.key, label: GROUP_LABELS[this.key], added: this.added, removed: this.removed, changed: this.changed, counts };
  }
}

/** Names what both snapshots mention: devices by B's label, else A's, else their id. */
class Naming {
  private readonly labels = new Map<string, string>();

  constructor(a: Snapshot, b: Snapshot) {
    for (const device of [...rowsOf(a, 'devices'), ...rowsOf(b, 'devices')]) {
      const id = byId(device);
      if (id !== null && text(device.label) !== '') this.labels.set(id, text(device.label));
    }
  }

  device(id: unknown): string {
    return this.labels.get(text(id)) ?? text(id);
  }

  end(deviceId: unknown, portId: unknown): string {
    return text(deviceId) === '' ? DASH : `${this.device(deviceId)} / ${text(portId)}`;
  }
}

// ---- project ----

const TITLE_BLOCK_FIELDS: ReadonlyArray<readonly [string, string]> = [
  ['projectName', sourceText('Nome progetto')],
  ['client', sourceText('Cliente')],
  ['location', sourceText('Luogo')],
  ['revision', sourceText('Revisione cartiglio')],
  ['drawingNumber', sourceText('Numero disegno')],
];

const lifecycleState = (snapshot: Row): unknown => (snapshot.lifecycle as Row | null | undefined)?.state ?? null;
const titleBlockOf = (snapshot: Row): Row => (snapshot.titleBlock && typeof snapshot.titleBlock === 'object' ? (snapshot.titleBlock as Row) : {});

function projectGroup(a: Row, b: Row): ProjectDiffGroup {
  const group = new GroupBuilder('project');
  const compared = (s: Row) => ({ lifecycle: lifecycleState(s), titleBlock: titleBlockOf(s), cableNumberingMode: s.cableNumberingMode, codeFormat: s.codeFormat });
  if (canonicalEqual(compared(a), compared(b))) return group.build();
  const fields: FieldSpec[] = [
    {
      field: 'lifecycle',
      label: translate('Ciclo di vita'),
      read: lifecycleState,
      show: (x, y) => [diffDisplayValue(lifecycleLabel(lifecycleState(x))), diffDisplayValue(lifecycleLabel(lifecycleState(y)))],
    },
    ...TITLE_BLOCK_FIELDS.map(([field, label]): FieldSpec => ({ field, label: translate(label), read: (s) => titleBlockOf(s)[field] })),
    plainField('cableNumberingMode', translate('Numerazione cavi')),
    plainField('codeFormat', translate('Formato sigla')),
  ];
  // Every title block field takes part, so a change with no labelled field (a logo) still shows the project as changed.
  group.changed.push({ id: 'project', label: firstText(titleBlockOf(b).projectName) || translate('Progetto'), targetType: 'project', changes: changesOf(a, b, fields) });
  return group.build();
}

// ---- devices ----

const NOT_INSTANCE_PROPERTIES = new Set(['customPorts', 'customDrawing', 'customDrawingTop']);

function instanceProperties(device: Row): Row {
  const properties: Row = {};
  for (const key of Object.keys(device)) if (key.startsWith('custom') && !NOT_INSTANCE_PROPERTIES.has(key)) properties[key] = device[key];
  return properties;
}

function rackPlace(device: Row): string {
  const rack = text(device.rackId);
  const container = text(device.containerId);
  if (rack === '' && container === '') return '';
  const position = device.rackPosition === null || device.rackPosition === undefined ? '' : ` U${text(device.rackPosition)}`;
  return `${rack}${position}${container === '' ? '' : ` ${translate('in {0}', [container])}`}`.trim();
}

const portsOf = (device: Row): Row[] => (Array.isArray(device.customPorts) ? (device.customPorts.filter((p) => p && typeof p === 'object') as Row[]) : []);
const portLabel = (port: Row): string => firstText(port.label, port.id);

/** One side's account of the instance ports: ports only it has, and its values where both differ. */
function portSide(own: Row[], other: Row[]): string {
  const others = new Map(other.map((port) => [text(port.id), port]));
  const parts: string[] = [];
  for (const port of own) {
    const counterpart = others.get(text(port.id));
    if (!counterpart) {
      parts.push(portLabel(port));
      continue;
    }
    const keys = [...new Set([...Object.keys(port), ...Object.keys(counterpart)])].filter((key) => !canonicalEqual(port[key], counterpart[key]));
    if (keys.length > 0) parts.push(`${portLabel(port)}: ${keys.map((key) => `${key}=${diffDisplayValue(port[key])}`).join(', ')}`);
  }
  return parts.length > 0 ? parts.join(' · ') : DASH;
}

const DEVICE_FIELDS: () => FieldSpec[] = () => [
  plainField('label', translate('Nome')),
  plainField('uniqueCode', translate('Codice')),
  plainField('typeId', translate('Tipo')),
  plainField('zone', translate('Zona')),
  { field: 'rack', label: 'Rack', read: rackPlace },
  plainField('dinPanelId', translate('Quadro')),
  {
    field: 'customPorts',
    label: translate('Porte (istanza)'),
    read: (d) => d.customPorts,
    show: (a, b) => [portSide(portsOf(a), portsOf(b)), portSide(portsOf(b), portsOf(a))],
  },
  { field: 'custom', label: translate('Proprietà istanza'), read: instanceProperties },
  { field: 'drawing', label: translate('Disegno istanza'), read: (d) => ({ customDrawing: d.customDrawing, customDrawingTop: d.customDrawingTop }) },
  plainField('notes', translate('Note')),
];

function devicesGroup(a: Snapshot, b: Snapshot, naming: Naming): ProjectDiffGroup {
  const group = new GroupBuilder('devices');
  const { added, removed, both } = matchLists(rowsOf(a, 'devices'), rowsOf(b, 'devices'));
  const item = (device: Row): ProjectDiffItem => ({ id: text(device.id), label: naming.device(device.id), targetType: 'device' });
  group.added.push(...added.map(item));
  group.removed.push(...removed.map(item));
  const fields = DEVICE_FIELDS();
  for (const [before, after] of both) group.change(text(after.id), naming.device(after.id), 'device', changesOf(before, after, fields));
  return group.build();
}

// ---- connections ----

const branchesOf = (cable: Row): Row[] => (Array.isArray(cable.toEndpoints) ? (cable.toEndpoints.filter((e) => e && typeof e === 'object') as Row[]) : []);
const branchKey = (branch: Row): string => firstText(branch.id) || `${text(branch.deviceId)}:${text(branch.portId)}`;
const connectionLabel = (cable: Row): string => firstText(cable.code, cable.id);

interface End {
  key: string;
  label: string;
  deviceId: unknown;
  portId: unknown;
}

function endsOf(cable: Row): End[] {
  return [
    { key: 'from', label: translate('Origine'), deviceId: cable.fromDeviceId, portId: cable.fromPortId },
    { key: 'to', label: translate('Destinazione'), deviceId: cable.toDeviceId, portId: cable.toPortId },
    ...branchesOf(cable).map((branch): End => {
      const key = branchKey(branch);
      return { key, label: translate('Diramazione {0}', [key]), deviceId: branch.deviceId, portId: branch.portId };
    }),
  ];
}

/** A change per end whose device or port differs; an end on one side only shows a dash on the other. */
function endChanges(before: Row, after: Row, naming: Naming): ProjectDiffChange[] {
  const old = new Map(endsOf(before).map((end) => [end.key, end]));
  const current = endsOf(after);
  const keys = [...current.map((end) => end.key), ...[...old.keys()].filter((key) => !current.some((end) => end.key === key))];
  const now = new Map(current.map((end) => [end.key, end]));
  const changes: ProjectDiffChange[] = [];
  for (const key of keys) {
    const x = old.get(key);
    const y = now.get(key);
    if (x && y && text(x.deviceId) === text(y.deviceId) && text(x.portId) === text(y.portId)) continue;
    changes.push({
      field: `endpoint:${key}`,
      label: (y ?? x)!.label,
      before: x ? naming.end(x.deviceId, x.portId) : DASH,
      after: y ? naming.end(y.deviceId, y.portId) : DASH,
    });
  }
  return changes;
}

const CONNECTION_FIELDS: () => FieldSpec[] = () => [
  plainField('code', translate('Sigla')),
  plainField('type', translate('Segnale')),
  plainField('physicalCableTypeId', translate('Tipo fisico')),
  plainField('lengthMeters', translate('Lunghezza (m)')),
  plainField('spare', translate('Riserva')),
];

function connectionsGroup(a: Snapshot, b: Snapshot, naming: Naming): ProjectDiffGroup {
  const group = new GroupBuilder('connections');
  const { added, removed, both } = matchLists(rowsOf(a, 'connections'), rowsOf(b, 'connections'));
  for (const cable of added) {
    const branches = branchesOf(cable).length;
    const ends = `${naming.end(cable.fromDeviceId, cable.fromPortId)} → ${naming.end(cable.toDeviceId, cable.toPortId)}`;
    const detail = branches > 0 ? `${ends} ${translatePlural(branches, '+ {n} diramazione', '+ {n} diramazioni')}` : ends;
    group.added.push({ id: text(cable.id), label: connectionLabel(cable), targetType: 'connection', detail });
  }
  group.removed.push(...removed.map((cable) => ({ id: text(cable.id), label: connectionLabel(cable), targetType: 'connection' })));
  const fields = CONNECTION_FIELDS();
  for (const [before, after] of both) {
    group.change(text(after.id), connectionLabel(after), 'connection', [...changesOf(before, after, fields), ...endChanges(before, after, naming)]);
  }
  return group.build();
}

// ---- layout and routes ----

const schematicPlace = (d: Row) => ({ x: d.x ?? null, y: d.y ?? null, rotation: d.rotation ?? 0, extraPositions: d.extraPositions ?? {} });
const layoutPlace = (d: Row) => ({ drawingId: d.layoutDrawingId ?? null, x: d.layoutX ?? null, y: d.layoutY ?? null });
const manualRoute = (c: Row) => ({ manualPoints: c.manualPoints ?? null, manualPointsByZone: c.manualPointsByZone ?? {} });

function isManual(cable: Row): boolean {
  if (Array.isArray(cable.manualPoints) && cable.manualPoints.length > 0) return true;
  const byZone = cable.manualPointsByZone;
  return !!byZone && typeof byZone === 'object' && Object.values(byZone).some((points) => Array.isArray(points) && points.length > 0);
}
const routeKind = (cable: Row): string => (isManual(cable) ? translate('manuale') : translate('automatico'));

/** The project's place-giving stores: their snapshot list, item type and the label that prefixes their items. */
const PLACE_STORES = (): ReadonlyArray<readonly [string, string, string]> => [
  ['zones', 'zone', translate('Zona')],
  ['floors', 'floor', translate('Piano')],
  ['racks', 'rack', 'Rack'],
  ['dinPanels', 'electrical_panel', translate('Quadro elettrico')],
  ['drawings', 'drawing', translate('Planimetria')],
];

const PLACE_FIELDS: () => FieldSpec[] = () => [
  plainField('name', translate('Nome')),
  plainField('floor', translate('Piano')),
  plainField('zone', translate('Zona')),
  plainField('totalU', translate('Unità')),
  plainField('floorId', translate('Piano')),
];

function layoutGroup(a: Snapshot, b: Snapshot, naming: Naming): ProjectDiffGroup {
  const group = new GroupBuilder('layout');
  const placeFields: FieldSpec[] = [
    { field: 'schematic', label: translate('Posizione schema'), read: schematicPlace },
    { field: 'layout', label: translate('Posizione Device Layout'), read: layoutPlace },
  ];
  for (const [before, after] of matchLists(rowsOf(a, 'devices'), rowsOf(b, 'devices')).both) {
    group.change(text(after.id), naming.device(after.id), 'device', changesOf(before, after, placeFields));
  }
  const routeField: FieldSpec = { field: 'route', label: translate('Percorso manuale'), read: manualRoute, show: (x, y) => [routeKind(x), routeKind(y)] };
  for (const [before, after] of matchLists(rowsOf(a, 'connections'), rowsOf(b, 'connections')).both) {
    group.change(text(after.id), connectionLabel(after), 'connection', changesOf(before, after, [routeField]));
  }
  const fields = PLACE_FIELDS();
  for (const [list, targetType, prefix] of PLACE_STORES()) {
    const item = (row: Row): ProjectDiffItem => ({ id: text(row.id), label: `${prefix}: ${firstText(row.name, row.label, row.id)}`, targetType });
    const { added, removed, both } = matchLists(rowsOf(a, list), rowsOf(b, list));
    group.added.push(...added.map(item));
    group.removed.push(...removed.map(item));
    for (const [before, after] of both) group.change(text(after.id), item(after).label, targetType, changesOf(before, after, fields));
  }
  return group.build();
}

// ---- commissioning ----

function withoutStamps(value: unknown): unknown {
  if (!value || typeof value !== 'object' || Array.isArray(value)) return value;
  const { updatedAt: _at, updatedBy: _by, ...rest } = value as Row;
  return rest;
}

function commissioningGroup(a: Snapshot, b: Snapshot, naming: Naming): ProjectDiffGroup {
  const group = new GroupBuilder('commissioning');
  const deviceFields: FieldSpec[] = [
    plainField('commissioningStatus', translate('Stato collaudo')),
    { field: 'commissioning', label: translate('Fasi'), read: (d) => withoutStamps(d.commissioning) },
    { field: 'fieldData', label: translate('Dati di campo'), read: (d) => withoutStamps(d.fieldData) },
  ];
  for (const [before, after] of matchLists(rowsOf(a, 'devices'), rowsOf(b, 'devices')).both) {
    group.change(text(after.id), naming.device(after.id), 'device', changesOf(before, after, deviceFields));
  }
  const cableFields: FieldSpec[] = [
    plainField('installStatus', translate('Posa')),
    plainField('terminationStatus', translate('Terminazione')),
    plainField('testStatus', translate('Test')),
    plainField('verifyStatus', translate('Verifica')),
    { field: 'testRecords', label: translate('Prove registrate'), read: (c) => countOf(c.testRecords) },
  ];
  for (const [before, after] of matchLists(rowsOf(a, 'connections'), rowsOf(b, 'connections')).both) {
    group.change(text(after.id), connectionLabel(after), 'connection', changesOf(before, after, cableFields));
  }
  return group.build();
}

// ---- network ----

interface NetworkKind {
  list: string;
  targetType: string;
  keyOf: (row: Row) => string | null;
  labelOf: (row: Row, naming: Naming) => string;
  fields: () => FieldSpec[];
}

const switchPortKey = (row: Row): string | null => (text(row.deviceId) === '' ? null : `${text(row.deviceId)}:${text(row.portId)}`);

const NETWORK_KINDS: ReadonlyArray<NetworkKind> = [
  {
    list: 'networkInterfaces',
    targetType: 'network_interface',
    keyOf: byId,
    labelOf: (row, naming) => `${naming.device(row.deviceId)} ${firstText(row.name, row.portId)}`.trim(),
    fields: () => [
      plainField('ipv4', 'IPv4'),
      plainField('mode', translate('Indirizzamento')),
      plainField('subnetId', 'Subnet'),
      plainField('vlanId', 'VLAN'),
      plainField('hostname', 'Hostname'),
      plainField('mac', 'MAC'),
      plainField('gateway', 'Gateway'),
      plainField('portId', translate('Porta')),
      plainField('role', translate('Ruolo')),
    ],
  },
  {
    list: 'subnets',
    targetType: 'subnet',
    keyOf: byId,
    labelOf: (row) => translate('Subnet {0}', [firstText(row.name, row.cidr)]),
    fields: () => [plainField('cidr', 'CIDR'), plainField('name', translate('Nome')), plainField('vlanId', 'VLAN'), plainField('gateway', 'Gateway'), plainField('purpose', translate('Uso'))],
  },
  {
    list: 'switchPorts',
    targetType: 'switch_port',
    keyOf: switchPortKey,
    labelOf: (row, naming) => translate('{0} porta {1}', [naming.device(row.deviceId), text(row.portId)]),
    fields: () => [plainField('mode', translate('Modo')), plainField('untaggedVlanId', 'VLAN untagged'), plainField('taggedVlanIds', 'VLAN tagged'), plainField('notes', translate('Note'))],
  },
  {
    list: 'vlans',
    targetType: 'vlan',
    keyOf: byId,
    labelOf: (row) => ['VLAN', text(row.number), text(row.name)].filter((part) => part !== '').join(' '),
    fields: () => [plainField('number', translate('Numero')), plainField('name', translate('Nome'))],
  },
];

function networkGroup(a: Snapshot, b: Snapshot, naming: Naming): ProjectDiffGroup {
  const group = new GroupBuilder('network');
  for (const kind of NETWORK_KINDS) {
    const item = (row: Row): ProjectDiffItem => ({ id: kind.keyOf(row) ?? '', label: kind.labelOf(row, naming), targetType: kind.targetType });
    const { added, removed, both } = matchLists(rowsOf(a, kind.list), rowsOf(b, kind.list), kind.keyOf);
    group.added.push(...added.map(item));
    group.removed.push(...removed.map(item));
    const fields = kind.fields();
    for (const [before, after] of both) {
      const { id, label, targetType } = item(after);
      group.change(id, label, targetType, changesOf(before, after, fields));
    }
  }
  return group.build();
}

// ---- issues ----

function issuesGroup(a: Snapshot, b: Snapshot): ProjectDiffGroup {
  const group = new GroupBuilder('issues');
  const item = (issue: Row): ProjectDiffItem => ({ id: text(issue.id), label: firstText(issue.title, issue.id), targetType: 'issue' });
  const { added, removed, both } = matchLists(rowsOf(a, 'issues'), rowsOf(b, 'issues'));
  group.added.push(...added.map(item));
  group.removed.push(...removed.map(item));
  const fields: FieldSpec[] = [
    plainField('status', translate('Stato')),
    plainField('priority', translate('Priorità')),
    plainField('assignee', translate('Assegnatario')),
    plainField('title', translate('Titolo')),
    { field: 'comments', label: translate('Commenti'), read: (issue) => countOf(issue.comments) },
  ];
  for (const [before, after] of both) group.change(text(after.id), item(after).label, 'issue', changesOf(before, after, fields));
  return group.build();
}

// ---- the whole comparison ----

/** What changed from snapshot A to snapshot B; either may be missing and then counts as an empty project. */
export function diffProjectSnapshots(a: Snapshot, b: Snapshot): ProjectDiff {
  const naming = new Naming(a, b);
  const groups = [
    projectGroup(a ?? {}, b ?? {}),
    devicesGroup(a, b, naming),
    connectionsGroup(a, b, naming),
    layoutGroup(a, b, naming),
    commissioningGroup(a, b, naming),
    networkGroup(a, b, naming),
    issuesGroup(a, b),
  ];
  const totals = { added: 0, removed: 0, changed: 0 };
  for (const { counts } of groups) {
    totals.added += counts.added;
    totals.removed += counts.removed;
    totals.changed += counts.changed;
  }
  return { groups, totals };
}
