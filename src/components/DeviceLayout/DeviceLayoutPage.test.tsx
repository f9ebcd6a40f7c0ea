import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { getDeviceLayoutZones, getDrawings, getRacks, layoutZonesStore, setDrawings, setRacks } from '../../project/catalogue/stores';
import type { Device, ProjectState } from '../../project/records';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../project/store';
import { device, installSyntheticTypes, project } from '../../project/testFixtures';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { ThemeProvider } from '../theme/ThemeProvider';
import { DeviceLayoutPage } from './DeviceLayoutPage';
import { createDrawing } from './drawing/model';

let state: ProjectState | null = null;
function Probe() {
  state = useProject() as unknown as ProjectState;
  return null;
}

function plan(id: string, name: string) {
  return { ...createDrawing('image', 400, 300, null, [], [], name), id };
}

function renderPage(extra: Device[] = []) {
  const initial = project({
    devices: [
      device('cam', 'test-box-1u', { label: 'Telecamera', layoutDrawingId: 'd1', layoutX: 100, layoutY: 80 }),
      device('ap', 'test-box-1u', { label: 'Access point', layoutDrawingId: 'd2', layoutX: 10, layoutY: 10 }),
      ...extra,
    ],
  });
  return render(
    <ThemeProvider>
      <ConfirmProvider>
        <ProjectProvider initialProject={initial} initialCanEdit initialAccessRole="owner">
          <DeviceLayoutPage />
          <Probe />
        </ProjectProvider>
      </ConfirmProvider>
    </ThemeProvider>,
  );
}

const row = (name: string) => screen.getAllByRole('listitem').find((li) => li.textContent?.includes(name))!;
const open = (name: string) => fireEvent.click(row(name).querySelector('.device-layout__drawing-name')!);
const choose = (tool: string) => fireEvent.click(document.querySelector(`[data-tool="${tool}"]`)!);
const sheet = () => document.querySelector('[data-role="drawing-tools-sheet"]')!;
function clickPlan(x: number, y: number) {
  fireEvent.pointerDown(sheet(), { button: 0, pointerId: 1, clientX: x, clientY: y });
  fireEvent.pointerUp(sheet(), { button: 0, pointerId: 1, clientX: x, clientY: y });
}
const placedOn = (id: string) => state!.devices.find((d) => d.id === id)!.layoutDrawingId;

beforeEach(() => {
  layoutZonesStore.set([]);
  setRacks([]);
  // jsdom lays nothing out: the plan's units are the screen's pixels.
  (SVGElement.prototype as unknown as { getScreenCTM(): null }).getScreenCTM = () => null;
  resetLibraryEntries();
  installSyntheticTypes();
  setDrawings([plan('d1', 'Piano terra'), plan('d2', 'Piano primo')]);
  state = null;
});
afterEach(cleanup);

describe('the Device Layout page', () => {
  it('deleting the shown drawing after its confirm leaves none shown and its devices unplaced', async () => {
    renderPage();
    open('Piano terra');
    expect(document.querySelector('[data-role="drawing-section"] .device-layout__name')?.textContent).toBe('Piano terra');
    fireEvent.click(row('Piano terra').querySelector('[aria-label="Elimina disegno"]')!);
    await screen.findByText('Eliminare il disegno "Piano terra"?');
    fireEvent.click(screen.getByRole('button', { name: 'Conferma' }));
    await waitFor(() => expect(getDrawings().map((d) => d.id)).toEqual(['d2']));
    expect(screen.getByText('Seleziona un disegno per vederne gli strumenti.')).toBeTruthy();
    expect(document.querySelector('[data-role="drawing-canvas"]')?.getAttribute('data-drawing-id')).toBeNull();
    expect([placedOn('cam'), placedOn('ap')]).toEqual([null, 'd2']);
  });

  it('keeps the drawing when its delete is not confirmed', async () => {
    renderPage();
    fireEvent.click(row('Piano primo').querySelector('[aria-label="Elimina disegno"]')!);
    fireEvent.click(await screen.findByRole('button', { name: 'Annulla' }));
    await waitFor(() => expect(screen.queryByText('Eliminare il disegno "Piano primo"?')).toBeNull());
    expect(getDrawings()).toHaveLength(2);
    expect(placedOn('ap')).toBe('d2');
  });

  it('renames on every keystroke and ends on Enter', () => {
    renderPage();
    fireEvent.click(row('Piano primo').querySelector('[aria-label="Rinomina"]')!);
    const field = document.querySelector('[data-role="drawing-rename"]') as HTMLInputElement;
    fireEvent.change(field, { target: { value: 'Piano 1' } });
    expect(getDrawings().find((d) => d.id === 'd2')?.name).toBe('Piano 1');
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(document.querySelector('[data-role="drawing-rename"]')).toBeNull();
  });

  it('switching from calibrate to measure drops the calibration points', () => {
    renderPage();
    open('Piano terra');
    choose('calibrate');
    clickPlan(10, 10);
    clickPlan(110, 10);
    expect(document.querySelector('[data-role="calibration-draft"]')?.getAttribute('data-points')).toBe('2');
    choose('measure');
    expect(document.querySelector('[data-role="calibration-draft"]')).toBeNull();
    expect(screen.getByText('Calibra questo disegno per poter misurare le distanze.')).toBeTruthy();
    choose('calibrate');
    expect(document.querySelector('[data-role="calibration-draft"]')).toBeNull();
    expect(screen.getByText('Clicca il primo punto sul disegno.')).toBeTruthy();
  });

  it('refuses a calibration of distance 0, saves a positive one, and then measures in its units', () => {
    renderPage();
    open('Piano terra');
    choose('calibrate');
    clickPlan(10, 10);
    clickPlan(110, 10);
    const calibrate = screen.getByRole('button', { name: '✓ Calibra' }) as HTMLButtonElement;
    fireEvent.change(document.querySelector('[data-role="calibration-distance"]')!, { target: { value: '0' } });
    expect(calibrate.disabled).toBe(true);
    fireEvent.click(calibrate);
    expect(getDrawings().find((d) => d.id === 'd1')?.scale).toBeNull();
    fireEvent.change(document.querySelector('[data-role="calibration-distance"]')!, { target: { value: '5' } });
    expect(calibrate.disabled).toBe(false);
    fireEvent.click(calibrate);
    expect(getDrawings().find((d) => d.id === 'd1')).toMatchObject({ scale: 0.05, units: 'm' });
    expect(screen.getByText('Clicca il primo punto sul disegno.')).toBeTruthy();

    choose('measure');
    clickPlan(0, 0);
    clickPlan(30, 40);
    expect(document.querySelector('[data-role="measure-result"]')?.textContent).toBe('2,5 m');
    fireEvent.click(screen.getByRole('button', { name: 'Nuova misura' }));
    expect(screen.getByText('Clicca il primo punto.')).toBeTruthy();
  });

  it('showing another drawing returns to the hand and drops the drafts', () => {
    renderPage();
    open('Piano terra');
    choose('crop');
    fireEvent.pointerDown(sheet(), { button: 0, pointerId: 1, clientX: 10, clientY: 10 });
    fireEvent.pointerMove(sheet(), { pointerId: 1, clientX: 90, clientY: 60 });
    fireEvent.pointerUp(sheet(), { button: 0, pointerId: 1, clientX: 90, clientY: 60 });
    expect(document.querySelector('[data-role="crop-draft"]')).not.toBeNull();
    open('Piano primo');
    expect(document.querySelector('[data-tool="pan"]')?.getAttribute('aria-pressed')).toBe('true');
    expect(document.querySelector('[data-role="crop-draft"]')).toBeNull();
    expect(document.querySelector('[data-role="crop-section"]')).toBeNull();
  });

  // Each draft is drawn under its own tool; choosing that tool again on the rail starts over.
  it.each([
    ['crop', 'crop-draft', () => {
      fireEvent.pointerDown(sheet(), { button: 0, pointerId: 1, clientX: 10, clientY: 10 });
      fireEvent.pointerMove(sheet(), { pointerId: 1, clientX: 90, clientY: 60 });
      fireEvent.pointerUp(sheet(), { button: 0, pointerId: 1, clientX: 90, clientY: 60 });
    }],
    ['calibrate', 'calibration-draft', () => clickPlan(10, 10)],
    ['measure', 'measure-draft', () => clickPlan(10, 10)],
  ])('choosing the active %s tool again drops its draft', (tool, draft, drawDraft) => {
    setDrawings([{ ...plan('d1', 'Piano terra'), scale: 0.05, units: 'm' }]);
    renderPage();
    open('Piano terra');
    choose(tool);
    drawDraft();
    expect(document.querySelector(`[data-role="${draft}"]`)).not.toBeNull();
    choose(tool);
    expect(document.querySelector(`[data-tool="${tool}"]`)?.getAttribute('aria-pressed')).toBe('true');
    expect(document.querySelector(`[data-role="${draft}"]`)).toBeNull();
  });

  it('offers the guided setup under the import button, above the drawings list', () => {
    renderPage();
    const [importButton, guide, list] = ['import-drawing', 'layout-wizard-open', 'drawing-list'].map((role) => document.querySelector(`[data-role="${role}"]`)!);
    expect(importButton.compareDocumentPosition(guide) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect(guide.compareDocumentPosition(list) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect((guide as HTMLButtonElement).disabled).toBe(true);
    open('Piano terra');
    expect((guide as HTMLButtonElement).disabled).toBe(false);
  });

  it('the rack panel and the canvas share the selected rack; taking it off the plan is one undo step with its devices', () => {
    setRacks([{ id: 'r1', name: 'Rack A', totalU: 42, zone: '', layoutDrawingId: 'd1', layoutX: 200, layoutY: 150 }]);
    renderPage([device('sw', 'test-box-1u', { label: 'Switch', rackId: 'r1', layoutDrawingId: 'd1', layoutX: 200, layoutY: 150 })]);
    open('Piano terra');
    choose('rack');
    const rackItem = () => document.querySelector('[data-role="cad-item"][data-key="rack:r1"]');
    const rackRow = () => document.querySelector('[data-role="layout-rack-row"][data-rack-id="r1"]')!;
    const unplace = () => document.querySelector('[data-role="unplace-rack"]');
    expect(unplace()).toBeNull();
    // Selected on the canvas, the rack is the panel's too.
    fireEvent.pointerDown(rackItem()!, { button: 0, pointerId: 1, clientX: 200, clientY: 150 });
    fireEvent.pointerUp(rackItem()!, { button: 0, pointerId: 1, clientX: 200, clientY: 150 });
    expect(rackItem()?.getAttribute('data-selected')).toBe('true');
    expect(rackRow().classList.contains('is-active')).toBe(true);
    fireEvent.click(unplace()!);
    expect(getRacks()[0]).toMatchObject({ layoutDrawingId: null, layoutX: null, layoutY: null });
    expect(placedOn('sw')).toBeNull();
    expect(rackItem()).toBeNull();
    act(() => (state as unknown as ProjectStoreApi).undo());
    expect(getRacks()[0]).toMatchObject({ layoutDrawingId: 'd1', layoutX: 200, layoutY: 150 });
    expect(placedOn('sw')).toBe('d1');
    // Chosen in the panel, the rack is selected on the canvas.
    expect(rackItem()?.getAttribute('data-selected')).toBeNull();
    fireEvent.click(rackRow().querySelector('button')!);
    expect(rackItem()?.getAttribute('data-selected')).toBe('true');
    expect(unplace()).not.toBeNull();
  });

  it('crops to the dragged rectangle and removes the crop', () => {
    renderPage();
    open('Piano terra');
    choose('crop');
    fireEvent.pointerDown(sheet(), { button: 0, pointerId: 1, clientX: 10, clientY: 20 });
    fireEvent.pointerMove(sheet(), { pointerId: 1, clientX: 90, clientY: 60 });
    fireEvent.pointerUp(sheet(), { button: 0, pointerId: 1, clientX: 90, clientY: 60 });
    fireEvent.click(screen.getByRole('button', { name: '✓ Conferma' }));
    expect(getDrawings().find((d) => d.id === 'd1')?.crop).toEqual({ minX: 10, minY: 20, maxX: 90, maxY: 60 });
    fireEvent.click(screen.getByRole('button', { name: 'Rimuovi ritaglio corrente' }));
    expect(getDrawings().find((d) => d.id === 'd1')?.crop).toBeNull();
  });

  it('mends proportions by hand: content sized for the previous file is stretched onto the current one, with devices', () => {
    layoutZonesStore.set([{ id: 'z1', drawingId: 'd1', name: 'Hall', points: [{ x: 10, y: 10 }, { x: 100, y: 10 }, { x: 100, y: 50 }], color: '#38bdf8', zone: '', floorId: null }]);
    renderPage();
    open('Piano terra');
    fireEvent.click(screen.getByRole('button', { name: '⚙ Correggi proporzioni dopo una sostituzione precedente' }));
    expect(screen.getByText(/a quelle attuali \(400×300 px\)\.$/)).toBeTruthy();
    const apply = screen.getByRole('button', { name: '✓ Applica' }) as HTMLButtonElement;
    fireEvent.change(screen.getByLabelText('largh. precedente'), { target: { value: '200' } });
    expect(apply.disabled).toBe(true);
    fireEvent.change(screen.getByLabelText('alt. precedente'), { target: { value: '100' } });
    fireEvent.click(apply);
    expect(document.querySelector('[data-role="rescale-message"]')?.textContent).toBe('Contenuto riproporzionato da 200×100 a 400×300 px.');
    expect(getDeviceLayoutZones()[0].points).toEqual([{ x: 20, y: 30 }, { x: 200, y: 30 }, { x: 200, y: 150 }]);
    const cam = state!.devices.find((d) => d.id === 'cam')!;
    expect([cam.layoutX, cam.layoutY]).toEqual([200, 240]);
  });

  it('turns the plan a quarter at a time and sets its opacity', () => {
    renderPage();
    open('Piano terra');
    const turn = screen.getByRole('button', { name: '⟳ Ruota 90°' });
    for (let i = 0; i < 5; i++) fireEvent.click(turn);
    expect(getDrawings().find((d) => d.id === 'd1')?.rotation).toBe(90);
    fireEvent.change(document.querySelector('[data-role="drawing-opacity"]')!, { target: { value: '0.35' } });
    expect(getDrawings().find((d) => d.id === 'd1')?.opacity).toBe(0.35);
  });
});
