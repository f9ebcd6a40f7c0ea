import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { hydrateCatalogueStores } from '../../project/bundle';
import { ProjectProvider } from '../../project/store';
import { Toolbar } from '../../components/Workspace/Toolbar';
import { WorkspaceBindingContext, type WorkspaceBinding } from '../../components/Workspace/WorkspaceBinding';
import type { CaptureWindow } from '../../project/records';
import { buildSchematicPlan, estimateSchematicPlan } from '../schematic/schematicPlan';
import { DEFAULT_PLAN_SETTINGS, type SchematicInputs } from '../schematic/schematicPages';
import { denseProject, installPlanTypes, smallProject } from '../schematic/testing/printFixtures';
import { planPageCount, planPageCountText } from './planSummary';

const exports = vi.hoisted(() => [] as Array<{ scope: unknown; filename: string }>);
vi.mock('../engine/exportJobs', async (original) => ({
  ...(await original<typeof import('../engine/exportJobs')>()),
  startPdfExport: async (scope: unknown, filename: string) => {
    exports.push({ scope, filename });
    return {};
  },
}));

const binding = { undo: vi.fn(), redo: vi.fn(), canUndo: false, canRedo: false, currentBundle: () => null, editorOpen: false } as unknown as WorkspaceBinding;
const areas: CaptureWindow[] = [
  { id: 'w1', name: 'Regia', x: -20, y: -20, width: 300, height: 320, paper: 'A4', orientation: 'portrait' },
  { id: 'w2', name: 'Palco', x: 380, y: -20, width: 200, height: 320 },
];

/** The toolbar of a project made of the fixture's schematic, with its multi-sheet dialog open. */
function openDialog(inputs: SchematicInputs, captureWindows: CaptureWindow[] = []): HTMLElement {
  const project = { devices: inputs.devices, connections: inputs.connections, captureWindows, titleBlock: inputs.titleBlock };
  render(
    <WorkspaceBindingContext.Provider value={binding}>
      <ProjectProvider initialProject={project as never}>
        <Toolbar view="schematic" projectId="p1" isPhone={false} setPrintRequest={vi.fn()} />
      </ProjectProvider>
    </WorkspaceBindingContext.Provider>,
  );
  fireEvent.keyDown(screen.getByRole('button', { name: /Esporta \/ Stampa/ }), { key: 'Enter' });
  fireEvent.click(within(screen.getByRole('menu')).getByRole('menuitem', { name: '📐 PDF multi-foglio…' }));
  return screen.getByRole('dialog', { name: 'Esporta PDF multi-foglio — System Schematic' });
}

const pageCount = (dialog: HTMLElement) => within(dialog).queryByText(/pagin[ae] —/)?.textContent ?? null;
const exportButton = (dialog: HTMLElement) => within(dialog).getByRole('button', { name: /^⬇ Esporta PDF/ });
const mode = (dialog: HTMLElement, label: string) => fireEvent.click(within(dialog).getByRole('radio', { name: label }));
const sheetRows = (dialog: HTMLElement) => [...dialog.querySelectorAll('[data-role="plan-sheets"] button')].map((b) => b.textContent!.replace(/\s+/g, ' ').trim());

beforeAll(installPlanTypes);
beforeEach(() => {
  hydrateCatalogueStores({ zones: [] });
  exports.length = 0;
});
afterEach(cleanup);

describe('the multi-sheet dialog', () => {
  it('counts pages and sheets as the settings change', () => {
    const dialog = openDialog(smallProject());
    expect([pageCount(dialog), exportButton(dialog).textContent]).toEqual(['4 pagine — 2 fogli + copertina e indice', '⬇ Esporta PDF (2 fogli)']);
    expect(sheetRows(dialog)).toEqual(['S-001 Palco · Non in scala — testo di riferimento 5.3 mm · A3 orizz.', 'S-002 Regia · Non in scala — testo di riferimento 5.7 mm · A3 orizz.']);
    fireEvent.change(within(dialog).getByRole('combobox', { name: 'Formato' }), { target: { value: 'A4' } });
    fireEvent.change(within(dialog).getByRole('combobox', { name: 'Orientamento' }), { target: { value: 'portrait' } });
    expect(sheetRows(dialog).map((row) => row.split(' · ')[2])).toEqual(['A4 vert.', 'A4 vert.']);
    fireEvent.click(within(dialog).getByRole('checkbox', { name: 'Copertina e indice (se più fogli)' }));
    expect(pageCount(dialog)).toBe('2 pagine — 2 fogli');
    mode(dialog, 'Pagina singola');
    expect([pageCount(dialog), exportButton(dialog).textContent]).toEqual(['1 pagina — 1 foglio', '⬇ Esporta PDF (1 foglio)']);
    // A single page has no readability to keep and no overview to choose.
    expect([within(dialog).queryByRole('checkbox', { name: 'Mantieni leggibilità' }), within(dialog).queryByRole('combobox', { name: "Vista d'insieme" })]).toEqual([null, null]);
    expect(within(dialog).getByRole('checkbox', { name: 'Solo le zone del filtro corrente' })).toBeTruthy();
  });

  it('names overviews and tiles, and shows the selected tile filled on the key plan with its viewport dashed', () => {
    const dialog = openDialog(denseProject());
    mode(dialog, 'Griglia');
    fireEvent.click(within(dialog).getByRole('checkbox', { name: 'Copertina e indice (se più fogli)' }));
    expect(pageCount(dialog)).toMatch(/^(\d+) pagine — \1 fogli, 1 vista d'insieme, \d+ riquadri$/);
    const rows = [...dialog.querySelectorAll<HTMLButtonElement>('[data-role="plan-sheets"] button')];
    expect(dialog.querySelector('[data-role="plan-sheet-preview"]')!.getAttribute('data-sheet')).toBe('S-001');
    fireEvent.click(rows[2]);
    const preview = dialog.querySelector('[data-role="plan-sheet-preview"]')!;
    expect(preview.getAttribute('data-sheet')).toBe('S-003');
    expect([...preview.querySelectorAll('[data-own="true"]')].map((t) => t.getAttribute('data-tile'))).toEqual(['S-003']);
    expect(preview.querySelector('[data-part="viewport"]')!.getAttribute('stroke-dasharray')).not.toBeNull();
    expect(preview.querySelectorAll('[data-part="frame"], [data-part="title-block"], [data-part="drawing"]')).toHaveLength(3);
  });

  it('exports the ticked print areas in project order under the multi-sheet name, and not without one', async () => {
    const dialog = openDialog(smallProject(), areas);
    mode(dialog, 'Aree di stampa');
    const [regia, palco] = [within(dialog).getByRole('checkbox', { name: /^Regia/ }), within(dialog).getByRole('checkbox', { name: /^Palco/ })];
    expect([(regia as HTMLInputElement).checked, (palco as HTMLInputElement).checked, regia.closest('label')!.textContent]).toEqual([true, true, ' Regia A4 vert.']);
    fireEvent.click(regia);
    fireEvent.click(palco);
    expect(exportButton(dialog).hasAttribute('disabled')).toBe(true);
    fireEvent.click(palco);
    fireEvent.click(regia);
    expect(exportButton(dialog).textContent).toBe('⬇ Esporta PDF (2 fogli)');
    fireEvent.click(exportButton(dialog));
    await vi.waitFor(() => expect(exports).toHaveLength(1));
    expect(exports).toEqual([{ scope: { kind: 'schematicPlan', settings: expect.objectContaining({ mode: 'printAreas', paper: 'A3', printAreaIds: ['w1', 'w2'], coverIndex: true }) }, filename: 'Teatro-Nuovo_multi-foglio.pdf' }]);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('says there is no print area to export, and closes on "Annulla" without exporting', () => {
    const dialog = openDialog(smallProject());
    mode(dialog, 'Aree di stampa');
    expect(within(dialog).getByText('Nessuna area salvata: creale dal pannello 📐 Aree di stampa sul canvas.')).toBeTruthy();
    expect(within(dialog).getByText('Nessun foglio da esportare.')).toBeTruthy();
    expect(exportButton(dialog).hasAttribute('disabled')).toBe(true);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Annulla' }));
    expect([screen.queryByRole('dialog'), exports.length]).toEqual([null, 0]);
  });
});

describe('the page count', () => {
  it.each([
    ['two zones with cover and index', smallProject, { mode: 'automatic' as const }],
    ['two zones without', smallProject, { mode: 'automatic' as const, coverIndex: false }],
    ['a grid of tiles', denseProject, { mode: 'grid' as const }],
  ])('of %s is the number of pages the plan writes', async (_case, fixture, settings) => {
    const inputs = fixture();
    const full = { ...DEFAULT_PLAN_SETTINGS, ...settings };
    const count = planPageCount(estimateSchematicPlan(inputs, full), full.coverIndex, inputs.titleBlock);
    expect(count.pages).toBe((await buildSchematicPlan(inputs, full)).length);
  });

  it('adds index pages when the sheets outgrow one', () => {
    const sheet = { paper: 'A3', orientation: 'landscape', kind: 'detail' } as never;
    const count = planPageCount({ sheets: Array(400).fill(sheet) }, true, null);
    expect(count.pages).toBeGreaterThan(402);
    expect(planPageCountText(count)).toBe(`${count.pages} pagine — 400 fogli, 400 riquadri + copertina e indice`);
  });
});

describe('the racks’ multi-sheet dialog', () => {
  function openRackDialog(): HTMLElement {
    hydrateCatalogueStores({ zones: [], racks: [{ id: 'r1', name: 'Rack A', totalU: 42 }, { id: 'r2', name: 'Rack B', totalU: 12 }] });
    render(
      <WorkspaceBindingContext.Provider value={binding}>
        <ProjectProvider initialProject={{ devices: [], connections: [], rackAccessories: [], titleBlock: { projectName: 'Sala Nord' } } as never}>
          <Toolbar view="rack" projectId="p1" isPhone={false} setPrintRequest={vi.fn()} />
        </ProjectProvider>
      </WorkspaceBindingContext.Provider>,
    );
    fireEvent.keyDown(screen.getByRole('button', { name: /Esporta \/ Stampa/ }), { key: 'Enter' });
    fireEvent.click(within(screen.getByRole('menu')).getByRole('menuitem', { name: '📐 PDF multi-foglio…' }));
    return screen.getByRole('dialog', { name: 'Esporta PDF multi-foglio — Rack Layout' });
  }

  it('lists one sheet per rack with a cover and an index, offers no division, and exports the racks with the chosen paper', async () => {
    const dialog = openRackDialog();
    expect(within(dialog).queryAllByRole('radio')).toEqual([]);
    expect((within(dialog).getByRole('combobox', { name: 'Orientamento' }) as HTMLSelectElement).value).toBe('auto');
    expect(pageCount(dialog)).toBe('4 pagine — 2 fogli + copertina e indice');
    expect(sheetRows(dialog)).toEqual([expect.stringMatching(/^R-001 Rack A · CAD 1:\d+ · A3 (vert|orizz)\.$/), expect.stringMatching(/^R-002 Rack B · CAD 1:\d+ · A3 (vert|orizz)\.$/)]);
    fireEvent.change(within(dialog).getByRole('combobox', { name: 'Formato' }), { target: { value: 'A4' } });
    fireEvent.change(within(dialog).getByRole('combobox', { name: 'Orientamento' }), { target: { value: 'portrait' } });
    expect(sheetRows(dialog).map((row) => row.split(' · ')[2])).toEqual(['A4 vert.', 'A4 vert.']);
    fireEvent.click(exportButton(dialog));
    await vi.waitFor(() => expect(exports).toEqual([{ scope: { kind: 'rack', scope: null, plan: { paper: 'A4', orientation: 'portrait' } }, filename: 'Sala-Nord_multi-foglio.pdf' }]));
  });
});
