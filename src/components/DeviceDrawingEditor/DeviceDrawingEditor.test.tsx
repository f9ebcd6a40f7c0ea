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
import { PortShapeEditorHost } from '../PortShapeEditor/PortShapeEditorHost';
import { getPortTypes } from '../../library/portTypes';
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
        <PortShapeEditorHost />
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
const faceSize = () => faceCanvasSize('front', drawingBoxMm(getEffectiveDeviceType(stored())));
/** The polylines on the surface as their pick bands draw them: face fractions and whether they close. */
function drawnPolylines() {
  const { W, H } = faceSize();
  return [...surface().querySelectorAll('[data-kind="polyline"]')].map((path) => {
    const d = path.getAttribute('d')!;
    const points = [...d.matchAll(/[ML] (-?[\d.e-]+) (-?[\d.e-]+)/g)].map((m) => ({ x: Number(m[1]) / W, y: Number(m[2]) / H }));
    return { id: path.getAttribute('data-element-id'), points, closed: d.endsWith('Z') };
  });
}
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
  it('draws polylines: a click near the first point closes one, Enter finishes one open, "Annulla disegno" leaves nothing', () => {
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawing: { elements: [] } })]);
    openFront();
    const polylines = drawnPolylines;
    const tool = screen.getByRole('button', { name: '✏️ Disegna polilinea' });
    const body = () => surface().querySelector('[data-role="face-body"]')!;
    const click = (x: number, y: number) => {
      fireEvent.pointerDown(body(), { clientX: x, clientY: y, button: 0, pointerId: 1 });
      fireEvent.pointerUp(surface(), { clientX: x, clientY: y, pointerId: 1 });
    };
    // The view starts with the face inside it; these points are on the face of a 1 RU switch.
    const { W, H } = faceSize();
    const view = surface().getAttribute('viewBox')!.split(' ').map(Number);
    const toClient = (fx: number, fy: number) => [((fx * W - view[0]) / view[2]) * 640, ((fy * H - view[1]) / view[2]) * 640] as const;

    fireEvent.click(tool);
    click(...toClient(0.1, 0.2));
    click(...toClient(0.4, 0.2));
    click(...toClient(0.3, 0.8));
    fireEvent.pointerMove(surface(), { clientX: toClient(0.1, 0.2)[0] + 2, clientY: toClient(0.1, 0.2)[1], pointerId: 1 });
    expect(surface().querySelector('[data-role="polyline-closing-ring"]')).not.toBeNull();
    click(toClient(0.1, 0.2)[0] + 2, toClient(0.1, 0.2)[1]);
    expect(polylines()).toHaveLength(1);
    expect(polylines()[0].closed).toBe(true);
    expect(polylines()[0].points).toHaveLength(3);
    expect(polylines()[0].points[1].x).toBeCloseTo(0.4, 6);
    expect(tool.getAttribute('aria-pressed')).toBe('false');
    expect(screen.getByRole('heading', { name: 'Punti (3)' })).toBeTruthy();

    fireEvent.click(tool);
    click(...toClient(0.6, 0.2));
    click(...toClient(0.9, 0.6));
    fireEvent.keyDown(window, { key: 'Enter' });
    expect(polylines()).toHaveLength(2);
    expect(polylines()[1].closed).toBe(false);

    fireEvent.click(tool);
    click(...toClient(0.6, 0.5));
    click(...toClient(0.7, 0.5));
    fireEvent.click(screen.getByRole('button', { name: 'Annulla disegno' }));
    expect(polylines()).toHaveLength(2);
    fireEvent.click(tool);
    click(...toClient(0.6, 0.5));
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(polylines()).toHaveLength(2);
  });

  it("edits a polyline's points and closing, and a shape's border in millimetres with its presets and \"nessuno\"", () => {
    const line = { id: 'p', kind: 'polyline', points: [{ x: 0.1, y: 0.1 }, { x: 0.3, y: 0.3 }], color: '#64748b' };
    const rect = { id: 'r', kind: 'rect', x: 0.5, y: 0.2, w: 0.2, h: 0.5, color: '#1e293b', stroke: '#64748b', strokeWidth: 0.01 };
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawing: { elements: [line, rect] } })]);
    openFront();
    const select = (id: string) => {
      fireEvent.pointerDown(hit(id), { clientX: 10, clientY: 10, button: 0, pointerId: 1 });
      fireEvent.pointerUp(surface(), { clientX: 10, clientY: 10, pointerId: 1 });
    };
    select('p');
    expect((screen.getByRole('button', { name: 'Rimuovi punto 1' }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: '+ Aggiungi punto' }));
    expect(screen.getByText('Punto 3: 0.20, 0.25', { exact: false })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Rimuovi punto 1' }));
    const points = drawnPolylines()[0].points;
    expect(points).toHaveLength(2);
    expect([points[0].x, points[0].y, points[1].x, points[1].y].map((v) => Math.round(v * 1e6) / 1e6)).toEqual([0.3, 0.3, 0.2, 0.25]);
    fireEvent.click(screen.getByRole('checkbox', { name: "Traccia chiusa (unisce l'ultimo punto al primo)" }));
    expect(drawnPolylines()[0].closed).toBe(true);

    select('r');
    const faceHeightMm = drawingBoxMm(getEffectiveDeviceType(stored())).height;
    const widthMm = () => Number((screen.getByRole('spinbutton', { name: 'Spess. bordo (mm)' }) as HTMLInputElement).value);
    expect(widthMm()).toBeCloseTo(Math.round((0.01 * faceHeightMm) / 0.05) * 0.05, 6);
    const drawnRect = () => surface().querySelector('[data-role="face-content"] rect')!;
    fireEvent.click(screen.getByRole('button', { name: 'Spesso' }));
    expect(widthMm()).toBe(1);
    expect(Number(drawnRect().getAttribute('stroke-width'))).toBeCloseTo((1 / faceHeightMm) * faceSize().H, 6);
    expect(screen.getByRole('button', { name: 'Spesso' }).getAttribute('aria-pressed')).toBe('true');
    expect(screen.getByRole('button', { name: 'Sottile' }).getAttribute('aria-pressed')).toBe('false');
    const properties = within(document.querySelector('[data-role="drawing-element-properties"]') as HTMLElement);
    fireEvent.click(properties.getByRole('checkbox', { name: 'Riempimento: nessuno' }));
    expect(drawnRect().getAttribute('fill')).toBe('none');
    fireEvent.change(screen.getByRole('spinbutton', { name: 'Angoli' }), { target: { value: '0.2' } });
    expect(Number(drawnRect().getAttribute('rx'))).toBeCloseTo(0.2 * faceSize().H, 6);
  });

  it('re-applies the pointer when Shift is pressed during a handle drag: the box turns square in millimetres', () => {
    const rect = { id: 'r', kind: 'rect', x: 0.1, y: 0.1, w: 0.1, h: 0.1 };
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawing: { elements: [rect] } })]);
    openFront();
    fireEvent.pointerDown(hit('r'), { clientX: 10, clientY: 10, button: 0, pointerId: 1 });
    fireEvent.pointerUp(surface(), { clientX: 10, clientY: 10, pointerId: 1 });
    const handle = surface().querySelector('[data-role="element-handle"]')!;
    fireEvent.pointerDown(handle, { clientX: 100, clientY: 100, button: 0, pointerId: 1 });
    fireEvent.pointerMove(surface(), { clientX: 160, clientY: 110, pointerId: 1 });
    const { width, height } = drawingBoxMm(getEffectiveDeviceType(stored()));
    const { W, H } = faceSize();
    const sidesMm = () => [(Number(hit('r').getAttribute('width')) / W) * width, (Number(hit('r').getAttribute('height')) / H) * height];
    expect(sidesMm()[0]).not.toBeCloseTo(sidesMm()[1], 3);
    fireEvent.keyDown(window, { key: 'Shift', shiftKey: true });
    expect(sidesMm()[0]).toBeCloseTo(sidesMm()[1], 6);
    fireEvent.keyUp(window, { key: 'Shift' });
    expect(sidesMm()[0]).not.toBeCloseTo(sidesMm()[1], 3);
    fireEvent.pointerUp(surface(), { clientX: 160, clientY: 110, pointerId: 1 });
  });
  it('says why a save was refused by a read-only project and keeps the changes unsaved', async () => {
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawing: { elements: [] } })]);
    openFront();
    act(() => api.setCanEdit(false));
    fireEvent.click(screen.getByRole('button', { name: /Spia rossa/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Salva disegno' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Conferma' }));
    expect((await screen.findByRole('alert')).textContent).toBe('Non hai i permessi per modificare questo progetto.');
    expect(screen.queryByRole('status')).toBeNull();
    expect(stored().customDrawing).toEqual({ elements: [] });
    fireEvent.click(screen.getByRole('button', { name: '← Torna' }));
    expect(await screen.findByText('Scartare le modifiche non salvate al disegno?')).toBeTruthy();
  });
  it("opens a port's symbol editor over the drawing, whose keys stay its own, and comes back to the drawing", () => {
    mount([device('sw', 'switch-24p', { label: 'Switch' })]);
    openFront();
    const first = portHits()[0];
    fireEvent.pointerDown(first, { clientX: 10, clientY: 10, button: 0, pointerId: 1 });
    fireEvent.pointerUp(surface(), { clientX: 10, clientY: 10, pointerId: 1 });
    // The grid places the non-power ports in their order: the first hit is the first of them.
    const port = getEffectiveDeviceType(stored()).ports.find((p) => p.type !== 'power')!;
    const shortLabel = getPortTypes().get(port.type).shortLabel;
    expect(screen.getByText(`La forma è condivisa da tutte le porte ${shortLabel} del progetto, non solo questa.`)).toBeTruthy();
    drag(first, 64, 0);
    fireEvent.click(screen.getByRole('button', { name: `✎ Modifica forma porta (${shortLabel})` }));
    const shapeEditor = document.querySelector('[data-role="port-shape-editor"]')!;
    expect(shapeEditor.getAttribute('data-type-id')).toBe(port.type);
    const moved = hit(first.getAttribute('data-element-id')!).getAttribute('cx');
    fireEvent.keyDown(window, { key: 'z', ctrlKey: true });
    expect(hit(first.getAttribute('data-element-id')!).getAttribute('cx')).toBe(moved);
    fireEvent.click(within(shapeEditor as HTMLElement).getByRole('button', { name: '← Torna' }));
    expect(document.querySelector('[data-role="port-shape-editor"]')).toBeNull();
    expect(editor()).not.toBeNull();
    fireEvent.keyDown(window, { key: 'z', ctrlKey: true });
    expect(hit(first.getAttribute('data-element-id')!).getAttribute('cx')).not.toBe(moved);
  });
  it('copies the drawing of another type with its port positions, says what came along, and undoes in one step', async () => {
    const ports = getDeviceType('switch-24p').ports.filter((p) => p.type !== 'power');
    const drawing = {
      elements: [
        { id: 'o1', kind: 'rect', x: 0.1, y: 0.1, w: 0.2, h: 0.2 },
        { id: 'o2', kind: 'led', x: 0.8, y: 0.2 },
        { id: 'op', kind: 'port', portId: ports[0].id, x: 0.05, y: 0.95 },
        { id: 'ox', kind: 'port', portId: 'not-here', x: 0.1, y: 0.95 },
      ],
      bodyStyle: { fill: '#123456' },
    };
    setCustomDeviceTypes([{ ...getDeviceType('switch-24p'), id: 'other', name: 'Altro switch', drawing }]);
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawing: { elements: [{ id: 't', kind: 'text', x: 0.5, y: 0.5, text: 'vecchio' }, { id: 'p', kind: 'port', portId: ports[0].id, x: 0.5, y: 0.5 }] } })]);
    openFront();
    fireEvent.click(screen.getByRole('button', { name: '⧉ Copia disegno da un altro tipo…' }));
    const dialog = within(await screen.findByRole('dialog', { name: 'Copia disegno da un altro tipo di dispositivo' }));
    fireEvent.change(dialog.getByRole('searchbox'), { target: { value: 'altro' } });
    expect(dialog.getByText('1 tipo con un disegno frontale')).toBeTruthy();
    fireEvent.click(dialog.getByRole('button', { name: /Altro switch/ }));
    fireEvent.click(dialog.getByRole('checkbox', { name: /Copia anche la posizione delle porte/ }));
    fireEvent.click(dialog.getByRole('button', { name: 'Copia disegno' }));
    expect(await screen.findByText(/Il disegno attuale verrà sostituito con quello di "Altro switch", comprese le posizioni delle porte\./)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Sostituisci disegno' }));

    expect((await screen.findByText(/^Copiati 2 elementi/)).textContent).toBe('Copiati 2 elementi da "Altro switch" · 1 porta posizionata, 1 non presente qui ignorata');
    expect(surface().querySelector('[data-kind="text"]')).toBeNull();
    expect(surface().querySelectorAll('[data-kind="rect"], [data-kind="led"]')).toHaveLength(2);
    const { W } = faceSize();
    expect(Number(portHits()[0].getAttribute('cx'))).toBeCloseTo(0.05 * W, 6);
    expect(surface().querySelector('[data-role="face-body"]')!.getAttribute('fill')).toBe('#123456');

    fireEvent.click(screen.getByRole('button', { name: 'Annulla' }));
    expect(surface().querySelector('[data-kind="text"]')).not.toBeNull();
    expect(Number(portHits()[0].getAttribute('cx'))).toBeCloseTo(0.5 * W, 6);
  });
  it('asks over the copy window, which keeps its place beneath: declined, the drawing stays and the window has the focus back', async () => {
    setCustomDeviceTypes([{ ...getDeviceType('switch-24p'), id: 'other', name: 'Altro switch', drawing: { elements: [{ id: 'o1', kind: 'led', x: 0.2, y: 0.2 }] } }]);
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawing: { elements: [{ id: 't', kind: 'text', x: 0.5, y: 0.5, text: 'vecchio' }] } })]);
    openFront();
    // The text is selected: a Delete meant for the question must not remove it.
    fireEvent.pointerDown(hit('t'), { clientX: 10, clientY: 10, button: 0, pointerId: 1 });
    fireEvent.pointerUp(surface(), { clientX: 10, clientY: 10, pointerId: 1 });
    fireEvent.click(screen.getByRole('button', { name: '⧉ Copia disegno da un altro tipo…' }));
    const copyWindow = await screen.findByRole('dialog', { name: 'Copia disegno da un altro tipo di dispositivo' });
    fireEvent.click(within(copyWindow).getByRole('button', { name: /Altro switch/ }));
    const copyButton = within(copyWindow).getByRole('button', { name: 'Copia disegno' });
    copyButton.focus();
    fireEvent.click(copyButton);
    const question = await screen.findByRole('alertdialog');
    expect(question.textContent).toMatch(/Le porte già posizionate restano dove sono\./);
    expect(copyWindow.isConnected).toBe(true);
    expect(document.activeElement).toBe(within(question).getByRole('button', { name: 'Sostituisci disegno' }));
    fireEvent.keyDown(document.activeElement!, { key: 'Delete' });
    fireEvent.click(within(question).getByRole('button', { name: 'Annulla' }));
    await waitFor(() => expect(document.activeElement).toBe(copyButton));
    expect(screen.getByRole('dialog', { name: 'Copia disegno da un altro tipo di dispositivo' })).toBe(copyWindow);
    expect(surface().querySelector('[data-kind="text"]')).not.toBeNull();
    expect(surface().querySelector('[data-kind="led"]')).toBeNull();
  });
  it('gives handles and lines larger hit areas on a coarse (touch) pointer', () => {
    const elements = [{ id: 'r', kind: 'rect', x: 0.1, y: 0.1, w: 0.2, h: 0.2 }, { id: 'l', kind: 'line', x1: 0.1, y1: 0.5, x2: 0.9, y2: 0.5 }];
    const hitSizes = (coarse: boolean) => {
      const original = window.matchMedia;
      window.matchMedia = ((query: string) => ({ matches: coarse && query === '(pointer: coarse)', media: query, addEventListener() {}, removeEventListener() {} })) as unknown as typeof window.matchMedia;
      try {
        mount([device('sw', 'switch-24p', { label: 'Switch', customDrawing: { elements } })]);
        openFront();
        fireEvent.pointerDown(hit('r'), { clientX: 10, clientY: 10, button: 0, pointerId: 1 });
        fireEvent.pointerUp(surface(), { clientX: 10, clientY: 10, pointerId: 1 });
        const handle = Number(surface().querySelector('[data-role="element-handle"] circle')!.getAttribute('r'));
        const line = Number(hit('l').getAttribute('stroke-width'));
        cleanup();
        return { handle, line };
      } finally {
        window.matchMedia = original;
      }
    };
    const fine = hitSizes(false);
    const touch = hitSizes(true);
    expect(touch.handle / fine.handle).toBeCloseTo(14 / 8, 9);
    expect(touch.line / fine.line).toBeCloseTo(22 / 12, 9);
  });
});
