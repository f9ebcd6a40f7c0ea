import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { hydrateCatalogueStores } from '../../project/bundle';
import { ProjectProvider } from '../../project/store';
import { Toolbar } from '../../components/Workspace/Toolbar';
import { WorkspaceBindingContext, type WorkspaceBinding } from '../../components/Workspace/WorkspaceBinding';

const binding = { undo: vi.fn(), redo: vi.fn(), canUndo: false, canRedo: false, currentBundle: () => null, editorOpen: false } as unknown as WorkspaceBinding;

function openMenu(projectName: string) {
  const setPrintRequest = vi.fn();
  render(
    <WorkspaceBindingContext.Provider value={binding}>
      <ProjectProvider initialProject={{ titleBlock: { projectName } } as never}>
        <Toolbar view="dinPanels" projectId="p1" isPhone={false} setPrintRequest={setPrintRequest} />
      </ProjectProvider>
    </WorkspaceBindingContext.Provider>,
  );
  fireEvent.keyDown(screen.getByRole('button', { name: /Esporta \/ Stampa/ }), { key: 'Enter' });
  return { menu: screen.getByRole('menu'), setPrintRequest };
}

const groups = (menu: HTMLElement) => [...menu.querySelectorAll('[role="group"]')].map((el) => el.getAttribute('aria-label'));

beforeEach(() => hydrateCatalogueStores({ dinPanels: [] }));
afterEach(cleanup);

describe('the export menu of the Electrical Panel Layout', () => {
  it('offers every panel, each zone of panels and each panel, then the whole project', () => {
    hydrateCatalogueStores({
      dinPanels: [
        { id: 'p1', name: 'QE Piano 1', mounting: 'surface', rows: 3, modulesPerRow: 12, zone: 'Piano terra' },
        { id: 'p2', name: 'QE Garage', mounting: 'flush', rows: 2, modulesPerRow: 8, zone: '' },
      ],
    });
    const { menu, setPrintRequest } = openMenu('Villa');
    expect(groups(menu)).toEqual(['Tutti i quadri', 'Zona: Piano terra', 'Quadro: QE Piano 1', 'Quadro: QE Garage', 'Tutto il progetto']);
    fireEvent.click(within(menu).getByRole('menuitem', { name: 'Esporta PDF: zona Piano terra' }));
    expect(setPrintRequest).toHaveBeenLastCalledWith('dinPanel', { format: 'pdf', filename: 'Villa_zona-Piano-terra.pdf', scope: { kind: 'zone', zone: 'Piano terra' } });
  });

  it.each([
    ['Esporta PDF: tutti i quadri', { format: 'pdf', filename: 'Villa_tutti-i-quadri.pdf', scope: 'all' }],
    ['Esporta PDF: quadro "QE Garage"', { format: 'pdf', filename: 'Villa_QE-Garage.pdf', scope: { kind: 'panel', id: 'p2' } }],
    ['Stampa: quadro "QE Garage"', { format: 'print', filename: '', scope: { kind: 'panel', id: 'p2' } }],
  ])('%s asks for the panel sheets', (entry, request) => {
    hydrateCatalogueStores({ dinPanels: [{ id: 'p2', name: 'QE Garage', mounting: 'flush', rows: 2, modulesPerRow: 8, zone: '' }] });
    const { menu, setPrintRequest } = openMenu('Villa');
    fireEvent.click(within(menu).getByRole('menuitem', { name: entry }));
    expect(setPrintRequest).toHaveBeenCalledWith('dinPanel', request);
  });

  it('disables "Tutti i quadri" without panels', () => {
    const { menu } = openMenu('Villa');
    expect(within(menu).getByRole('menuitem', { name: 'Esporta PDF: tutti i quadri' }).hasAttribute('data-disabled')).toBe(true);
  });
});
