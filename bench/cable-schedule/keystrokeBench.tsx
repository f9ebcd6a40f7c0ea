// Runs in the page: the Cable Schedule of the seeded project (5,000 cables, 6,000 rows) and of its
// first 100 rows, side by side; one search keystroke in each until the table is drawn again.
import { createRoot } from 'react-dom/client';
import { CableListPage } from '../../src/components/CableList/CableListPage';
import { ConfirmProvider } from '../../src/components/confirm/ConfirmProvider';
import { ThemeProvider } from '../../src/components/theme/ThemeProvider';
import { hydrateCatalogueStores } from '../../src/project/bundle';
import { ProjectProvider } from '../../src/project/store';
import { median } from '../lib/paired';
import { scheduleProject } from './scheduleProject';
import '../../src/App/theme.css';
import '../../src/components/ui.css';

const painted = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

function mount(container: HTMLElement, project: object): HTMLInputElement {
  createRoot(container).render(
    <ThemeProvider>
      <ConfirmProvider>
        <ProjectProvider initialProject={project}>
          <CableListPage onGoToSchema={() => {}} />
        </ProjectProvider>
      </ConfirmProvider>
    </ThemeProvider>,
  );
  return container as unknown as HTMLInputElement;
}

const setInput = (input: HTMLInputElement, value: string) => {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(input, value);
  input.dispatchEvent(new Event('input', { bubbles: true }));
};

/**
 * One keystroke: from the input event until the table's new rows are rendered and laid out (React
 * renders a typed character synchronously; reading a box forces the layout the next paint uses).
 * The frame's own wait for the display is left out, as it is the same for any table.
 */
async function keystroke(box: HTMLElement, input: HTMLInputElement, text: string): Promise<number> {
  setInput(input, '');
  await painted();
  const before = box.querySelector('[data-role="cable-count"]')!.textContent;
  const start = performance.now();
  setInput(input, text);
  await Promise.resolve();
  box.querySelector('[data-role="cable-table"]')!.getBoundingClientRect();
  const elapsed = performance.now() - start;
  if (box.querySelector('[data-role="cable-count"]')!.textContent === before) throw new Error('the table did not change after the keystroke');
  await painted();
  return elapsed;
}

export async function runKeystrokeBench(runs = 21) {
  const p = scheduleProject();
  hydrateCatalogueStores({ zones: p.zones, floors: p.floors, racks: p.racks, physicalCableTypes: p.physicalCableTypes });
  // The small schedule: the cables of the first 100 rows (a tenth of them with two branch ends).
  const small = { devices: p.devices, connections: p.connections.slice(0, 82) };
  const big = { devices: p.devices, connections: p.connections };
  const root = document.getElementById('root')!;
  const boxes = [0, 1].map(() => {
    const box = document.createElement('div');
    box.style.height = '800px';
    box.style.width = '1400px';
    box.style.display = 'flex';
    root.append(box);
    return box;
  });
  mount(boxes[0], big);
  mount(boxes[1], small);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const search = (box: HTMLElement) => box.querySelector<HTMLInputElement>('input[type="search"]')!;
  const rowsShown = (box: HTMLElement) => box.querySelector('[data-role="cable-count"]')?.textContent ?? '';
  const bigInput = search(boxes[0]);
  const smallInput = search(boxes[1]);
  for (let i = 0; i < 3; i += 1) {
    await keystroke(boxes[0], bigInput, 'z1');
    await keystroke(boxes[1], smallInput, 'z1');
  }
  const bigMs: number[] = [];
  const smallMs: number[] = [];
  const ratios: number[] = [];
  for (let i = 0; i < runs; i += 1) {
    const b = await keystroke(boxes[0], bigInput, 'z1');
    const s = await keystroke(boxes[1], smallInput, 'z1');
    bigMs.push(b);
    smallMs.push(s);
    ratios.push(b / s);
  }
  return { bigRows: rowsShown(boxes[0]), smallRows: rowsShown(boxes[1]), bigMs: median(bigMs), smallMs: median(smallMs), ratio: median(ratios) };
}

(globalThis as Record<string, unknown>).runKeystrokeBench = runKeystrokeBench;
