// What one editing action changed, as event drafts: the project before and after are compared
// list by list, and only lists the action replaced are walked. Records are matched by id and
// compared by identity first, so an untouched record costs nothing.
import type { AnyAction } from '../../project/neighbours';
import type { ProjectState } from '../../project/records';
import { replacedIndexes } from '../../project/reducer/replacedRecords';
import type { AuditDraft, AuditTarget } from './auditLog';

type Row = Record<string, unknown>;

const TEXT_LIMIT = 120;
const DASH = '—';

/** Values taken from the project into events are text of at most 120 characters. */
export const clip = (value: unknown): string => (value === null || value === undefined ? '' : String(value).slice(0, TEXT_LIMIT));
const orDash = (value: unknown): string => clip(value) || DASH;
const same = (a: unknown, b: unknown): boolean => a === b || JSON.stringify(a) === JSON.stringify(b);
const differs = (before: Row, after: Row, fields: ReadonlyArray<string>): boolean => fields.some((field) => !same(before[field], after[field]));

const deviceLabel = (device: Row): string => clip(device.label || device.uniqueCode || device.id);
const cableLabel = (cable: Row): string => clip(cable.code || cable.id);
const target = (type: string, id: unknown, label: string): AuditTarget => ({ type, id: id === null || id === undefined ? null : String(id), label });

interface Comparison {
  added: Row[];
  changed: Array<[Row, Row]>;
  removed: Row[];
}

function compareLists(before: ReadonlyArray<Row> | undefined, after: ReadonlyArray<Row> | undefined, keyOf: (row: Row) => string | null = (row) => (typeof row.id === 'string' && row.id !== '' ? row.id : null)): Comparison | null {
  if (before === after) return null;
  // An edit that replaces records in place keeps the list's order: identities decide at once, and
  // the reducer's own note of what it replaced spares comparing the rest.
  if (before && after && before.length === after.length) {
    const changed: Array<[Row, Row]> = [];
    const known = replacedIndexes(before, after);
    let aligned = true;
    for (const i of known ?? []) {
      const previous = before[i];
      const row = after[i];
      if (previous === row) continue;
      const key = row && keyOf(row);
      if (key && previous && keyOf(previous) === key) changed.push([previous, row]);
      else aligned = false;
    }
    if (known && aligned) return { added: [], changed, removed: [] };
    changed.length = 0;
    aligned = true;
    for (let i = 0; i < after.length && aligned; i += 1) {
      const previous = before[i];
      const row = after[i];
      if (previous === row) continue;
      const key = row && keyOf(row);
      if (key && previous && keyOf(previous) === key) changed.push([previous, row]);
      else aligned = false;
    }
    if (aligned) return { added: [], changed, removed: [] };
  }
  const old = new Map<string, Row>();
  for (const row of before ?? []) {
    const key = row && keyOf(row);
    if (key) old.set(key, row);
  }
  const result: Comparison = { added: [], changed: [], removed: [] };
  const seen = new Set<string>();
  for (const row of after ?? []) {
    const key = row && keyOf(row);
    if (!key) continue;
    seen.add(key);
    const previous = old.get(key);
    if (!previous) result.added.push(row);
    else if (previous !== row) result.changed.push([previous, row]);
  }
  for (const [key, row] of old) if (!seen.has(key)) result.removed.push(row);
  return result;
}

// ---- devices ----

const DEVICE_PROPERTY_FIELDS = ['customColor', 'customWidth', 'customHeight', 'customPorts', 'customPartNumber', 'customManufacturer', 'customModel', 'customDrawing', 'customDrawingTop', 'notes', 'onSchematic', 'showRearImage'];
const nameOf = (pair: unknown): string => {
  const p = (pair ?? {}) as Row;
  return clip(p.label || p.uniqueCode);
};
const renameSummary = (meta: Row) => `Dispositivo rinominato: ${nameOf(meta.before)} → ${nameOf(meta.after)}`;
const rackPlace = (device: Row) => ({ rackId: device.rackId ?? null, rackPosition: device.rackPosition ?? null, containerId: device.containerId ?? null });
const FIELD_STAMPS = new Set(['updatedAt', 'updatedBy']);

function deviceDrafts({ added, changed, removed }: Comparison): AuditDraft[] {
  const drafts: AuditDraft[] = [];
  for (const device of added) {
    const label = deviceLabel(device);
    drafts.push({ type: 'device_added', domain: 'device', target: target('device', device.id, label), summary: `Dispositivo aggiunto: ${label}`, meta: { typeId: clip(device.typeId), zone: clip(device.zone) } });
  }
  for (const [before, after] of changed) {
    const label = deviceLabel(after);
    const on = target('device', after.id, label);
    const id = String(after.id);
    if (differs(before, after, ['label', 'uniqueCode'])) {
      const meta = { before: { label: clip(before.label), uniqueCode: clip(before.uniqueCode) }, after: { label: clip(after.label), uniqueCode: clip(after.uniqueCode) } };
      drafts.push({ type: 'device_renamed', domain: 'device', target: on, summary: `Dispositivo rinominato: ${deviceLabel(before)} → ${label}`, meta, coalesce: `rename:${id}`, format: renameSummary });
    }
    if (differs(before, after, ['zone', 'zoneId'])) {
      drafts.push({ type: 'device_zone_changed', domain: 'device', target: on, summary: `${label}: zona ${orDash(before.zone)} → ${orDash(after.zone)}`, meta: { before: clip(before.zone), after: clip(after.zone) } });
    }
    if (differs(before, after, ['rackId', 'rackPosition', 'containerId'])) {
      drafts.push({ type: 'device_rack_changed', domain: 'device', target: on, summary: `${label}: posizione rack aggiornata`, meta: { before: rackPlace(before), after: rackPlace(after) }, coalesce: `rack:${id}` });
    }
    if (differs(before, after, ['x', 'y', 'extraPositions'])) {
      drafts.push({ type: 'device_moved', domain: 'device', target: on, summary: `${label} spostato nello schema`, meta: {}, coalesce: `move:${id}` });
    }
    if (differs(before, after, ['layoutX', 'layoutY', 'layoutDrawingId'])) {
      drafts.push({ type: 'device_layout_moved', domain: 'device', target: on, summary: `${label} spostato nel Device Layout`, meta: {}, coalesce: `layout:${id}` });
    }
    if (differs(before, after, ['commissioning', 'commissioningStatus'])) {
      const format = (meta: Row) => `${label}: collaudo ${orDash(meta.before)} → ${orDash(meta.after)}`;
      const meta = { before: clip(before.commissioningStatus), after: clip(after.commissioningStatus) };
      drafts.push({ type: 'device_commissioning_changed', domain: 'commissioning', target: on, summary: format(meta), meta, coalesce: `commission:${id}`, format });
    }
    if (!same(before.fieldData, after.fieldData)) {
      const old = (before.fieldData ?? {}) as Row;
      const next = (after.fieldData ?? {}) as Row;
      const fields = Object.keys(next).filter((key) => !FIELD_STAMPS.has(key) && !same(old[key], next[key])).slice(0, 10);
      drafts.push({ type: 'device_field_data_changed', domain: 'commissioning', target: on, summary: `${label}: dati di campo aggiornati`, meta: { fields }, coalesce: `field:${id}` });
    }
    const properties = DEVICE_PROPERTY_FIELDS.filter((field) => !same(before[field], after[field]));
    if (properties.length > 0) {
      drafts.push({ type: 'device_changed', domain: 'device', target: on, summary: `${label}: proprietà aggiornate`, meta: { fields: properties }, coalesce: `props:${id}` });
    }
  }
  for (const device of removed) {
    const label = deviceLabel(device);
    drafts.push({ type: 'device_removed', domain: 'device', target: target('device', device.id, label), summary: `Dispositivo rimosso: ${label}`, meta: { typeId: clip(device.typeId), zone: clip(device.zone) } });
  }
  return drafts;
}

/** The one event of a product replacement, with what it carried over. */
export function deviceTypeReplacedEvent(before: ProjectState, after: ProjectState, action: AnyAction): AuditDraft[] {
  const id = action.deviceId;
  const old = before.devices.find((d) => d.id === id) as Row | undefined;
  const next = after.devices.find((d) => d.id === id) as Row | undefined;
  if (!old || !next || old === next) return [];
  const connectionsAfter = new Map(after.connections.map((c) => [c.id, c]));
  const cablesRemapped = before.connections.filter((c) => connectionsAfter.has(c.id) && connectionsAfter.get(c.id) !== c).length;
  const interfacesAfter = new Map(after.networkInterfaces.map((n) => [n.id, n]));
  let interfacesRemapped = 0;
  let interfacesDetached = 0;
  for (const iface of before.networkInterfaces) {
    if (iface.deviceId !== id) continue;
    const replaced = interfacesAfter.get(iface.id);
    if (!replaced || replaced === iface) continue;
    if ((replaced as unknown as Row).portId !== null && (replaced as unknown as Row).portId !== undefined) interfacesRemapped += 1;
    else interfacesDetached += 1;
  }
  const label = deviceLabel(next);
  return [
    {
      type: 'device_type_replaced',
      domain: 'device',
      target: target('device', id, label),
      summary: `${label}: prodotto sostituito ${clip(old.typeId)} → ${clip(next.typeId)}`,
      meta: {
        fromTypeId: clip(old.typeId),
        toTypeId: clip(next.typeId),
        cablesRemapped,
        interfacesRemapped,
        interfacesDetached,
        switchPortsRemapped: after.switchPorts.filter((p) => p.deviceId === id).length,
        overridesReset: Object.keys(old).filter((key) => key.startsWith('custom') && !(key in next)).length,
      },
    },
  ];
}

// ---- connections ----

const STATUS_FIELDS = ['installStatus', 'terminationStatus', 'testStatus', 'verifyStatus'];

function endsOf(cable: Row): string[] {
  const ends = [`from:${cable.fromDeviceId ?? ''}/${cable.fromPortId ?? ''}`, `to:${cable.toDeviceId ?? ''}/${cable.toPortId ?? ''}`];
  const branches = Array.isArray(cable.toEndpoints) ? (cable.toEndpoints as Row[]) : [];
  branches.forEach((branch, index) => ends.push(`branch:${branch?.id ?? index}:${branch?.deviceId ?? ''}/${branch?.portId ?? ''}`));
  return ends;
}

const cableChangeSummary = (meta: Row): string => {
  const before = (meta.before ?? {}) as Row;
  const after = (meta.after ?? {}) as Row;
  const types = before.type !== after.type ? ` (${clip(before.type)} → ${clip(after.type)})` : '';
  return `Cavo ${orDash(before.code)} → ${orDash(after.code)}${types}`;
};

function connectionDrafts({ added, changed, removed }: Comparison, devices: ReadonlyArray<Row>, action: AnyAction): AuditDraft[] {
  const drafts: AuditDraft[] = [];
  let byId: Map<unknown, Row> | null = null;
  const endLabel = (id: unknown) => {
    byId ??= new Map(devices.map((d) => [d.id, d]));
    const device = byId.get(id);
    return device ? deviceLabel(device) : clip(id);
  };
  for (const cable of added) {
    const label = cableLabel(cable);
    const branches = Array.isArray(cable.toEndpoints) ? cable.toEndpoints.length : 0;
    drafts.push({
      type: 'connection_added',
      domain: 'connection',
      target: target('connection', cable.id, label),
      summary: `Cavo aggiunto: ${label} (${endLabel(cable.fromDeviceId)} → ${endLabel(cable.toDeviceId)})`,
      meta: { signal: clip(cable.type), branches },
    });
  }
  for (const [before, after] of changed) {
    const label = cableLabel(after);
    const on = target('connection', after.id, label);
    const id = String(after.id);
    const oldEnds = endsOf(before);
    const newEnds = endsOf(after);
    if (!same(oldEnds, newEnds)) {
      const meta = { before: oldEnds.filter((end) => !newEnds.includes(end)), after: newEnds.filter((end) => !oldEnds.includes(end)) };
      drafts.push(
        action.type === 'REMAP_PORT_ENDPOINTS'
          ? { type: 'endpoint_repaired', domain: 'connection', target: on, summary: `${label}: estremità ricollegata a una porta esistente`, meta }
          : { type: 'connection_endpoint_changed', domain: 'connection', target: on, summary: `${label}: estremità modificate`, meta },
      );
    }
    if (differs(before, after, ['code', 'type'])) {
      const meta = { before: { code: clip(before.code), type: clip(before.type) }, after: { code: clip(after.code), type: clip(after.type) } };
      const types = before.type !== after.type ? ` (${clip(before.type)} → ${clip(after.type)})` : '';
      drafts.push({ type: 'cable_changed', domain: 'connection', target: on, summary: `Cavo ${cableLabel(before)} → ${label}${types}`, meta, coalesce: `cable:${id}`, format: cableChangeSummary });
    }
    const oldTests = new Set(((before.testRecords as Row[] | undefined) ?? []).map((r) => r?.id));
    const newTests = ((after.testRecords as Row[] | undefined) ?? []).filter((r) => r && !oldTests.has(r.id));
    for (const record of newTests) {
      const method = record.methodLabel ? ` (${clip(record.methodLabel)})` : '';
      drafts.push({
        type: 'cable_test_recorded',
        domain: 'commissioning',
        target: on,
        summary: `${label}: test ${clip(record.result)}${method}`,
        meta: { result: clip(record.result), method: clip(record.method), target: record.target ?? null },
      });
    }
    const fields = STATUS_FIELDS.filter((field) => !(field === 'testStatus' && newTests.length > 0) && !same(before[field], after[field]));
    if (fields.length > 0) {
      const parts = fields.map((field) => `${field} ${orDash(before[field])} → ${orDash(after[field])}`);
      drafts.push({ type: 'cable_status_changed', domain: 'commissioning', target: on, summary: `${label}: ${parts.join(', ')}`, meta: { fields }, coalesce: `cstatus:${id}:${fields.join(',')}` });
    }
    if (differs(before, after, ['manualPoints', 'manualPointsByZone'])) {
      drafts.push({ type: 'cable_route_edited', domain: 'connection', target: on, summary: `${label}: percorso modificato`, meta: {}, coalesce: `route:${id}` });
    }
  }
  for (const cable of removed) {
    const label = cableLabel(cable);
    drafts.push({ type: 'connection_removed', domain: 'connection', target: target('connection', cable.id, label), summary: `Cavo rimosso: ${label}`, meta: { signal: clip(cable.type) } });
  }
  return drafts;
}

// ---- issues and attachments ----

const CLOSED = new Set(['resolved', 'closed']);

function issueDrafts({ added, changed, removed }: Comparison): AuditDraft[] {
  const drafts: AuditDraft[] = [];
  for (const issue of added) {
    const title = clip(issue.title);
    drafts.push({ type: 'issue_created', domain: 'issue', target: target('issue', issue.id, title), summary: `Segnalazione aperta: ${title}`, meta: { status: clip(issue.status), priority: clip(issue.priority) } });
  }
  for (const [before, after] of changed) {
    const title = clip(after.title);
    const on = target('issue', after.id, title);
    if (before.status !== after.status) {
      const wasClosed = CLOSED.has(String(before.status));
      const isClosed = CLOSED.has(String(after.status));
      const type = !wasClosed && isClosed ? 'issue_resolved' : wasClosed && !isClosed ? 'issue_reopened' : 'issue_status_changed';
      drafts.push({ type, domain: 'issue', target: on, summary: `${title}: ${clip(before.status)} → ${clip(after.status)}`, meta: { before: clip(before.status), after: clip(after.status) } });
    } else if (differs(before, after, ['title', 'priority', 'assignee', 'description'])) {
      drafts.push({ type: 'issue_updated', domain: 'issue', target: on, summary: `Segnalazione aggiornata: ${title}`, meta: {}, coalesce: `issue:${String(after.id)}` });
    }
    const comments = (row: Row) => (Array.isArray(row.comments) ? row.comments.length : 0);
    if (comments(after) > comments(before)) drafts.push({ type: 'issue_commented', domain: 'issue', target: on, summary: `Commento su: ${title}`, meta: {} });
  }
  for (const issue of removed) {
    const title = clip(issue.title);
    drafts.push({ type: 'issue_removed', domain: 'issue', target: target('issue', issue.id, title), summary: `Segnalazione eliminata: ${title}`, meta: {} });
  }
  return drafts;
}

function attachmentDrafts({ added, removed }: Comparison): AuditDraft[] {
  const name = (a: Row) => clip(a.name || a.fileName);
  return [
    ...added.map((a): AuditDraft => ({ type: 'attachment_added', domain: 'issue', target: target('attachment', a.id, name(a)), summary: `Allegato aggiunto: ${name(a)}`, meta: { mimeType: clip(a.mimeType) } })),
    ...removed.map((a): AuditDraft => ({ type: 'attachment_removed', domain: 'issue', target: target('attachment', a.id, name(a)), summary: `Allegato rimosso: ${name(a)}`, meta: {} })),
  ];
}

// ---- network records ----

const NETWORK_KINDS = [
  ['networkInterfaces', 'network_interface', 'Interfaccia di rete'],
  ['subnets', 'subnet', 'Subnet'],
  ['switchPorts', 'switch_port', 'Porta switch'],
] as const;

const networkKey = (row: Row): string | null => {
  if (typeof row.id === 'string' && row.id !== '') return row.id;
  return row.deviceId !== undefined && row.portId !== undefined ? `${row.deviceId}:${row.portId}` : null;
};

function networkDrafts(before: ProjectState, after: ProjectState): AuditDraft[] {
  const drafts: AuditDraft[] = [];
  const devices = new Map([...before.devices, ...after.devices].map((d) => [d.id, d as unknown as Row]));
  for (const [list, kind, kindLabel] of NETWORK_KINDS) {
    const comparison = compareLists(before[list] as unknown as Row[], after[list] as unknown as Row[], networkKey);
    if (!comparison) continue;
    const labelOf = (row: Row): string => {
      const named = [row.name, row.hostname, row.ipv4, row.cidr].find((v) => v !== null && v !== undefined && v !== '');
      if (named !== undefined) return clip(named);
      const device = typeof row.deviceId === 'string' ? devices.get(row.deviceId) : undefined;
      if (row.deviceId) return clip(`${device ? deviceLabel(device) : String(row.deviceId)} ${row.portId ?? ''}`);
      return clip(networkKey(row));
    };
    const draft = (row: Row, change: string, verb: string, extra: Row = {}, coalesce?: string): AuditDraft => ({
      type: 'network_assignment_changed',
      domain: 'network',
      target: target(kind, networkKey(row), labelOf(row)),
      summary: `${kindLabel} ${verb}: ${labelOf(row)}`,
      meta: { change, ...extra },
      ...(coalesce ? { coalesce } : {}),
    });
    for (const row of comparison.added) drafts.push(draft(row, 'added', 'aggiunto'));
    for (const [old, row] of comparison.changed) {
      const fields = Object.keys(row).filter((key) => !same(old[key], row[key])).slice(0, 10);
      drafts.push(draft(row, 'changed', 'aggiornato', { fields }, `net:${kind}:${networkKey(row)}`));
    }
    for (const row of comparison.removed) drafts.push(draft(row, 'removed', 'rimosso'));
  }
  return drafts;
}

// ---- the whole action ----

export function deriveAuditEvents(before: ProjectState, after: ProjectState, action: AnyAction): AuditDraft[] {
  if (action.type === 'REPLACE_DEVICE_TYPE') return deviceTypeReplacedEvent(before, after, action);
  const drafts: AuditDraft[] = [];
  const devices = compareLists(before.devices as unknown as Row[], after.devices as unknown as Row[]);
  if (devices) drafts.push(...deviceDrafts(devices));
  const connections = compareLists(before.connections as unknown as Row[], after.connections as unknown as Row[]);
  if (connections) drafts.push(...connectionDrafts(connections, after.devices as unknown as Row[], action));
  const issues = compareLists(before.issues as Row[], after.issues as Row[]);
  if (issues) drafts.push(...issueDrafts(issues));
  const attachments = compareLists(before.attachments as Row[], after.attachments as Row[]);
  if (attachments) drafts.push(...attachmentDrafts(attachments));
  if (before.networkInterfaces !== after.networkInterfaces || before.subnets !== after.subnets || before.switchPorts !== after.switchPorts) {
    drafts.push(...networkDrafts(before, after));
  }
  const oldName = clip(before.titleBlock?.projectName);
  const newName = clip(after.titleBlock?.projectName);
  if (before.titleBlock !== after.titleBlock && oldName !== newName) {
    drafts.push({ type: 'project_renamed', domain: 'project', target: target('project', null, newName), summary: `Progetto rinominato: ${oldName || DASH} → ${newName || DASH}`, meta: {}, coalesce: 'rename:project' });
  }
  if (action.type === 'APPLY_AGENT_BATCH' && typeof action.proposalId === 'string') {
    const client = typeof action.agentClient === 'string' && action.agentClient !== '' ? clip(action.agentClient) : '';
    drafts.push({
      type: 'agent_proposal_applied',
      domain: 'edit',
      target: null,
      summary: `Modifiche proposte da un agente e approvate${client ? `: ${client}` : ''}`,
      meta: { proposalId: action.proposalId, client },
    });
  }
  return drafts;
}
