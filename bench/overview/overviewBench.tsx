// Runs in the page: a seeded synthetic project of 2,000 devices, 5,000 cables (every fifth with a
// branch end), 300 kits and 500 cable ends on lost ports. Every overview finding in one run beside
// one structuredClone of devices, cables and kits; then a search keystroke in the Equipment
// Schedule of the 2,000 devices beside the same schedule with 100.
import { createRoot } from 'react-dom/client';
import { ConfirmProvider } from '../../src/components/confirm/ConfirmProvider';
import { EquipmentSchedulePage } from '../../src/components/EquipmentSchedule/EquipmentSchedulePage';
import { ThemeProvider } from '../../src/components/theme/ThemeProvider';
import { setCustomDeviceTypes } from '../../src/library/libraryEntries';
import { hydrateCatalogueStores } from '../../src/project/bundle';
import { makeDeviceRecord } from '../../src/project/deviceRecords';
import { computeProjectHealth } from '../../src/project/health';
import type { Connection, Device, KitInstance } from '../../src/project/records';
import { ProjectProvider } from '../../src/project/store';
import { seededRandom } from '../../src/utils/seededRandom';
import { median, paired } from '../lib/paired';
import { syntheticBoxType } from '../lib/syntheticBox';
import '../../src/App/theme.css';
import '../../src/components/ui.css';
// As in the running program, the print pages stay out of the screen's layout.
import '../../src/print/print.css';

const DEVICES = 2000;
// Matches 11 of the 20 zones: in both schedules more rows than the window draws, so the two
// keystrokes repaint the same number of rows and the ratio shows what the 1,900 extra rows cost.
// (A search matching fewer rows than the window in the small schedule would compare a full
// window with a part of one.)
const SEARCH = 'zone 1';
const CABLES = 5000;
const KITS = 300;
const LOST = 500;
const box = syntheticBoxType(8);

function syntheticProject() {
  const rand = seededRandom(20261217);
  const devices: Device[] = Array.from({ length: DEVICES }, (_, i) => ({
    ...makeDeviceRecord({ id: `dev-${i}`, typeId: box.id, x: 0, y: 0, label: `Box ${i}`, zone: `Zone ${i % 20}` }),
    ...(i < KITS * 2 ? { kitInstanceId: `kit-${Math.floor(i / 2)}`, kitRole: i % 2 === 0 ? 'A' : 'B' } : {}),
  }));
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
      // The first ends point at ports the type no longer has.
      fromPortId: c < LOST ? `gone-${port}` : `p${port}`,
      toDeviceId: `dev-${(from + 1 + Math.floor(rand() * 10)) % DEVICES}`,
      toPortId: `p${port}`,
      toEndpoints: c % 5 === 0 ? [{ deviceId: `dev-${(from + 3) % DEVICES}`, portId: `p${port}` }] : undefined,
    };
  });
  const kitInstances: KitInstance[] = Array.from({ length: KITS }, (_, k) => ({
    id: `kit-${k}`,
    productTypeId: box.id,
    code: null,
    components: [{ role: 'A', deviceId: `dev-${k * 2}` }, { role: 'B', deviceId: k % 10 === 0 ? null : `dev-${k * 2 + 1}` }],
  }));
  return { devices, connections, kitInstances };
}

const painted = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
const setInput = (input: HTMLInputElement, value: string) => {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(input, value);
  input.dispatchEvent(new Event('input', { bubbles: true }));
};

async function keystroke(host: HTMLElement, input: HTMLInputElement, text: string): Promise<number> {
  setInput(input, '');
  await painted();
  const before = host.querySelector('[data-role="equipment-count"]')!.textContent;
  const start = performance.now();
  setInput(input, text);
  await Promise.resolve();
  host.querySelector('[data-role="equipment-table"]')!.getBoundingClientRect();
  const elapsed = performance.now() - start;
  if (host.querySelector('[data-role="equipment-count"]')!.textContent === before) throw new Error('the schedule did not change after the keystroke');
  await painted();
  return elapsed;
}

export async function runOverviewBench(runs = 21) {
  setCustomDeviceTypes([box]);
  hydrateCatalogueStores({ zones: [], floors: [], racks: [], physicalCableTypes: [] });
  const p = syntheticProject();
  const inputs = { ...p, issues: [], attachments: [], racks: [], zones: [], deviceTypeFallbacks: [] };
  const health = computeProjectHealth(inputs);
  if (health.missingPorts.length < LOST) throw new Error(`expected ${LOST} lost ports, found ${health.missingPorts.length}`);
  const findings = await paired(runs, async () => computeProjectHealth(inputs), async () => structuredClone({ devices: p.devices, connections: p.connections, kitInstances: p.kitInstances }));

  const root = document.getElementById('root')!;
  const hosts = [0, 1].map(() => {
    const host = document.createElement('div');
    host.style.height = '800px';
    host.style.width = '1400px';
    host.style.display = 'flex';
    root.append(host);
    return host;
  });
  const mount = (host: HTMLElement, project: object) =>
    createRoot(host).render(
      <ThemeProvider>
        <ConfirmProvider>
          <ProjectProvider initialProject={project}>
            <EquipmentSchedulePage onChangeView={() => {}} />
          </ProjectProvider>
        </ConfirmProvider>
      </ThemeProvider>,
    );
  mount(hosts[0], { devices: p.devices, connections: [], kitInstances: [] });
  mount(hosts[1], { devices: p.devices.slice(0, 100), connections: [], kitInstances: [] });
  await new Promise((resolve) => setTimeout(resolve, 500));
  const inputOf = (host: HTMLElement) => host.querySelector<HTMLInputElement>('input[type="search"]')!;
  const [bigInput, smallInput] = hosts.map(inputOf);
  for (let i = 0; i < 3; i += 1) {
    await keystroke(hosts[0], bigInput, SEARCH);
    await keystroke(hosts[1], smallInput, SEARCH);
  }
  const bigMs: number[] = [];
  const smallMs: number[] = [];
  const ratios: number[] = [];
  for (let i = 0; i < runs; i += 1) {
    const b = await keystroke(hosts[0], bigInput, SEARCH);
    const s = await keystroke(hosts[1], smallInput, SEARCH);
    bigMs.push(b);
    smallMs.push(s);
    ratios.push(b / s);
  }
  const drawn = hosts.map((host) => host.querySelectorAll('[data-row-id]').length);
  if (drawn[0] !== drawn[1]) throw new Error(`the two schedules drew ${drawn[0]} and ${drawn[1]} rows: the keystrokes are not alike`);
  return {
    lostEnds: health.missingPorts.length,
    renderedRows: drawn[0],
    findingsMs: findings.subjectMs,
    cloneMs: findings.referenceMs,
    findingsRatio: findings.ratio,
    bigMs: median(bigMs),
    smallMs: median(smallMs),
    keystrokeRatio: median(ratios),
  };
}

(globalThis as Record<string, unknown>).runOverviewBench = runOverviewBench;
