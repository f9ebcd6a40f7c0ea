import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { hydrateCatalogueStores } from '../../project/bundle';
import { ProjectProvider } from '../../project/store';
import { Toolbar } from '../../components/Workspace/Toolbar';
import { WorkspaceBindingContext, type WorkspaceBinding } from '../../components/Workspace/WorkspaceBinding';
import { createDrawing } from '../../components/DeviceLayout/drawing/model';

const exports = vi.hoisted(() => [] as Array<{ scope: unknown; filename: string }>);
vi.mock('../engine/exportJobs', async (original) => ({
  ...(await original<typeof import('../engine/exportJobs')>()),
  startPdfExport: async (scope: unknown, filename: string) => {
    exports.push({ scope, filename });
    return {};
  },
}));

const binding = { undo: vi.fn(), redo: vi.fn(), canUndo: false, canRedo: false, currentBundle: () => null, editorOpen: false } as unknown as WorkspaceBinding;
// 60 m × 40 m drawn in millimetres, and a sketch without calibration.
const plan = { ...createDrawing('dxf', 60000, 40000, null), id: 'plan', name: 'Capannone', units: 'mm', scale: 1 };
const sketch = { ...createDrawing('image', 800, 500, null), id: 'sketch', name: 'Schizzo' };

function openDialog(): HTMLElement {
  render(
    <WorkspaceBindingContext.Provider value={binding}>
      <ProjectProvider initialProject={{ devices: [], titleBlock: { projectName: 'Teatro Nuovo' } } as never}>
        <Toolbar view="deviceLayout" projectId="p1" isPhone={false} setPrintRequest={vi.fn()} />
      </ProjectProvider>
    </WorkspaceBindingContext.Provider>,
  );
  fireEvent.keyDown(screen.getByRole('button', { name: /Esporta \/ Stampa/ }), { key: 'Enter' });
  fireEvent.click(within(screen.getByRole('menu')).getByRole('menuitem', { name: '📐 PDF multi-foglio…' }));
  return screen.getByRole('dialog', { name: 'Esporta PDF multi-foglio — Device Layout' });
}

beforeEach(() => {
  exports.length = 0;
  hydrateCatalogueStores({ drawings: [plan, sketch] });
});
afterEach(cleanup);

describe('the floor plans\' multi-sheet dialog', () => {
  it('offers the five modes and the minimum scales, warns about the uncalibrated sketch, and exports the plan settings', async () => {
    const dialog = openDialog();
    expect(within(dialog).getAllByRole('radio').map((r) => r.textContent)).toEqual(['Automatico', 'Per piano', 'Per zona', 'Griglia', 'Pagina singola']);
    const scale = within(dialog).getByRole('combobox', { name: 'Scala minima (disegni calibrati)' }) as HTMLSelectElement;
    expect([...scale.options].map((o) => o.textContent)).toEqual(['1:50', '1:100', '1:200', '1:500']);
    expect(scale.value).toBe('100');
    expect(within(dialog).getByText('⚠ "Schizzo" non è calibrata: nessuna scala reale, stampata adattata al foglio.')).toBeTruthy();
    const tiled = dialog.querySelectorAll('[data-role="plan-sheets"] li').length;
    fireEvent.change(scale, { target: { value: '500' } });
    const coarse = dialog.querySelectorAll('[data-role="plan-sheets"] li').length;
    expect(coarse).toBeLessThan(tiled);

    fireEvent.click(within(dialog).getByRole('radio', { name: 'Pagina singola' }));
    expect(within(dialog).queryByRole('combobox', { name: 'Scala minima (disegni calibrati)' })).toBeNull();
    expect(within(dialog).queryByText(/non è calibrata/)).toBeNull();
    fireEvent.click(within(dialog).getByRole('button', { name: '⬇ Esporta PDF (2 fogli)' }));
    await vi.waitFor(() => expect(exports).toHaveLength(1));
    expect(exports).toEqual([
      { scope: { kind: 'deviceLayout', plan: { mode: 'onePage', paper: 'A3', orientation: 'landscape', maxDenominator: 500, overview: 'auto', coverIndex: true } }, filename: 'Teatro-Nuovo_multi-foglio.pdf' },
    ]);
  });
});
