// What the history page computes before it draws: the merged log with each event's provenance,
// the filters' day bounds and author choices, the count and "show more" lines, the merged revision
// list with each revision's cloud state, sizes, the cloud tables' pages and where an entry leads.
import { sourceText, translate, translatePlural } from '../../i18n';
import { selectAuditEventsToUpload, type ShareState } from '../../storage/cloud/governance';
import type { StoredAuditEvent } from './auditLog';

// ---- the log ----

export type Provenance = 'verified' | 'pending' | 'legacy';

export const PROVENANCE_LABELS: Readonly<Record<Provenance, string>> = Object.freeze({
  verified: translate('Verificato dal server'),
  pending: translate('In invio al cloud'),
  legacy: translate('Storico non verificato'),
});

export interface HistoryEvent extends StoredAuditEvent {
  provenance?: Provenance;
}

const momentOf = (event: { at?: unknown; lastAt?: unknown }): string => String(event.lastAt ?? event.at ?? '');

// The page merges the same events again when the server's page arrives and after each upload: an
// event whose provenance stayed keeps the copy it had, so a log of tens of thousands of events is
// not copied whole each time, and the rows that did not change get the same record back.
const provenanceCopies = new WeakMap<object, HistoryEvent>();

function withProvenance(event: StoredAuditEvent, provenance: Provenance): HistoryEvent {
  const kept = provenanceCopies.get(event);
  if (kept !== undefined && kept.provenance === provenance) return kept;
  const copy: HistoryEvent = { ...event, provenance };
  // A log read from a file may hold something other than records: copied, never remembered.
  if (typeof event === 'object') provenanceCopies.set(event, copy);
  return copy;
}

/**
 * The server's events, then every local event the loaded server pages lack: `pending` when the
 * audit upload would send it now, `legacy` when it never will (older than this device's epoch,
 * another account's, or a type the server records by itself). Oldest first.
 */
export function mergeAuditEvents(
  local: ReadonlyArray<unknown>,
  server: ReadonlyArray<Record<string, unknown>>,
  { userId, epoch }: { userId: string | null; epoch: string },
): HistoryEvent[] {
  const known = new Set(server.map((event) => String(event.id)));
  const merged: HistoryEvent[] = server.map((event) => withProvenance(event as unknown as StoredAuditEvent, 'verified'));
  const noCounts = new Map<string, number>();
  for (const event of local as StoredAuditEvent[]) {
    if (!event || known.has(event.id)) continue;
    const sending = selectAuditEventsToUpload([event], noCounts, { userId, epoch }).length === 1;
    merged.push(withProvenance(event, sending ? 'pending' : 'legacy'));
  }
  return merged.sort((a, b) => (momentOf(a) < momentOf(b) ? -1 : momentOf(a) > momentOf(b) ? 1 : 0));
}

/** A chosen day ("2026-03-27") as the first or the last instant of that local day, ISO-8601. */
export function dayBound(day: string, edge: 'start' | 'end'): string | undefined {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  if (!match) return undefined;
  const [year, month, date] = [Number(match[1]), Number(match[2]) - 1, Number(match[3])];
  const moment = edge === 'start' ? new Date(year, month, date, 0, 0, 0, 0) : new Date(year, month, date, 23, 59, 59, 999);
  return Number.isNaN(moment.getTime()) ? undefined : moment.toISOString();
}

export interface AuthorChoice {
  key: string;
  name: string;
}

/** One choice per actor (its id, else its kind), named as first seen, in natural order of names. */
export function authorChoices(events: ReadonlyArray<{ actor?: unknown }>): AuthorChoice[] {
  const seen = new Map<string, string>();
  for (const event of events) {
    const actor = (event.actor ?? {}) as { id?: unknown; kind?: unknown; name?: unknown };
    const key = typeof actor.id === 'string' && actor.id !== '' ? actor.id : String(actor.kind ?? '');
    if (key === '' || seen.has(key)) continue;
    seen.set(key, typeof actor.name === 'string' && actor.name !== '' ? actor.name : key);
  }
  const collator = new Intl.Collator(undefined, { numeric: true, sensitivity: 'base' });
  return [...seen].map(([key, name]) => ({ key, name })).sort((a, b) => collator.compare(a.name, b.name) || (a.key < b.key ? -1 : 1));
}

export function auditCountLine(shown: number, total: number): string {
  const count = translatePlural(shown, '{n} evento', '{n} eventi');
  const of = shown < total ? ` ${translate('su {0}', [total])}` : '';
  return `${count}${of} ${translate('· gli spostamenti e le modifiche ripetute sullo stesso oggetto entro un minuto sono un solo evento')}`;
}

export const AUDIT_ROWS_STEP = 100;

/** The label of the button that shows more rows; null when every row is shown. */
export function showMoreLabel(shownRows: number, totalRows: number): string | null {
  const left = totalRows - shownRows;
  if (left <= 0) return null;
  if (left === 1) return translate('Mostra un altro');
  return translate('Mostra altri {0}', [Math.min(AUDIT_ROWS_STEP, left)]);
}

export function emptyLogText(logHasEvents: boolean): string {
  const tail = logHasEvents ? translate('con questi filtri') : translate('— le azioni significative compariranno qui');
  return `${translate('Nessun evento registrato')} ${tail}.`;
}

export function serverStatusLine(loadError: string | null, upload: { pending: number; lastError: string }): string {
  let line = translate('Cronologia del server');
  if (loadError !== null) line += ` ${translate('non disponibile: {0}', [loadError || translate('Cronologia cloud non disponibile.')])}`;
  if (upload.lastError) line += ` ${translate('· invio non riuscito: {0}', [upload.lastError])}`;
  else if (upload.pending > 0) line += ` ${translatePlural(upload.pending, '· {n} evento in invio', '· {n} eventi in invio')}`;
  return line;
}

// ---- revisions ----

export type CloudState = 'shared' | 'uploading' | 'failed' | 'local';

export const CLOUD_STATE_LABELS: Readonly<Record<CloudState, string>> = Object.freeze({
  shared: translate('Condivisa nel cloud'),
  uploading: translate('Invio in corso…'),
  failed: translate('Invio non riuscito — solo su questo dispositivo'),
  local: translate('Solo su questo dispositivo'),
});

export interface ListedRevision {
  revision: Record<string, unknown> & { id: string; number?: unknown; createdAt?: unknown };
  cloudState: CloudState;
  cloudMessage?: string;
  onServer: boolean;
  snapshotHere: boolean;
  /** Its snapshot can be opened: here, or fetched from the server. */
  available: boolean;
}

/**
 * The local revisions overlaid by the server's rows of the same id, then the server-only ones;
 * highest number first, then newest.
 */
export function mergeRevisions(
  local: ReadonlyArray<Record<string, unknown>>,
  server: ReadonlyArray<Record<string, unknown>>,
  shares: ReadonlyMap<string, ShareState>,
  snapshotIds: ReadonlySet<string>,
): ListedRevision[] {
  const serverById = new Map(server.map((row) => [String(row.id), row]));
  const localIds = new Set(local.map((row) => String(row.id)));
  const rows = [...local.map((row) => ({ ...row, ...(serverById.get(String(row.id)) ?? {}) })), ...server.filter((row) => !localIds.has(String(row.id)))];
  const listed = rows.map((row): ListedRevision => {
    const id = String(row.id);
    const onServer = serverById.has(id);
    const share = shares.get(id);
    const cloudState: CloudState = onServer ? 'shared' : (share?.state ?? 'local');
    const snapshotHere = snapshotIds.has(id);
    return { revision: { ...row, id }, cloudState, ...(share?.message && !onServer ? { cloudMessage: share.message } : {}), onServer, snapshotHere, available: snapshotHere || onServer };
  });
  const numberOf = (r: ListedRevision) => (typeof r.revision.number === 'number' ? r.revision.number : 0);
  return listed.sort((a, b) => numberOf(b) - numberOf(a) || (String(b.revision.createdAt ?? '') < String(a.revision.createdAt ?? '') ? -1 : String(b.revision.createdAt ?? '') > String(a.revision.createdAt ?? '') ? 1 : 0));
}

export function formatSize(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1_048_576) return translate('{0} KB', [Math.round(bytes / 1024)]);
  return translate('{0} MB', [(bytes / 1_048_576).toFixed(1)]);
}

// ---- the cloud tables ----

export const CHANGE_CATEGORY_LABELS: Readonly<Record<string, string>> = Object.freeze({
  project: sourceText('Progetto'),
  devices: sourceText('Dispositivi'),
  connections: sourceText('Connessioni'),
  zones: sourceText('Zone'),
  vlans: sourceText('VLAN'),
  racks: sourceText('Rack'),
  electrical_panels: sourceText('Quadri elettrici'),
  drawings: sourceText('Planimetrie'),
  device_layout: 'Device Layout',
  cable_routes: sourceText('Percorsi cavi'),
  commissioning: sourceText('Commissioning'),
  network: sourceText('Rete'),
  equipment: sourceText('Apparati'),
  other: sourceText('Altro'),
});

const CHANGE_EVENT_LABELS: Readonly<Record<string, string>> = { project_saved: sourceText('Salvataggio'), checkpoint_created: sourceText('Versione creata'), project_restored: sourceText('Ripristino') };
const CLIENT_LABELS: Readonly<Record<string, string>> = { web: sourceText('Web'), desktop: sourceText('Desktop') };
export const VERSION_TYPE_LABELS: Readonly<Record<string, string>> = { manual: sourceText('Checkpoint manuale'), pre_restore: sourceText('Prima del ripristino') };

/** Who made a cloud row, as the reader sees it. */
export function cloudActorLabel(actorId: string | null, userId: string | null): string {
  if (!actorId) return translate('Utente eliminato');
  return actorId === userId ? translate('Tu') : translate('Collaboratore');
}

export const clientLabel = (clientType: string): string => (CLIENT_LABELS[clientType] ? translate(CLIENT_LABELS[clientType]) : '');

/** The second line of a cloud save: type, revision, then what changed or the checkpoint's name. */
export function changeEventLine(event: { eventType: string; projectRevision: number | null; changeSummary: { categories?: unknown } | null; metadata: Record<string, unknown> }): string {
  let line = CHANGE_EVENT_LABELS[event.eventType] ? translate(CHANGE_EVENT_LABELS[event.eventType]) : event.eventType;
  if (event.projectRevision !== null && event.projectRevision !== undefined) line += ` ${translate('· Rev {0}', [event.projectRevision])}`;
  const categories = Array.isArray(event.changeSummary?.categories) ? (event.changeSummary.categories as unknown[]).map(String) : [];
  if (categories.length > 0) line += ` · ${categories.map((c) => (CHANGE_CATEGORY_LABELS[c] ? translate(CHANGE_CATEGORY_LABELS[c]) : c)).join(', ')}`;
  else if (event.eventType === 'checkpoint_created' && typeof event.metadata?.name === 'string' && event.metadata.name) line += ` · "${event.metadata.name}"`;
  return line;
}

/** The warning a version restore adds when colleagues have the project open. */
export function openPagesWarning(others: number): string {
  if (others <= 0) return '';
  if (others === 1) return ` ${translate('Attenzione: un altro collaboratore ha il progetto aperto in questo momento — le sue modifiche non sincronizzate potrebbero andare perse.')}`;
  return ` ${translate('Attenzione: {0} altri collaboratori hanno il progetto aperto in questo momento — le loro modifiche non sincronizzate potrebbero andare perse.', [others])}`;
}

// ---- where an entry leads ----

export interface GoTarget {
  type: string;
  id?: string | null;
}

export interface GoContext {
  canChangeView: boolean;
  exists: (type: 'device' | 'connection', id: string) => boolean;
}

const ALWAYS_FOLLOWED = new Set(['issue', 'revision', 'network_interface', 'subnet', 'switch_port']);

export function canGo(target: GoTarget | null | undefined, context: GoContext): boolean {
  if (!target) return false;
  if (!target.id || !context.canChangeView) return target.type === 'revision';
  if (target.type === 'device' || target.type === 'connection') return context.exists(target.type, target.id);
  return ALWAYS_FOLLOWED.has(target.type);
}

export type GoStep = { tab: 'revisions' } | { view: 'schematic'; select: { kind: 'device' | 'connection'; id: string } } | { view: 'commissioning' | 'network' };

export function goStep(target: GoTarget): GoStep {
  if (target.type === 'revision') return { tab: 'revisions' };
  if ((target.type === 'device' || target.type === 'connection') && target.id) return { view: 'schematic', select: { kind: target.type, id: target.id } };
  if (target.type === 'issue') return { view: 'commissioning' };
  return { view: 'network' };
}
