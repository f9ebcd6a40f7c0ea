// Runs in the page: the field view of the seeded site with the workspace's real search lists. A tap
// on a device row until its screen is laid out, a tap on a cable row likewise, and a search
// keystroke until its sections are; each beside inserting that screen's final markup into an empty
// container in the same page and run.
import { createRoot } from 'react-dom/client';
import { useState } from 'react';
import { cableVerifyBlockers, commissioningReducer, deviceCommissionBlockers } from '../../src/components/Commissioning';
import { ConfirmProvider } from '../../src/components/confirm/ConfirmProvider';
import { FieldPage } from '../../src/components/Field/FieldPage';
import { GoToProvider, useGoTo, type GoToContextValue } from '../../src/components/GoTo/GoToProvider';
import { ThemeProvider } from '../../src/components/theme/ThemeProvider';
import { WorkspaceBindingContext } from '../../src/components/Workspace/WorkspaceBinding';
import { useProjectWorkspaceBinding } from '../../src/components/Workspace/useProjectWorkspaceBinding';
import { setCustomDeviceTypes } from '../../src/library/libraryEntries';
import { hydrateCatalogueStores } from '../../src/project/bundle';
import { installProjectNeighbours } from '../../src/project/neighbours';
import { ProjectProvider } from '../../src/project/store';
import { median } from '../lib/paired';
import { FIELD_BENCH_TYPE, fieldProject } from './fieldProject';
import '../../src/App/theme.css';
import '../../src/components/ui.css';

let goTo: GoToContextValue | null = null;
function Probe() {
  goTo = useGoTo();
  return null;
}

function Workspace() {
  const binding = useProjectWorkspaceBinding('bench', null);
  const [, setView] = useState('field');
  return (
    <WorkspaceBindingContext.Provider value={binding}>
      <GoToProvider setView={setView} access={binding.goToAccess}>
        <Probe />
        <FieldPage />
      </GoToProvider>
    </WorkspaceBindingContext.Provider>
  );
}

const painted = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
const setInput = (input: HTMLInputElement, value: string) => {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(input, value);
  input.dispatchEvent(new Event('input', { bubbles: true }));
};

/** Resolves once the element holds a `selector` match; rejects after five seconds. */
function appeared(root: HTMLElement, selector: string): Promise<void> {
  if (root.querySelector(selector)) return Promise.resolve();
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      observer.disconnect();
      reject(new Error(`no ${selector} after the action`));
    }, 5000);
    const observer = new MutationObserver(() => {
      if (!root.querySelector(selector)) return;
      observer.disconnect();
      clearTimeout(timer);
      resolve();
    });
    observer.observe(root, { childList: true, subtree: true });
  });
}

/** Time from the action until the field body holds `ready` and is laid out; its markup for the reference. */
async function timed(host: HTMLElement, act: () => void, ready: string): Promise<{ ms: number; markup: string }> {
  await painted();
  const start = performance.now();
  act();
  await appeared(host, ready);
  const body = host.querySelector<HTMLElement>('[data-role="field-body"]')!;
  body.getBoundingClientRect();
  const ms = performance.now() - start;
  return { ms, markup: body.innerHTML };
}

function insertion(reference: HTMLElement, markup: string): number {
  reference.innerHTML = '';
  reference.getBoundingClientRect();
  const start = performance.now();
  reference.innerHTML = markup;
  reference.getBoundingClientRect();
  return performance.now() - start;
}

const stats = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return { p50: median(values), p95: sorted[Math.min(sorted.length - 1, Math.ceil(sorted.length * 0.95) - 1)] };
};

export async function runFieldBench(taps = 30) {
  installProjectNeighbours({ commissioningReducer, deviceCommissionBlockers, cableVerifyBlockers });
  setCustomDeviceTypes([FIELD_BENCH_TYPE]);
  const p = fieldProject();
  hydrateCatalogueStores({ zones: p.zones, floors: [], racks: [], physicalCableTypes: [], vlans: [] });
  const root = document.getElementById('root')!;
  const [host, reference] = [0, 1].map(() => {
    const el = document.createElement('div');
    el.style.cssText = 'width:390px;height:844px;overflow:hidden;position:relative';
    root.append(el);
    return el;
  });
  reference.className = 'field-page__body';
  createRoot(host).render(
    <ThemeProvider>
      <ConfirmProvider>
        <ProjectProvider initialProject={{ devices: p.devices, connections: p.connections, issues: p.issues as never }} initialCanEdit>
          <Workspace />
        </ProjectProvider>
      </ConfirmProvider>
    </ThemeProvider>,
  );
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const nav = () => goTo!;
  const results: Record<string, { screen: number[]; insert: number[] }> = { device: { screen: [], insert: [] }, cable: { screen: [], insert: [] }, search: { screen: [], insert: [] } };
  const record = (kind: string, run: { ms: number; markup: string }) => {
    results[kind].screen.push(run.ms);
    results[kind].insert.push(insertion(reference, run.markup));
  };

  for (let i = 0; i < taps + 2; i += 1) {
    const zone = `zone-${i % 40}`;
    // A device row of the zone screen to its screen.
    nav().goTo({ screen: 'zone', id: zone });
    await appeared(host, '[data-role="field-cable-rows"] [data-role="field-row"]');
    await painted();
    const rows = host.querySelectorAll<HTMLElement>('[data-role="field-device-rows"] [data-role="field-row"]');
    if (rows.length === 0) throw new Error(`no device rows on ${zone}: ${host.innerText.slice(0, 400)}`);
    const device = await timed(host, () => rows[i % rows.length].click(), '[data-role="field-device"]');
    // A cable row of the zone screen to its screen.
    nav().navigate({ type: 'back' });
    await appeared(host, '[data-role="field-cable-rows"] [data-role="field-row"]');
    await painted();
    const cables = host.querySelectorAll<HTMLElement>('[data-role="field-cable-rows"] [data-role="field-row"]');
    if (cables.length === 0) throw new Error(`no cable rows on ${zone}: ${host.innerText.slice(0, 400)}`);
    const cable = await timed(host, () => cables[i % cables.length].click(), '[data-role="field-connection"]');
    // A keystroke in the search to its sections.
    nav().goTo({ screen: 'search' });
    await painted();
    const input = host.querySelector<HTMLInputElement>('input[type="search"]')!;
    const search = await timed(host, () => setInput(input, `box ${i}`), '[data-role="field-search-device"]');
    if (i >= 2) {
      record('device', device);
      record('cable', cable);
      record('search', search);
    }
  }
  return Object.fromEntries(Object.entries(results).map(([kind, r]) => [kind, { screen: stats(r.screen), insert: stats(r.insert) }]));
}

(globalThis as Record<string, unknown>).runFieldBench = runFieldBench;
