// Runs in the page: a seeded project of 2,000 devices, 5,000 cables (one in ten branched, 20,000
// test records) and 1,000 issues (300 blocking). The Commissioning view opened, a filter chip to
// its list and one "Stato commissioning" change to the updated cards, each beside inserting the
// markup it ends with into an empty container. Then the report of the same project as PDF through
// the export queue, beside drawing the same pages on a bare jsPDF document in a plain loop.
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import { cableVerifyBlockers, deviceCommissionBlockers } from '../../src/components/Commissioning/blockers';
import { commissioningReducer } from '../../src/components/Commissioning/reducer';
import { CommissioningPage } from '../../src/components/Commissioning/view/CommissioningPage';
import { ConfirmProvider } from '../../src/components/confirm/ConfirmProvider';
import { ThemeProvider } from '../../src/components/theme/ThemeProvider';
import { setCustomDeviceTypes } from '../../src/library/libraryEntries';
import { hydrateCatalogueStores } from '../../src/project/bundle';
import { makeDeviceRecord } from '../../src/project/deviceRecords';
import { installProjectNeighbours } from '../../src/project/neighbours';
import type { Connection, Device } from '../../src/project/records';
import { ProjectProvider } from '../../src/project/store';
import { seededRandom } from '../../src/utils/seededRandom';
import { cableStatusCounts } from '../../src/components/Commissioning/view/cableStatusCounts';
import { getEffectiveDeviceTypeCached } from '../../src/library/deviceTypes';
import { commissioningPages, commissioningPrintRows } from '../../src/print/commissioning/commissioningPages';
import { useCommissioningScopePages } from '../../src/print/commissioning/useCommissioningPrintPages';
import { ExportJobHost } from '../../src/print/engine/ExportJobHost';
import { PrintRenderHost } from '../../src/print/engine/renderHost';
import { median } from '../lib/paired';
import { comparePdfExport } from '../lib/pdfReference';
import { syntheticBoxType } from '../lib/syntheticBox';
import '../../src/App/theme.css';
import '../../src/components/ui.css';
import '../../src/print/print.css';

const DEVICES = 2000;
const CABLES = 5000;
const TESTS_PER_CABLE = 4;
const ISSUES = 1000;
const BLOCKING = 300;
const STATUSES = ['', 'in_progress', 'passed', 'failed'];
const box = syntheticBoxType(8);

function syntheticProject() {
  const rand = seededRandom(20261217);
  const devices: Device[] = Array.from({ length: DEVICES }, (_, i) => ({
    ...makeDeviceRecord({ id: `dev-${i}`, typeId: box.id, x: 0, y: 0, label: `Box ${i}`, zone: `Zone ${i % 20}` }),
    commissioningStatus: STATUSES[i % STATUSES.length],
  }));
  const at = Date.UTC(2026, 0, 5);
  const connections: Connection[] = Array.from({ length: CABLES }, (_, c) => {
    const from = (c * 2) % DEVICES;
    const port = (c % 8) + 1;
    return {
      id: `cbl-${c}`,
      code: `BX-${c}`,
      type: 'lan',
      physicalCableTypeId: null,
      manualPoints: null,
      layoutRoute: null,
      locked: false,
      fromDeviceId: `dev-${from}`,
      fromPortId: `p${port}`,
      toDeviceId: `dev-${(from + 1 + Math.floor(rand() * 10)) % DEVICES}`,
      toPortId: `p${port}`,
      toEndpoints: c % 10 === 0 ? [{ id: `br-${c}`, deviceId: `dev-${(from + 3) % DEVICES}`, portId: `p${port}` }] : undefined,
      testRecords: Array.from({ length: TESTS_PER_CABLE }, (_, t) => ({
        id: `test-${c}-${t}`,
        target: null,
        result: rand() < 0.15 ? 'fail' : 'pass',
        method: 'continuity',
        methodLabel: '',
        measurements: [],
        note: '',
        testedAt: new Date(at + (c * TESTS_PER_CABLE + t) * 60_000).toISOString(),
        testedBy: { id: 'u1', name: 'Tecnico' },
      })),
    };
  });
  const issues = Array.from({ length: ISSUES }, (_, i) => ({
    id: `iss-${i}`,
    number: i + 1,
    title: `Issue ${i + 1}`,
    description: '',
    status: i % 7 === 0 ? 'closed' : 'open',
    priority: i < BLOCKING ? 'critical' : 'normal',
    assignee: '',
    links: [i % 2 === 0 ? { type: 'device', id: `dev-${(i * 7) % DEVICES}` } : { type: 'connection', id: `cbl-${(i * 11) % CABLES}` }],
    comments: [],
    history: [],
  }));
  return { devices, connections, issues };
}

const layout = (element: Element) => element.getBoundingClientRect();
const p95 = (values: number[]) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.ceil(values.length * 0.95) - 1)];

interface Series {
  ms: number[];
  staticMs: number[];
  ratios: number[];
}
const series = (): Series => ({ ms: [], staticMs: [], ratios: [] });
const summary = (s: Series) => ({ ms: median(s.ms), p95Ms: p95(s.ms), staticMs: median(s.staticMs), ratio: median(s.ratios) });

export async function runCommissioningViewBench(runs = 15, pdfRounds = 3) {
  installProjectNeighbours({ commissioningReducer, deviceCommissionBlockers, cableVerifyBlockers });
  setCustomDeviceTypes([box]);
  hydrateCatalogueStores({ zones: [], floors: [], racks: [], physicalCableTypes: [] });
  const project = { ...syntheticProject(), kitInstances: [], attachments: [] };
  const root = document.getElementById('root')!;
  const host = () => {
    const element = document.createElement('div');
    element.style.width = '1600px';
    element.style.height = '900px';
    element.style.overflow = 'auto';
    root.append(element);
    return element;
  };
  const pageHost = host();
  const staticHost = host();
  // The reference: the markup the step ended with, inserted into an empty container and laid out.
  const insert = (markup: string, last: string) => {
    staticHost.replaceChildren();
    const start = performance.now();
    staticHost.innerHTML = markup;
    const rows = staticHost.querySelectorAll(last);
    layout(rows[rows.length - 1]);
    return performance.now() - start;
  };
  const record = (s: Series, ms: number, markup: string, last: string) => {
    const reference = insert(markup, last);
    s.ms.push(ms);
    s.staticMs.push(reference);
    s.ratios.push(ms / reference);
  };

  let pageRoot: Root | null = null;
  const open = (): number => {
    pageRoot?.unmount();
    pageRoot = createRoot(pageHost);
    const start = performance.now();
    flushSync(() =>
      pageRoot!.render(
        <ThemeProvider>
          <ConfirmProvider>
            <ProjectProvider initialProject={project} initialCanEdit>
              <CommissioningPage onChangeView={() => {}} />
            </ProjectProvider>
          </ConfirmProvider>
        </ThemeProvider>,
      ),
    );
    const rows = pageHost.querySelectorAll('[data-role="todo-row"]');
    if (rows.length === 0 || !pageHost.querySelector('[data-card="cables"]')) throw new Error('the view opened without its cards and work list');
    layout(rows[rows.length - 1]);
    return performance.now() - start;
  };
  const tab = (name: RegExp) => [...pageHost.querySelectorAll<HTMLElement>('[role="tab"]')].find((t) => name.test(t.textContent ?? ''))!;

  // The "Test FAIL" chip of the cables card, from the work list to the failed cables.
  const chip = (): number => {
    flushSync(() => tab(/^Da fare/).click());
    const button = [...pageHost.querySelectorAll<HTMLElement>('[data-card="cables"] button')].find((b) => /^Test FAIL/.test(b.textContent ?? ''));
    if (!button) throw new Error('the cables card offers no "Test FAIL" chip');
    const start = performance.now();
    flushSync(() => button.click());
    const rows = pageHost.querySelectorAll('[data-role="cable-row"]');
    if (rows.length === 0) throw new Error('the chip led to no cable rows');
    layout(rows[rows.length - 1]);
    return performance.now() - start;
  };

  // One device's overall status from the device table, to the devices card's new figure.
  const setInput = (select: HTMLSelectElement, value: string) => {
    Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value')!.set!.call(select, value);
    select.dispatchEvent(new Event('change', { bubbles: true }));
  };
  const figure = () => pageHost.querySelector('[data-card="devices"] [data-role="progress-figure"]')!.textContent;
  const status = (value: string): number => {
    if (!/true/.test(tab(/^Dispositivi/).getAttribute('aria-selected') ?? '')) flushSync(() => tab(/^Dispositivi/).click());
    const select = pageHost.querySelector<HTMLSelectElement>('select[aria-label^="Stato commissioning di"]');
    if (!select) throw new Error('the device table offers no status');
    if (select.value === value) flushSync(() => setInput(select, value === 'passed' ? '' : 'passed'));
    const before = figure();
    const start = performance.now();
    flushSync(() => setInput(select, value));
    const after = pageHost.querySelector('[data-card="devices"] [data-role="progress-figure"]')!;
    layout(after);
    const elapsed = performance.now() - start;
    if (after.textContent === before) throw new Error('the devices card did not change with the status');
    return elapsed;
  };

  const opened = series();
  const chips = series();
  const changes = series();
  for (let i = -2; i < runs; i += 1) {
    const o = open();
    const openMarkup = pageHost.innerHTML;
    const c = chip();
    const chipMarkup = pageHost.innerHTML;
    const s = status(i % 2 === 0 ? 'passed' : '');
    const statusMarkup = pageHost.innerHTML;
    if (i < 0) continue;
    record(opened, o, openMarkup, '[data-role="todo-row"]');
    record(chips, c, chipMarkup, '[data-role="cable-row"]');
    record(changes, s, statusMarkup, '[data-role="progress-figure"]');
  }
  (pageRoot as Root | null)?.unmount();
  return {
    open: summary(opened),
    chip: summary(chips),
    status: summary(changes),
    pdf: await pdfFigures(project, pdfRounds),
  };
}

/**
 * "Vista corrente" as PDF through the export queue (the scope's pages built from the project,
 * prepared, drawn and written), beside the same page descriptors drawn on a bare document in a
 * plain loop: what the queue and the page building add to the drawing itself.
 */
async function pdfFigures(project: ReturnType<typeof syntheticProject> & object, rounds: number) {
  let bytes = 0;
  const write = async (_target: unknown, blob: Blob) => {
    bytes = blob.size;
  };
  const exportHost = document.createElement('div');
  document.body.append(exportHost);
  const exportRoot = createRoot(exportHost);
  flushSync(() =>
    exportRoot.render(
      <ThemeProvider>
        <ConfirmProvider>
          <ProjectProvider initialProject={project} initialCanEdit>
            <ExportJobHost builders={{ commissioning: useCommissioningScopePages }} write={write} />
            <PrintRenderHost />
          </ProjectProvider>
        </ConfirmProvider>
      </ThemeProvider>,
    ),
  );
  const categoryOf = (device: Parameters<typeof getEffectiveDeviceTypeCached>[0]) => String(getEffectiveDeviceTypeCached(device)?.category ?? '');
  const pages = commissioningPages({
    rows: commissioningPrintRows(project.devices, categoryOf),
    counts: cableStatusCounts(project.connections, []),
    titleBlock: null,
    logos: { logoSrc: null, customerLogoSrc: null },
  });
  const figures = await comparePdfExport({ kind: 'commissioning' }, pages, rounds);
  exportRoot.unmount();
  exportHost.remove();
  return { pages: pages.length, bytes, ...figures };
}

(globalThis as Record<string, unknown>).runCommissioningViewBench = runCommissioningViewBench;
