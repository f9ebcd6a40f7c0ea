// Runs in the page: the library palette over 1,668 types (the 19 built-in ones and clearly
// synthetic custom ones). Two figures, each beside rendering 120 plain cards of the same data in
// the same page: a keystroke in the search box until the result is painted, and opening the
// library window until its first cards are painted.
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import { ConfirmProvider } from '../../src/components/confirm/ConfirmProvider';
import { LibraryModal } from '../../src/components/Library/LibraryModal';
import { LibraryPalette } from '../../src/components/Library/LibraryPalette';
import { PALETTE_PAGE_SIZE, paletteGroups, paletteTypes, firstCards, NO_FILTERS } from '../../src/components/Library/paletteModel';
import { syntheticTypes } from '../../src/components/Library/testing/syntheticTypes';
import { listCustomTypes } from '../../src/library/libraryEntries';
import { librarySync } from '../../src/library/sync/librarySync';
import type { DeviceType } from '../../src/library/types';
import { ProjectProvider } from '../../src/project/store';
import { paired, type Paired } from '../lib/paired';
import '../../src/App/theme.css';
import '../../src/components/ui.css';

/** Resolves after the next frame has been painted. */
const painted = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

function PlainCards({ types }: { types: DeviceType[] }) {
  return (
    <div>
      {types.map((type) => (
        <div key={type.id} className="plain-card">
          <span style={{ background: type.color, display: 'inline-block', width: 12, height: 12 }} />
          <span>{type.name}</span>
          <span>{type.partNumber}</span>
          <span>{type.ports.length}</span>
        </div>
      ))}
    </div>
  );
}

function firstTypes(query: string): DeviceType[] {
  const groups = paletteGroups(paletteTypes(listCustomTypes()), { ...NO_FILTERS, query });
  return firstCards(groups, PALETTE_PAGE_SIZE).flatMap((group) => group.types);
}

async function renderPlain(root: Root, types: DeviceType[]): Promise<void> {
  flushSync(() => root.render(<PlainCards types={types} />));
  await painted();
}

function typeInto(input: HTMLInputElement, text: string): void {
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
  setValue.call(input, text);
  input.dispatchEvent(new Event('input', { bubbles: true }));
}

export interface LibraryPaletteBenchResult {
  types: number;
  keystroke: Paired;
  openWindow: Paired;
}

export async function runLibraryPaletteBench(runs = 15): Promise<LibraryPaletteBenchResult> {
  const synthetic = syntheticTypes(1649);
  librarySync.putMany(synthetic.map((type) => ({ kind: 'custom_device', id: type.id, data: type })));
  const total = paletteTypes(listCustomTypes()).length;
  const host = document.getElementById('root') as HTMLElement;
  const paletteHost = host.appendChild(document.createElement('div'));
  paletteHost.style.height = '800px';
  paletteHost.style.display = 'flex';
  const plainHost = host.appendChild(document.createElement('div'));
  const plainRoot = createRoot(plainHost);

  // A keystroke: the query alternates so that every round changes the 120 cards shown.
  const paletteRoot = createRoot(paletteHost);
  flushSync(() =>
    paletteRoot.render(
      <ConfirmProvider>
        <LibraryPalette onOpen={() => {}} onAdd={() => {}} />
      </ConfirmProvider>,
    ),
  );
  const input = paletteHost.querySelector<HTMLInputElement>('input[type="search"]')!;
  const queries = ['synthetic device 0', 'synthetic device 1'];
  let round = 0;
  const keystroke = await paired(
    runs,
    async () => {
      typeInto(input, queries[round++ % 2]);
      await painted();
    },
    async () => {
      await renderPlain(plainRoot, firstTypes(queries[round % 2]));
    },
  );
  flushSync(() => paletteRoot.unmount());
  flushSync(() => plainRoot.render(null));

  // Opening the window over an open project: shown until its cards are painted, then closed again.
  const windowHost = host.appendChild(document.createElement('div'));
  const windowRoot = createRoot(windowHost);
  const showWindow = (open: boolean) =>
    flushSync(() =>
      windowRoot.render(
        <ConfirmProvider>
          <ProjectProvider initialProject={{}}>{open && <LibraryModal onClose={() => {}} />}</ProjectProvider>
        </ConfirmProvider>,
      ),
    );
  showWindow(false);
  const openWindow = await paired(
    runs,
    async () => {
      showWindow(true);
      if (document.querySelectorAll('[data-role="library-card"]').length !== PALETTE_PAGE_SIZE) throw new Error('the window did not show its first cards');
      await painted();
      showWindow(false);
    },
    async () => {
      await renderPlain(plainRoot, firstTypes(''));
      flushSync(() => plainRoot.render(null));
    },
  );
  return { types: total, keystroke, openWindow };
}

(globalThis as Record<string, unknown>).runLibraryPaletteBench = runLibraryPaletteBench;
