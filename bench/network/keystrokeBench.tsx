// Runs in the page: the Network / IP Plan of the seeded project, a search keystroke until the
// filtered IP Plan is rendered and laid out, beside the same keystroke repainting 200 plain rows.
import { useState } from 'react';
import { createRoot } from 'react-dom/client';
import { ConfirmProvider } from '../../src/components/confirm/ConfirmProvider';
import { NetworkPage } from '../../src/components/Network/NetworkPage';
import { ThemeProvider } from '../../src/components/theme/ThemeProvider';
import { hydrateCatalogueStores } from '../../src/project/bundle';
import { ProjectProvider } from '../../src/project/store';
import { median } from '../lib/paired';
import { networkProject } from './networkProject';
import '../../src/App/theme.css';
import '../../src/components/ui.css';
import '../../src/print/print.css';

// Matches well over 200 interfaces, so both sides paint a full page of 200 rows.
const SEARCH = 'camera 1';
const COLUMNS = 12;

function PlainRows() {
  const [text, setText] = useState('');
  return (
    <div>
      <input type="search" value={text} onChange={(e) => setText(e.target.value)} />
      <span data-role="plain-count">{text}</span>
      <table data-role="plain-table">
        <tbody>
          {Array.from({ length: text ? 200 : 0 }, (_, r) => (
            <tr key={r}>
              {Array.from({ length: COLUMNS }, (_, c) => (
                <td key={c}>{`${text} ${r}.${c}`}</td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

const painted = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
const setInput = (input: HTMLInputElement, value: string) => {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(input, value);
  input.dispatchEvent(new Event('input', { bubbles: true }));
};

async function keystroke(host: HTMLElement, input: HTMLInputElement, countSelector: string, tableSelector: string): Promise<number> {
  setInput(input, '');
  await painted();
  const before = host.querySelector(countSelector)!.textContent;
  const start = performance.now();
  setInput(input, SEARCH);
  await Promise.resolve();
  host.querySelector(tableSelector)!.getBoundingClientRect();
  const elapsed = performance.now() - start;
  if (host.querySelector(countSelector)!.textContent === before) throw new Error('nothing changed after the keystroke');
  await painted();
  return elapsed;
}

export async function runNetworkKeystrokeBench(runs = 21) {
  const p = networkProject();
  hydrateCatalogueStores({ zones: p.zones, floors: [], racks: [], physicalCableTypes: [], vlans: p.vlans });
  const root = document.getElementById('root')!;
  const hosts = [0, 1].map(() => {
    const host = document.createElement('div');
    host.style.height = '800px';
    host.style.width = '1400px';
    host.style.overflow = 'hidden';
    root.append(host);
    return host;
  });
  const project = { devices: p.devices, connections: p.connections, networkInterfaces: p.networkInterfaces, subnets: p.subnets, switchPorts: p.switchPorts };
  createRoot(hosts[0]).render(
    <ThemeProvider>
      <ConfirmProvider>
        <ProjectProvider initialProject={project}>
          <NetworkPage />
        </ProjectProvider>
      </ConfirmProvider>
    </ThemeProvider>,
  );
  createRoot(hosts[1]).render(<PlainRows />);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const pageInput = hosts[0].querySelector<HTMLInputElement>('input[type="search"]')!;
  const plainInput = hosts[1].querySelector<HTMLInputElement>('input[type="search"]')!;
  const network = () => keystroke(hosts[0], pageInput, '[data-role="ip-plan-count"]', '[data-role="ip-plan-table"]');
  const plain = () => keystroke(hosts[1], plainInput, '[data-role="plain-count"]', '[data-role="plain-table"]');
  for (let i = 0; i < 3; i += 1) {
    await network();
    await plain();
  }
  const pageMs: number[] = [];
  const plainMs: number[] = [];
  const ratios: number[] = [];
  for (let i = 0; i < runs; i += 1) {
    const a = await network();
    const b = await plain();
    pageMs.push(a);
    plainMs.push(b);
    ratios.push(a / b);
  }
  const drawn = [hosts[0].querySelectorAll('[data-role="ip-plan-row"]').length, hosts[1].querySelectorAll('[data-role="plain-table"] tr').length];
  if (drawn[0] !== 200 || drawn[1] !== 200) throw new Error(`expected 200 rows on both sides, drew ${drawn[0]} and ${drawn[1]}`);
  return { rows: drawn[0], pageMs: median(pageMs), plainMs: median(plainMs), ratio: median(ratios) };
}

(globalThis as Record<string, unknown>).runNetworkKeystrokeBench = runNetworkKeystrokeBench;
