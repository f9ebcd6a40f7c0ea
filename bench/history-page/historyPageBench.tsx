// Runs in the page: a cloud project with 20,000 activity events on this device, the newest 200 of
// them already on the server. "Cronologia" opened to its first 100 painted rows, the server's rows merged
// in, and a filter keystroke to the painted rows, each beside 100 plain list rows of the same texts
// built and laid out in the same page. Then the comparison of two revisions of 2,000 devices to its
// painted groups, beside one structured clone of both snapshots. The server's page and the
// snapshots are handed over in memory: the network and this device's store are not in the figures.
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import { ConfirmProvider } from '../../src/components/confirm/ConfirmProvider';
import { HistoryPage } from '../../src/components/History/HistoryPage';
import { diffProjectSnapshots } from '../../src/components/History/projectDiff';
import { RevisionDiffView } from '../../src/components/History/RevisionDiffView';
import { ThemeProvider } from '../../src/components/theme/ThemeProvider';
import { setCustomDeviceTypes } from '../../src/library/libraryEntries';
import { hydrateCatalogueStores } from '../../src/project/bundle';
import { makeDeviceRecord } from '../../src/project/deviceRecords';
import { ProjectProvider } from '../../src/project/store';
import { setActiveCloudClient } from '../../src/storage/cloud';
import type { CloudClient } from '../../src/storage/cloud/client';
import { startSession } from '../../src/storage/cloud/cloudSync';
import { AUDIT_PAGE_SIZE, type ServerAuditRow } from '../../src/storage/cloud/governance';
import { median, paired } from '../lib/paired';
import { syntheticBoxType } from '../lib/syntheticBox';
import '../../src/App/theme.css';
import '../../src/components/ui.css';
import '../../src/print/print.css';

const EVENTS = 20_000;
const SERVER_EVENTS = AUDIT_PAGE_SIZE;
const CLOUD_ID = 'cloud-bench';
const ROWS = 100;
// Matches one device in ten of the 2,000 the events name, so more than a page of rows stays.
const SEARCH = 'box 17';
const box = syntheticBoxType(8);
const ACTORS = [{ kind: 'user', id: 'u-1', name: 'Marta Neri' }, { kind: 'user', id: 'u-2', name: 'Luca Bassi' }, { kind: 'system', id: null, name: null }];

function auditEvents() {
  const start = Date.UTC(2026, 0, 1);
  return Array.from({ length: EVENTS }, (_, i) => ({
    id: `evt-${i}`,
    at: new Date(start + i * 60_000).toISOString(),
    type: i % 3 === 0 ? 'device_moved' : 'device_renamed',
    domain: 'device',
    target: { type: 'device', id: `dev-${i % 2000}`, label: `Box ${i % 2000}` },
    summary: i % 3 === 0 ? `Box ${i % 2000} spostato nello schema` : `Box ${i % 2000} rinominato`,
    meta: {},
    actor: ACTORS[i % ACTORS.length],
    count: 1,
  }));
}

/** The server's newest page of the log: this device's newest events as their upload stored them. */
function serverEvents(local: ReturnType<typeof auditEvents>): ServerAuditRow[] {
  return local.slice(-SERVER_EVENTS).reverse().map((event, i) => ({
    event_id: event.id,
    seq: SERVER_EVENTS - i,
    actor_id: event.actor.id,
    actor_name: event.actor.name,
    received_at: event.at,
    client_at: event.at,
    last_at: null,
    event_count: 1,
    event_type: event.type,
    domain: event.domain,
    target: event.target,
    summary: event.summary,
    meta: {},
    coalesce_key: null,
  }));
}

/** A backend client that answers the log's first page from memory and every other read with nothing. */
function memoryBackend(rows: ServerAuditRow[]): CloudClient {
  const query = (table: string) => {
    const answer = { data: table === 'project_audit_events' ? rows : [], error: null };
    const chain: Record<string, unknown> = {
      then: (resolve: (value: typeof answer) => unknown, reject?: (reason: unknown) => unknown) => Promise.resolve(answer).then(resolve, reject),
    };
    for (const step of ['select', 'eq', 'lt', 'gt', 'in', 'is', 'order', 'limit', 'range', 'maybeSingle', 'single']) chain[step] = () => chain;
    return chain;
  };
  return { from: query, rpc: () => query('rpc') } as unknown as CloudClient;
}

/** Two revisions of 2,000 devices: the later one moved a tenth, renamed a tenth, dropped 100 and added 100. */
function revisions() {
  const devices = Array.from({ length: 2000 }, (_, i) => makeDeviceRecord({ id: `dev-${i}`, typeId: box.id, x: i * 10, y: 0, label: `Box ${i}`, zone: `Zone ${i % 20}` }));
  const later = devices.slice(100).map((d, i) => (i % 10 === 0 ? { ...d, x: d.x + 50 } : i % 10 === 1 ? { ...d, label: `${d.label} bis` } : d));
  for (let i = 0; i < 100; i += 1) later.push(makeDeviceRecord({ id: `new-${i}`, typeId: box.id, x: 0, y: 100, label: `New ${i}`, zone: 'Zone 0' }));
  const snapshot = (list: typeof devices) => ({ devices: list, connections: [], kitInstances: [], issues: [], rackAccessories: [] });
  return [snapshot(devices), snapshot(later)] as const;
}

const layout = (element: Element) => element.getBoundingClientRect();
/** One turn of the event loop without the clamp of nested timers: React's scheduled work runs meanwhile. */
const turn = () =>
  new Promise<void>((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
const setInput = (input: HTMLInputElement, value: string) => {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(input, value);
  input.dispatchEvent(new Event('input', { bubbles: true }));
};

/** The texts of each painted row, span by span, for the plain list to repeat. */
const rowTexts = (host: HTMLElement) => [...host.querySelectorAll('[data-role="audit-row"]')].map((row) => [...row.children].map((cell) => cell.textContent ?? ''));

/** The reference: the same texts as a plain list, built, inserted and laid out. */
function plainRows(into: HTMLElement, rows: string[][]): number {
  into.replaceChildren();
  const start = performance.now();
  const list = document.createElement('ul');
  list.className = 'history-list';
  for (const cells of rows) {
    const item = document.createElement('li');
    item.className = 'history-row';
    for (const text of cells) {
      const cell = document.createElement('span');
      cell.textContent = text;
      item.append(cell);
    }
    list.append(item);
  }
  into.append(list);
  layout(list.lastElementChild!);
  return performance.now() - start;
}

/**
 * The reference of the opening: the plain list, then one turn of the event loop as the page waits
 * for the server's answer, laid out again. Whatever the browser does in a turn (a frame it paints)
 * counts on both sides.
 */
async function plainRowsAcrossTurn(into: HTMLElement, rows: string[][]): Promise<number> {
  const start = performance.now();
  plainRows(into, rows);
  await turn();
  layout(into.querySelector('li:last-child')!);
  return performance.now() - start;
}

export async function runHistoryPageBench(runs = 15) {
  setCustomDeviceTypes([box]);
  hydrateCatalogueStores({ zones: [], floors: [], racks: [], physicalCableTypes: [] });
  const project = { devices: [], connections: [], kitInstances: [], auditEvents: auditEvents() };
  setActiveCloudClient(memoryBackend(serverEvents(project.auditEvents)));
  startSession({
    localId: 'bench-project',
    cloudProjectId: CLOUD_ID,
    cloudRevision: 1,
    cloudOwnerId: 'u-1',
    cloudLinkedUserId: 'u-1',
    userId: 'u-1',
    accessRole: 'owner',
    canEdit: true,
    getBundle: () => null,
    getName: () => 'Bench',
  });
  const root = document.getElementById('root')!;
  const host = () => {
    const element = document.createElement('div');
    element.style.width = '1400px';
    element.style.height = '900px';
    element.style.overflow = 'auto';
    root.append(element);
    return element;
  };
  const pageHost = host();
  const plainHost = host();
  let pageRoot: Root | null = null;
  const lastRow = () => {
    const rows = pageHost.querySelectorAll('[data-role="audit-row"]');
    if (rows.length !== ROWS) throw new Error(`the activity log painted ${rows.length} rows, not ${ROWS}`);
    return rows[rows.length - 1];
  };
  // Opened means the server's page is merged in and painted: the newest row reads as verified.
  const serverRowOnTop = () => pageHost.querySelector('[data-role="audit-row"]')?.getAttribute('data-provenance') === 'verified';
  const open = async (): Promise<number> => {
    pageRoot?.unmount();
    pageRoot = createRoot(pageHost);
    const start = performance.now();
    flushSync(() =>
      pageRoot!.render(
        <ThemeProvider>
          <ConfirmProvider>
            <ProjectProvider initialProject={project} initialCanEdit>
              <HistoryPage projectId="bench-project" onChangeView={() => {}} />
            </ProjectProvider>
          </ConfirmProvider>
        </ThemeProvider>,
      ),
    );
    for (let turns = 0; !serverRowOnTop(); turns += 1) {
      if (turns > 1000) throw new Error('the server\'s rows never reached the log');
      await turn();
    }
    layout(lastRow());
    return performance.now() - start;
  };
  const keystroke = (): number => {
    const input = pageHost.querySelector<HTMLInputElement>('input[type="search"]')!;
    flushSync(() => setInput(input, SEARCH.slice(0, -1)));
    const before = pageHost.querySelector('[data-role="audit-count"]')!.textContent;
    const start = performance.now();
    flushSync(() => setInput(input, SEARCH));
    layout(lastRow());
    const elapsed = performance.now() - start;
    if (pageHost.querySelector('[data-role="audit-count"]')!.textContent === before) throw new Error('the log did not change with the keystroke');
    return elapsed;
  };

  const opens = { ms: [] as number[], plainMs: [] as number[], ratios: [] as number[] };
  const keys = { ms: [] as number[], plainMs: [] as number[], ratios: [] as number[] };
  // Each side is measured in the top of the window, where a frame painted meanwhile draws it: the
  // other side is out of the layout, and that change is laid out before the clock starts.
  const showOnly = (shown: HTMLElement, hidden: HTMLElement) => {
    hidden.style.display = 'none';
    shown.style.display = '';
    layout(shown);
  };
  for (let i = -2; i < runs; i += 1) {
    plainHost.replaceChildren();
    showOnly(pageHost, plainHost);
    const o = await open();
    const opened = rowTexts(pageHost);
    const k = keystroke();
    const filtered = rowTexts(pageHost);
    showOnly(plainHost, pageHost);
    const po = await plainRowsAcrossTurn(plainHost, opened);
    const pk = plainRows(plainHost, filtered);
    if (i < 0) continue;
    opens.ms.push(o);
    opens.plainMs.push(po);
    opens.ratios.push(o / po);
    keys.ms.push(k);
    keys.plainMs.push(pk);
    keys.ratios.push(k / pk);
  }
  const count = pageHost.querySelector('[data-role="audit-count"]')!.textContent;
  pageRoot!.unmount();

  // The comparison: both snapshots diffed and the groups painted.
  const [before, after] = revisions();
  const diffHost = host();
  let diffRoot: Root | null = null;
  const compare = async () => {
    diffRoot?.unmount();
    diffRoot = createRoot(diffHost);
    flushSync(() => diffRoot!.render(<RevisionDiffView title="R1 → R2" diff={diffProjectSnapshots(before, after)} />));
    const groups = diffHost.querySelectorAll('[data-group]');
    if (groups.length === 0) throw new Error('the comparison painted no groups');
    layout(groups[groups.length - 1]);
  };
  const comparison = await paired(runs, compare, async () => structuredClone([before, after]));
  const totals = diffProjectSnapshots(before, after).totals;

  const summary = (s: typeof opens) => ({ ms: median(s.ms), plainMs: median(s.plainMs), ratio: median(s.ratios) });
  return { events: EVENTS, serverEvents: SERVER_EVENTS, count, open: summary(opens), keystroke: summary(keys), compare: comparison, totals };
}

(globalThis as Record<string, unknown>).runHistoryPageBench = runHistoryPageBench;
