// The search index of the open project and its ranking: an exact identifier first, then an
// exact text, a prefix, a substring. Entries keep identifier-like texts (codes, addresses)
// apart from descriptive ones so that a network hit can say which interface matched.
import { translate } from '../../i18n';

export type SearchType = 'device' | 'connection' | 'issue' | 'rack' | 'zone' | 'subnet' | 'vlan' | 'lifecycle' | 'revision';

export const SEARCH_TYPE_ORDER: Readonly<Record<SearchType, number>> = Object.freeze({
  device: 0, connection: 1, issue: 2, rack: 3, zone: 4, subnet: 5, vlan: 6, lifecycle: 7, revision: 8,
});

export interface SearchEntry {
  type: SearchType;
  id: string;
  title: string;
  subtitle: string;
  ids: string[];
  texts: string[];
  netSubtitle?: string;
}

export interface SearchHit {
  type: SearchType;
  id: string;
  title: string;
  subtitle: string;
  score: number;
}

export interface SearchLists {
  devices?: ReadonlyArray<{
    id: string;
    label?: string;
    uniqueCode?: string;
    /** The effective device type's texts. */
    type?: { name?: string; partNumber?: string; model?: string; manufacturer?: string } | null;
  }>;
  cableRows?: ReadonlyArray<{ connectionId: string; cableCode?: string; sourceLabel?: string; destinationLabel?: string }>;
  racks?: ReadonlyArray<{ id: string; name?: string; zone?: string }>;
  zoneRows?: ReadonlyArray<{ key: string; label: string; name?: string; floor?: string }>;
  issues?: ReadonlyArray<{ id: string; number: number | string; title?: string; statusLabel?: string }>;
  /** Interfaces with their addresses, host names and MAC addresses, subnets and VLANs. */
  networkEntries?: ReadonlyArray<{ type: SearchType; id: string; title: string; subtitle: string; texts: readonly (string | undefined)[] }>;
  revisions?: ReadonlyArray<{ id: string; number: number | string; name?: string; note?: string; stateLabel?: string; createdAt?: string }>;
  lifecycle?: { state: string; label: string } | null;
}

const clean = (values: ReadonlyArray<unknown>): string[] =>
  values.filter((v): v is string | number => (typeof v === 'string' && v !== '') || typeof v === 'number').map((v) => String(v).toLowerCase());

export function buildProjectSearchIndex(lists: SearchLists): SearchEntry[] {
  const entries: SearchEntry[] = [];
  for (const d of lists.devices ?? []) {
    const type = d.type ?? {};
    entries.push({
      type: 'device', id: d.id, title: d.label ?? '',
      subtitle: [d.uniqueCode, type.name].filter(Boolean).join(' · '),
      ids: clean([d.uniqueCode]),
      texts: clean([d.label, type.partNumber, type.model, type.name, type.manufacturer]),
    });
  }
  const rowsByConnection = new Map<string, NonNullable<SearchLists['cableRows']>[number][]>();
  for (const row of lists.cableRows ?? []) {
    const rows = rowsByConnection.get(row.connectionId) ?? [];
    rows.push(row);
    rowsByConnection.set(row.connectionId, rows);
  }
  for (const [id, rows] of rowsByConnection) {
    const code = rows[0].cableCode;
    entries.push({
      type: 'connection', id, title: code || translate('(senza codice)'),
      subtitle: `${rows[0].sourceLabel ?? ''} → ${rows.map((r) => r.destinationLabel ?? '').join(', ')}`,
      ids: clean([code]), texts: [],
    });
  }
  for (const issue of lists.issues ?? []) {
    entries.push({
      type: 'issue', id: issue.id, title: `#${issue.number} ${issue.title ?? ''}`, subtitle: issue.statusLabel ?? '',
      ids: clean([`#${issue.number}`, issue.number]), texts: clean([issue.title]),
    });
  }
  for (const rack of lists.racks ?? []) {
    entries.push({ type: 'rack', id: rack.id, title: rack.name ?? '', subtitle: rack.zone ?? '', ids: [], texts: clean([rack.name]) });
  }
  for (const zone of lists.zoneRows ?? []) {
    entries.push({ type: 'zone', id: zone.key, title: zone.label, subtitle: zone.floor ?? '', ids: [], texts: clean([zone.label, zone.name]) });
  }
  for (const r of lists.revisions ?? []) {
    entries.push({
      type: 'revision', id: r.id, title: `R${r.number}${r.name ? ` — ${r.name}` : ''}`,
      subtitle: [r.stateLabel, (r.createdAt ?? '').slice(0, 10)].filter(Boolean).join(' · '),
      ids: clean([`R${r.number}`]), texts: clean([r.name, r.note]),
    });
  }
  if (lists.lifecycle) {
    const { state, label } = lists.lifecycle;
    entries.push({
      type: 'lifecycle', id: state, title: translate('Fase: {0}', [label]), subtitle: translate('Ciclo di vita del progetto'),
      ids: [], texts: clean([label, state.replace('_', '-'), 'fase', translate('ciclo di vita')]),
    });
  }
  for (const net of lists.networkEntries ?? []) {
    const texts = clean(net.texts);
    const existing = entries.find((e) => e.type === net.type && e.id === net.id);
    if (existing) {
      existing.ids.push(...texts);
      existing.netSubtitle ??= net.subtitle;
    } else {
      entries.push({ type: net.type, id: net.id, title: net.title, subtitle: net.subtitle, ids: texts, texts: [] });
    }
  }
  return entries;
}

/** 0 equal, 1 prefix, 2 substring, null no match; both texts already in lower case. */
export function rankSearchText(text: string, query: string): number | null {
  if (text === query) return 0;
  if (text.startsWith(query)) return 1;
  if (text.includes(query)) return 2;
  return null;
}

export function scoreSearchEntry(entry: SearchEntry, query: string): number | null {
  if (entry.ids.includes(query)) return -1;
  let best: number | null = null;
  for (const text of [...entry.ids, ...entry.texts]) {
    const rank = rankSearchText(text, query);
    if (rank !== null && (best === null || rank < best)) best = rank;
  }
  return best;
}

const titleCollator = new Intl.Collator('it', { numeric: true });

export function searchProjectIndex(entries: readonly SearchEntry[], query: string, limit = 60): SearchHit[] {
  const q = query.trim().toLowerCase();
  if (!q) return [];
  const hits: SearchHit[] = [];
  for (const entry of entries) {
    const score = scoreSearchEntry(entry, q);
    if (score === null) continue;
    // Found through an address or host name only: say which interface it was.
    const throughNetwork = entry.netSubtitle !== undefined && entry.ids.some((id) => id.includes(q)) && !entry.texts.some((t) => t.includes(q));
    hits.push({ type: entry.type, id: entry.id, title: entry.title, subtitle: throughNetwork ? entry.netSubtitle! : entry.subtitle, score });
  }
  hits.sort((a, b) => a.score - b.score || SEARCH_TYPE_ORDER[a.type] - SEARCH_TYPE_ORDER[b.type] || titleCollator.compare(a.title, b.title));
  return hits.slice(0, limit);
}

export function searchProject(request: SearchLists & { query: string; limit?: number }): SearchHit[];
export function searchProject(query: string, limit?: number, lists?: SearchLists): SearchHit[];
export function searchProject(queryOrRequest: string | (SearchLists & { query: string; limit?: number }), limit = 60, lists: SearchLists = {}): SearchHit[] {
  if (typeof queryOrRequest !== 'string') return searchProjectIndex(buildProjectSearchIndex(queryOrRequest), queryOrRequest.query, queryOrRequest.limit ?? 60);
  return searchProjectIndex(buildProjectSearchIndex(lists), queryOrRequest, limit);
}
