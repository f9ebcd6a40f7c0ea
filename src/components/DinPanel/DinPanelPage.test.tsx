import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { getDinPanels, setDinPanels, setZones } from '../../project/catalogue/stores';
import type { ProjectState } from '../../project/records';
import { ProjectProvider, useProject } from '../../project/store';
import { device, installSyntheticTypes, project } from '../../project/testFixtures';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { ThemeProvider } from '../theme/ThemeProvider';
import { DinPanelPage } from './DinPanelPage';

let state: ProjectState | null = null;
function Probe() {
  state = useProject() as unknown as ProjectState;
  return null;
}

function renderPage(canEdit: boolean, fields: Partial<ProjectState> = {}) {
  const initial = project({
    devices: [
      device('router', 'test-box-1u', { label: 'Router', dinMountable: true, dinModuleWidth: 3 }),
      device('relay', 'test-box-1u', { label: 'Relè', dinMountable: true }),
      device('tv', 'test-box-1u', { label: 'TV' }),
    ],
    ...fields,
  });
  return render(
    <ThemeProvider>
      <ConfirmProvider>
        <ProjectProvider initialProject={initial} initialCanEdit={canEdit} initialAccessRole={canEdit ? 'owner' : 'viewer'}>
          <DinPanelPage />
          <Probe />
        </ProjectProvider>
      </ConfirmProvider>
    </ThemeProvider>,
  );
}

const front = () => document.querySelector('[data-role="din-front"]') as SVGSVGElement;
// The front's top is at 0 in jsdom: the middle of a row, in px at the default zoom of 1.8.
const rowY = (row: number) => ((40 + 150 * row + 75) * 0.45 * 1.8);
function drop(type: string, value: string, row: number) {
  const dataTransfer = { types: [type], getData: (t: string) => (t === type ? value : ''), dropEffect: 'move' };
  fireEvent.dragOver(front(), { dataTransfer, clientY: rowY(row) });
  fireEvent.drop(front(), { dataTransfer, clientY: rowY(row) });
}
const items = () => [...document.querySelectorAll('[data-role="din-item"]')].map((el) => `${el.getAttribute('data-kind')}:${el.getAttribute('data-id')}@${el.getAttribute('data-row')}.${el.getAttribute('data-module')}`);
const slotOf = (id: string) => {
  const d = state!.devices.find((x) => x.id === id)!;
  return [d.dinPanelId, d.dinPanelRow, d.dinPanelModuleStart];
};

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  setZones([]);
  setDinPanels([{ id: 'p1', name: 'QE Piano 1', mounting: 'flush', rows: 2, modulesPerRow: 8, zone: '' }]);
  state = null;
});
afterEach(cleanup);

describe('the Electrical Panel Layout page', () => {
  it('creates a panel from the form, refusing a blank name', () => {
    setDinPanels([]);
    renderPage(true);
    expect(screen.getByText(/Nessun quadro creato ancora/)).toBeTruthy();
    const name = screen.getByLabelText('Nome nuovo quadro');
    fireEvent.keyDown(name, { key: 'Enter' });
    expect(getDinPanels()).toEqual([]);
    fireEvent.change(screen.getByLabelText('File DIN'), { target: { value: '2' } });
    fireEvent.change(screen.getByLabelText('Moduli per fila'), { target: { value: '18' } });
    expect(document.querySelector('[data-role="din-capacity"]')?.textContent).toBe('Capacità: 36 moduli (2 × 18)');
    fireEvent.change(name, { target: { value: '  QE Cucina ' } });
    fireEvent.keyDown(name, { key: 'Enter' });
    expect(getDinPanels()).toMatchObject([{ name: 'QE Cucina', mounting: 'surface', rows: 2, modulesPerRow: 18, zone: '' }]);
    expect(screen.getByText('CAD · proporzioni reali · 460×380mm')).toBeTruthy();
  });

  it('places dropped devices and modules first-fit on the row, refusing what no longer fits', () => {
    renderPage(true);
    expect(screen.getByText('Scatola incasso 246×346mm')).toBeTruthy();
    drop('application/x-project-device-id', 'router', 0);
    drop('application/x-din-accessory-typeid', 'rcd', 0);
    drop('application/x-project-device-id', 'relay', 0);
    expect(slotOf('router')).toEqual(['p1', 0, 0]);
    expect(state!.dinPanelAccessories).toMatchObject([{ typeId: 'rcd', dinPanelId: 'p1', row: 0, moduleStart: 3, moduleWidth: 2, label: 'Interruttore differenziale' }]);
    expect(slotOf('relay')).toEqual(['p1', 0, 5]);
    // One module is left on the row of 8: a second 2-module breaker is refused, a device without the DIN mark too.
    drop('application/x-din-accessory-typeid', 'rcd', 0);
    expect(state!.dinPanelAccessories).toHaveLength(1);
    drop('application/x-project-device-id', 'tv', 0);
    expect(slotOf('tv')).toEqual([null, null, null]);
    expect(items()).toEqual(['device:router@0.0', 'accessory:' + state!.dinPanelAccessories[0].id + '@0.3', 'device:relay@0.5']);
    expect(document.querySelectorAll('[data-role="din-candidate"]')).toHaveLength(0);
    expect(screen.getByText('Nessun dispositivo compatibile da assegnare.')).toBeTruthy();
  });

  it('places an armed device with a tap on a row, then disarms', () => {
    renderPage(true);
    const entry = document.querySelector('[data-role="din-candidate"][data-id="relay"]') as HTMLElement;
    fireEvent.click(within(entry).getByRole('button', { name: '📍' }));
    expect(screen.getByRole('status').textContent).toContain('📍 Relè — tocca una fila in un quadro');
    fireEvent.click(front(), { clientY: rowY(1) });
    expect(slotOf('relay')).toEqual(['p1', 1, 0]);
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('shows a selected device, an accessory and the panel in the details, and removes them', () => {
    renderPage(true, {
      devices: [device('relay', 'test-box-1u', { label: 'Relè', dinMountable: true, dinPanelId: 'p1', dinPanelRow: 0, dinPanelModuleStart: 0 })],
      dinPanelAccessories: [{ id: 'acc', typeId: 'mcb', dinPanelId: 'p1', row: 1, moduleStart: 2, moduleWidth: 1, label: 'Luci' }],
    });
    fireEvent.click(document.querySelector('[data-role="din-card"]')!);
    const details = document.querySelector('[data-role="din-panel-details"]')!;
    expect(details.textContent).toContain('Larghezza incasso');
    expect(details.textContent).toContain('16 (2 × 8)');
    fireEvent.click(document.querySelector('[data-role="din-schematic-item"][data-id="acc"]')!);
    fireEvent.change(screen.getByLabelText('Nome'), { target: { value: 'Luci cucina' } });
    fireEvent.blur(screen.getByLabelText('Nome'));
    expect(state!.dinPanelAccessories[0].label).toBe('Luci cucina');
    fireEvent.click(screen.getByRole('button', { name: 'Elimina accessorio' }));
    expect(state!.dinPanelAccessories).toEqual([]);
    fireEvent.click(document.querySelector('[data-role="din-item"][data-id="relay"]')!);
    expect(screen.getByText('2 moduli DIN')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Rimuovi dal quadro' }));
    expect(slotOf('relay')).toEqual([null, null, null]);
  });

  it('lists what a panel left off its rows when it lost rows and modules, until it is taken off or the rows come back', () => {
    setDinPanels([{ id: 'p1', name: 'QE Piano 1', mounting: 'surface', rows: 3, modulesPerRow: 12, zone: '' }]);
    renderPage(true, {
      devices: [device('relay', 'test-box-1u', { label: 'Relè', dinMountable: true, dinPanelId: 'p1', dinPanelRow: 2, dinPanelModuleStart: 0 })],
      dinPanelAccessories: [
        { id: 'low', typeId: 'mcb', dinPanelId: 'p1', row: 2, moduleStart: 4, moduleWidth: 1, label: 'Luci' },
        { id: 'far', typeId: 'mcb', dinPanelId: 'p1', row: 0, moduleStart: 10, moduleWidth: 1, label: 'Prese' },
        { id: 'kept', typeId: 'mcb', dinPanelId: 'p1', row: 0, moduleStart: 0, moduleWidth: 1, label: 'Generale' },
      ],
    });
    const card = document.querySelector<HTMLElement>('[data-role="din-card"]')!;
    fireEvent.change(within(card).getByLabelText('File'), { target: { value: '2' } });
    fireEvent.change(within(card).getByLabelText('Moduli/fila'), { target: { value: '8' } });
    expect(items()).toEqual(['accessory:kept@0.0']);
    fireEvent.click(card);
    const offRails = () => [...document.querySelectorAll('[data-role="din-off-rail-item"]')].map((el) => el.textContent);
    expect(offRails()).toEqual(['Relè · Fila 3', 'Luci · Fila 3', 'Prese · Fila 1']);
    // The device waits among the devices to place as well.
    expect([...document.querySelectorAll('[data-role="din-candidate"]')].map((el) => el.getAttribute('data-id'))).toContain('relay');
    fireEvent.click(document.querySelector('[data-role="din-off-rail-item"][data-id="low"]')!);
    fireEvent.click(screen.getByRole('button', { name: 'Elimina accessorio' }));
    expect(state!.dinPanelAccessories.map((a) => a.id)).toEqual(['far', 'kept']);
    fireEvent.change(within(card).getByLabelText('File'), { target: { value: '3' } });
    fireEvent.change(within(card).getByLabelText('Moduli/fila'), { target: { value: '12' } });
    expect(items()).toEqual(['accessory:kept@0.0', 'accessory:far@0.10', 'device:relay@2.0']);
  });

  it('deletes a panel after the confirmation, taking its devices and modules off', async () => {
    renderPage(true, {
      devices: [device('relay', 'test-box-1u', { dinMountable: true, dinPanelId: 'p1', dinPanelRow: 0, dinPanelModuleStart: 0 })],
      dinPanelAccessories: [{ id: 'acc', typeId: 'mcb', dinPanelId: 'p1', row: 1, moduleStart: 2, moduleWidth: 1, label: 'Luci' }],
    });
    fireEvent.click(document.querySelector('[data-role="din-card"]')!);
    fireEvent.click(within(document.querySelector('[data-role="din-panel-details"]') as HTMLElement).getByRole('button', { name: 'Elimina' }));
    expect(await screen.findByText('Eliminare il quadro "QE Piano 1"?')).toBeTruthy();
    fireEvent.click(screen.getAllByRole('button', { name: 'Elimina' }).at(-1)!);
    await screen.findByText(/Nessun quadro creato ancora/);
    expect(getDinPanels()).toEqual([]);
    expect(slotOf('relay')).toEqual([null, null, null]);
    expect(state!.dinPanelAccessories).toEqual([]);
  });

  it('offers a viewer no panel edit and places nothing on a drop', () => {
    renderPage(false);
    expect(screen.queryByLabelText('Nome nuovo quadro')).toBeNull();
    expect(screen.queryAllByRole('button', { name: '📍' })).toEqual([]);
    expect((screen.getByLabelText('Nome quadro') as HTMLInputElement).disabled).toBe(true);
    drop('application/x-project-device-id', 'router', 0);
    expect(slotOf('router')).toEqual([null, null, null]);
    fireEvent.click(document.querySelector('[data-role="din-card"]')!);
    expect(screen.queryByRole('button', { name: 'Elimina' })).toBeNull();
  });

  it('draws junk without throwing: zero rows, unknown module types, rows the panel has not', () => {
    setDinPanels([{ id: 'p1', name: 'Vecchio', mounting: 'strano', rows: 0, modulesPerRow: -4, zone: 'Sparita' }]);
    renderPage(true, {
      devices: [device('relay', 'no-such-type', { dinMountable: true, dinPanelId: 'p1', dinPanelRow: 9, dinPanelModuleStart: 0 })],
      dinPanelAccessories: [{ id: 'acc', typeId: 'no-such-module', dinPanelId: 'p1', row: 0, moduleStart: 0, moduleWidth: 2, label: '' }],
    });
    expect(document.querySelectorAll('[data-role="din-rail"]')).toHaveLength(3);
    expect(items()).toEqual(['accessory:acc@0.0']);
  });

  it('zooms from 1.8 by 0.3 down to 0.6 and back to the default', () => {
    renderPage(true);
    const value = () => document.querySelector('[data-role="din-zoom-value"]')!.textContent;
    fireEvent.click(screen.getByRole('button', { name: '−' }));
    expect(value()).toBe('150%');
    for (let i = 0; i < 6; i += 1) fireEvent.click(screen.getByRole('button', { name: '−' }));
    expect(value()).toBe('60%');
    fireEvent.click(screen.getByRole('button', { name: 'Ripristina' }));
    expect(value()).toBe('180%');
    expect(screen.queryByRole('button', { name: 'Ripristina' })).toBeNull();
  });
});
