import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { getDeviceType, getEffectiveDeviceType, getLiveDeviceType } from '../../library/deviceTypes';
import { getCustomType, resetLibraryEntries, setCustomDeviceTypes } from '../../library/libraryEntries';
import { hydrateCatalogueStores } from '../../project/bundle';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../project/store';
import { device } from '../../project/testFixtures';
import { PropertiesPanel } from '../CableList/properties/PropertiesPanel';
import { DeviceProperties } from '../Canvas/properties/DeviceProperties';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { faceCanvasSize } from '../../typeEditor/drawingCanvas';
import { drawingBoxMm } from '../../typeEditor/drawingModel';
import { DeviceDrawingEditorHost } from './DeviceDrawingEditorHost';

let api: ProjectStoreApi;
function Capture() {
  api = useProject();
  return null;
}

function mount(devices: ReturnType<typeof device>[]) {
  render(
    <ConfirmProvider>
      <ProjectProvider initialProject={{ devices, connections: [] } as never}>
        <Capture />
        <PropertiesPanel renderDevice={(d) => <DeviceProperties key={d.id} device={d} />} />
        <DeviceDrawingEditorHost />
      </ProjectProvider>
    </ConfirmProvider>,
  );
  act(() => api.select({ kind: 'device', id: devices[0].id }));
}

const editor = () => document.querySelector('[data-role="drawing-editor"]');
const surface = () => document.querySelector('[data-role="drawing-surface"]')!;
const hit = (id: string) => surface().querySelector(`[data-element-id="${id}"]`)!;
const portHits = () => [...surface().querySelectorAll('[data-kind="port"]')];
const stored = () => api.devices.find((d) => d.id === 'sw')!;
const openFront = () => fireEvent.click(screen.getByRole('button', { name: '✎ Apri editor disegno — porte, spie, scritte, linee' }));

function drag(target: Element, dx: number, dy: number) {
  fireEvent.pointerDown(target, { clientX: 100, clientY: 100, button: 0, pointerId: 1 });
  fireEvent.pointerMove(surface(), { clientX: 100 + dx / 2, clientY: 100 + dy / 2, pointerId: 1 });
  fireEvent.pointerMove(surface(), { clientX: 100 + dx, clientY: 100 + dy, pointerId: 1 });
  fireEvent.pointerUp(surface(), { clientX: 100 + dx, clientY: 100 + dy, pointerId: 1 });
}

beforeEach(() => {
  resetLibraryEntries();
  hydrateCatalogueStores({});
});
afterEach(cleanup);

describe('the device drawing editor', () => {
  it('opens on a device without drawing with its non-power ports placed, saves a moved port and goes back with the device selected', async () => {
    mount([device('sw', 'switch-24p', { label: 'Switch' })]);
    openFront();
    expect(editor()).not.toBeNull();
    const ports = getEffectiveDeviceType(stored()).ports;
    const shown = ports.filter((p) => p.type !== 'power');
    expect(portHits()).toHaveLength(shown.length);

    const first = portHits()[0];
    const id = first.getAttribute('data-element-id')!;
    const before = Number(first.getAttribute('cx'));
    drag(first, 64, 0);
    const after = Number(hit(id).getAttribute('cx'));
    expect(after).toBeGreaterThan(before);
    expect(stored().customDrawing ?? null).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Salva disegno' }));
    if (shown.length < ports.length) fireEvent.click(await screen.findByRole('button', { name: 'Conferma' }));
    await waitFor(() => expect(stored().customDrawing).toBeTruthy());
    const elements = (stored().customDrawing!.elements ?? []) as Array<{ id: string; kind: string; portId: string; x: number }>;
    expect(elements.filter((e) => e.kind === 'port')).toHaveLength(shown.length);
    const { W } = faceCanvasSize('front', drawingBoxMm(getEffectiveDeviceType(stored())));
    expect(elements.find((e) => e.id === id)!.x).toBeCloseTo(after / W, 9);
    expect(screen.getByRole('status').textContent).toBe('Salvato');
    expect(editor()).not.toBeNull();

    fireEvent.click(screen.getByRole('button', { name: '← Torna' }));
    expect(editor()).toBeNull();
    expect(api.selection).toEqual({ kind: 'device', id: 'sw' });
  });

  it('edits the top view from its own drawing: undo and Delete work on the copy, and going back asks and writes nothing', async () => {
    const customDrawingTop = { elements: [{ id: 'r', kind: 'rect', x: 0.1, y: 0.1, w: 0.2, h: 0.2, color: '#ff0000' }, { id: 'l', kind: 'led', x: 0.5, y: 0.5 }] };
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawingTop })]);
    fireEvent.click(screen.getByRole('button', { name: '✎ Apri editor vista superiore' }));
    expect(api.drawingEditorTarget).toEqual({ kind: 'device', id: 'sw', view: 'top' });
    expect(portHits()).toHaveLength(0);
    const x = () => Number(hit('r').getAttribute('x'));
    const start = x();
    drag(hit('r'), 40, 0);
    expect(x()).toBeGreaterThan(start);
    fireEvent.click(screen.getByRole('button', { name: 'Annulla' }));
    expect(x()).toBe(start);

    fireEvent.pointerDown(hit('l'), { clientX: 10, clientY: 10, button: 0, pointerId: 1 });
    fireEvent.pointerUp(surface(), { clientX: 10, clientY: 10, pointerId: 1 });
    expect(hit('l').getAttribute('data-selected')).toBe('true');
    fireEvent.keyDown(window, { key: 'Delete' });
    expect(surface().querySelector('[data-element-id="l"]')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: '← Torna' }));
    expect(await screen.findByText('Scartare le modifiche non salvate al disegno?')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Continua a modificare' }));
    await waitFor(() => expect(screen.queryByText('Scartare le modifiche non salvate al disegno?')).toBeNull());
    expect(editor()).not.toBeNull();
    fireEvent.click(screen.getByRole('button', { name: '← Torna' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Scarta modifiche' }));
    await waitFor(() => expect(editor()).toBeNull());
    expect(stored().customDrawingTop).toEqual(customDrawingTop);
  });

  it('shows a target that no longer exists with a way back', () => {
    mount([device('sw', 'switch-24p')]);
    act(() => api.setDrawingEditorTarget({ kind: 'device', id: 'gone' }));
    expect(editor()!.textContent).toContain('Dispositivo o accessorio non trovato.');
    fireEvent.click(screen.getByRole('button', { name: 'Torna indietro' }));
    expect(api.drawingEditorTarget).toBeNull();
  });

  it('adds a light that becomes the selection, edits its size as one step and deletes it from its properties', () => {
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawing: { elements: [] } })]);
    openFront();
    fireEvent.click(screen.getByRole('button', { name: /Spia rossa/ }));
    const light = surface().querySelector('[data-kind="led"]')!;
    expect(light.getAttribute('data-selected')).toBe('true');
    const drawnRadius = () => Number(surface().querySelector('[data-role="face-content"] circle')!.getAttribute('r'));
    const startRadius = drawnRadius();
    const size = screen.getByRole('spinbutton', { name: 'Dimensione' });
    fireEvent.change(size, { target: { value: '0.16' } });
    fireEvent.change(size, { target: { value: '0.24' } });
    expect(drawnRadius()).toBeCloseTo(startRadius * 3, 6);
    // Both quick edits went in one step: one undo gives the light back at its starting size.
    fireEvent.click(screen.getByRole('button', { name: 'Annulla' }));
    expect(drawnRadius()).toBeCloseTo(startRadius, 6);
    fireEvent.click(screen.getByRole('button', { name: 'Annulla' }));
    expect(surface().querySelector('[data-kind="led"]')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: /Spia verde/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Elimina' }));
    expect(surface().querySelector('[data-kind="led"]')).toBeNull();
  });

  it('resizes a rectangle by its handle up to the face edge; "Annulla modifiche" asks and returns to the last saved drawing', async () => {
    const rect = { id: 'r', kind: 'rect', x: 0.5, y: 0.5, w: 0.1, h: 0.1 };
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawing: { elements: [rect] } })]);
    openFront();
    fireEvent.pointerDown(hit('r'), { clientX: 10, clientY: 10, button: 0, pointerId: 1 });
    fireEvent.pointerUp(surface(), { clientX: 10, clientY: 10, pointerId: 1 });
    const handle = surface().querySelector('[data-role="element-handle"]')!;
    drag(handle, 5000, 5000);
    const width = () => Number(hit('r').getAttribute('width'));
    const { W } = faceCanvasSize('front', drawingBoxMm(getEffectiveDeviceType(stored())));
    expect(width()).toBeCloseTo(0.5 * W, 6);

    fireEvent.click(screen.getByRole('button', { name: 'Salva disegno' }));
    // The switch's ports are not on this drawing: saving asks first.
    fireEvent.click(await screen.findByRole('button', { name: 'Conferma' }));
    await waitFor(() => expect(stored().customDrawing?.elements?.[0]).toMatchObject({ id: 'r', x: 0.5, y: 0.5, w: 0.5, h: 0.5 }));
    drag(surface().querySelector('[data-role="element-handle"]')!, -5000, -5000);
    expect(width()).toBeLessThan(0.01 * W);
    fireEvent.click(screen.getByRole('button', { name: 'Annulla modifiche' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Scarta modifiche' }));
    await waitFor(() => expect(width()).toBeCloseTo(0.5 * W, 6));
  });

  it('draws a rectangle by dragging on the face, stopped at its edge; a click draws nothing', () => {
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawing: { elements: [] } })]);
    openFront();
    const rects = () => [...surface().querySelectorAll('[data-kind="rect"]')];
    const tool = screen.getByRole('button', { name: '▭ Disegna rettangolo' });
    fireEvent.click(tool);
    const body = surface().querySelector('[data-role="face-body"]')!;
    fireEvent.pointerDown(body, { clientX: 100, clientY: 100, button: 0, pointerId: 1 });
    fireEvent.pointerUp(surface(), { clientX: 100, clientY: 100, pointerId: 1 });
    expect(rects()).toHaveLength(0);
    expect(tool.getAttribute('aria-pressed')).toBe('false');

    fireEvent.click(tool);
    fireEvent.pointerDown(body, { clientX: 0, clientY: 0, button: 0, pointerId: 1 });
    fireEvent.pointerMove(surface(), { clientX: 100000, clientY: 100000, pointerId: 1 });
    fireEvent.pointerUp(surface(), { clientX: 100000, clientY: 100000, pointerId: 1 });
    expect(rects()).toHaveLength(1);
    const drawn = rects()[0];
    const { W, H } = faceCanvasSize('front', drawingBoxMm(getEffectiveDeviceType(stored())));
    expect(Number(drawn.getAttribute('x')) + Number(drawn.getAttribute('width'))).toBeCloseTo(W, 6);
    expect(Number(drawn.getAttribute('y')) + Number(drawn.getAttribute('height'))).toBeCloseTo(H, 6);
    expect(drawn.getAttribute('data-selected')).toBe('true');
  });

  it('styles the body: an unpainted fill is saved as none, and the default look comes back', async () => {
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawing: { elements: [] } })]);
    openFront();
    const bodyPanel = document.querySelector('[data-role="drawing-body"]') as HTMLElement;
    fireEvent.click(bodyPanel.querySelectorAll('input[type="checkbox"]')[0]);
    expect(surface().querySelector('[data-role="face-body"]')!.getAttribute('fill')).toBe('transparent');
    fireEvent.click(screen.getByRole('button', { name: 'Salva disegno' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Conferma' }));
    await waitFor(() => expect(stored().customDrawing).toMatchObject({ elements: [], bodyStyle: { fill: 'none' } }));
    fireEvent.click(within(bodyPanel).getByRole('button', { name: '↺ Ripristina aspetto predefinito' }));
    expect(surface().querySelector('[data-role="face-body"]')!.getAttribute('fill')).not.toBe('transparent');
    expect(within(bodyPanel).queryByRole('button', { name: '↺ Ripristina aspetto predefinito' })).toBeNull();
  });

  it.each([
    ['a custom type, into the type itself', true],
    ['a built-in type, into its override', false],
  ])('saves the drawing of %s', async (_name, custom) => {
    const id = custom ? 'my-switch' : 'switch-24p';
    if (custom) setCustomDeviceTypes([{ ...getDeviceType('switch-24p'), id, name: 'Mio switch', drawing: null }]);
    mount([device('sw', 'switch-24p', { label: 'Switch' })]);
    act(() => api.setDrawingEditorTarget({ kind: 'libraryType', id }));
    expect(editor()!.querySelector('h2')!.textContent).toContain(custom ? 'Mio switch' : getDeviceType('switch-24p').name);
    const placed = portHits().length;
    fireEvent.click(screen.getByRole('button', { name: /Spia blu/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Salva disegno' }));
    const ask = screen.queryByRole('button', { name: 'Conferma' });
    if (ask) fireEvent.click(ask);
    await waitFor(() => expect(getLiveDeviceType(id)!.drawing?.elements?.some((e) => e.kind === 'led' && e.color === '#3b82f6')).toBe(true));
    expect(getLiveDeviceType(id)!.drawing!.elements!.filter((e) => e.kind === 'port')).toHaveLength(placed);
    expect(getCustomType(id) !== null).toBe(custom);
    expect(stored().customDrawing ?? null).toBeNull();
  });

  it('sizes a rectangle in millimetres of the face', () => {
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawing: { elements: [] } })]);
    openFront();
    fireEvent.click(screen.getByRole('button', { name: '+ Rettangolo / sezione' }));
    const { width, height } = drawingBoxMm(getEffectiveDeviceType(stored()));
    expect((screen.getByRole('spinbutton', { name: 'X (mm)' }) as HTMLInputElement).value).toBe(String(Math.round(0.3 * width * 10) / 10));
    fireEvent.change(screen.getByRole('spinbutton', { name: 'Larghezza (mm)' }), { target: { value: '90' } });
    const { W } = faceCanvasSize('front', { width, height });
    const drawn = surface().querySelector('[data-role="face-content"] rect')!;
    expect(Number(drawn.getAttribute('width'))).toBeCloseTo((90 / width) * W, 6);
  });

  it("changes the project's drawing text scale from the editor and resets it", () => {
    mount([device('sw', 'switch-24p', { label: 'Switch' })]);
    openFront();
    const control = within(document.querySelector('[data-role="drawing-text-scale"]') as HTMLElement);
    expect(control.queryByRole('button', { name: 'Reset' })).toBeNull();
    fireEvent.click(control.getByRole('button', { name: 'Aa+' }));
    fireEvent.click(control.getByRole('button', { name: 'Aa+' }));
    expect(api.titleBlock.deviceDrawingTextScale).toBe(1.2);
    expect(control.getByText('120%')).not.toBeNull();
    fireEvent.click(control.getByRole('button', { name: 'Reset' }));
    expect(api.titleBlock.deviceDrawingTextScale).toBe(1);
  });
});
