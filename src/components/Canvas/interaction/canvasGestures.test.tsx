import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useEffect } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { hydrateCatalogueStores } from '../../../project/bundle';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../../project/store';
import { ConfirmProvider } from '../../confirm/ConfirmProvider';
import { ThemeProvider } from '../../theme/ThemeProvider';
import { UndoRedoKeys } from '../../Workspace/UndoRedoKeys';
import { SchematicCanvas } from '../SchematicCanvas';
import { SMALL_PROJECT, smallSchematicBundle } from '../testing/schematicProjects';
import { isCanvasPress } from './useCanvasGestures';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

// The canvas is not measured here: its origin is the page's, so client points are world points.
let project: ProjectStoreApi;
function Probe() {
  const api = useProject();
  project = api;
  const { setZoneFilter, zoneFilter } = api;
  useEffect(() => {
    if (zoneFilter.length === 0) setZoneFilter(SMALL_PROJECT.zones.map((z) => z.id));
  }, [zoneFilter, setZoneFilter]);
  return (
    <>
      <input aria-label="campo" />
      <UndoRedoKeys undo={api.undo} redo={api.redo} />
    </>
  );
}

function mount() {
  const bundle = smallSchematicBundle();
  hydrateCatalogueStores(bundle);
  render(
    <ThemeProvider>
      <ConfirmProvider>
        <ProjectProvider initialProject={bundle}>
          <SchematicCanvas projectKey={`p-${Math.random()}`} />
          <Probe />
        </ProjectProvider>
      </ConfirmProvider>
    </ThemeProvider>,
  );
}

const body = (id: string) => document.querySelector(`[data-role="device-body"][data-device-id="${id}"]`)!;
const background = () => document.querySelector('[data-role="canvas-bg"]')!;
const canvas = () => document.querySelector('[data-role="schematic-canvas"]')!;
const position = (id: string) => {
  const d = project.devices.find((x) => x.id === id)!;
  return [d.x, d.y];
};
const press = (target: Element, x: number, y: number, init: PointerEventInit = {}) => fireEvent.pointerDown(target, { clientX: x, clientY: y, button: 0, pointerId: 1, pointerType: 'mouse', ...init });
const move = (x: number, y: number, init: PointerEventInit = {}) => fireEvent.pointerMove(canvas(), { clientX: x, clientY: y, pointerId: 1, pointerType: 'mouse', ...init });
const release = (x: number, y: number) => fireEvent.pointerUp(canvas(), { clientX: x, clientY: y, button: 0, pointerId: 1, pointerType: 'mouse' });

describe('gestures on the schematic canvas', () => {
  it('a click selects a device and writes no position; a 3-pixel move writes one', () => {
    mount();
    press(body('dev-1-switc'), 100, 60);
    release(100, 60);
    expect(project.selection).toEqual({ kind: 'device', id: 'dev-1-switc' });
    expect(position('dev-1-switc')).toEqual([40, 40]);
    press(body('dev-1-switc'), 100, 60);
    move(103, 60);
    release(103, 60);
    expect(position('dev-1-switc')).toEqual([43, 40]);
  });

  it('a group pressed and moved 3 pixels stays; the release selects only the anchor, or toggles it in multiple selection', () => {
    mount();
    act(() => project.setDeviceSelection(['dev-1-switc', 'dev-2-mixer', 'dev-3-camer']));
    press(body('dev-2-mixer'), 100, 340);
    move(103, 340);
    release(103, 340);
    expect([position('dev-1-switc'), position('dev-2-mixer')]).toEqual([
      [40, 40],
      [40, 320],
    ]);
    expect(project.selectedDeviceIds).toEqual(['dev-2-mixer']);

    act(() => {
      project.setDeviceSelection(['dev-1-switc', 'dev-2-mixer', 'dev-3-camer']);
      project.setMultiSelectMode(true);
    });
    press(body('dev-2-mixer'), 100, 340);
    release(100, 340);
    expect(project.selectedDeviceIds).toEqual(['dev-1-switc', 'dev-3-camer']);

    // Moved past the threshold, the whole group lands displaced in one write.
    act(() => project.setMultiSelectMode(false));
    press(body('dev-1-switc'), 100, 60);
    move(110, 80);
    release(110, 80);
    expect([position('dev-1-switc'), position('dev-3-camer')]).toEqual([
      [50, 60],
      [630, 60],
    ]);
  });

  it('a drag of 90 moves with one frame slower than the merge window undoes in one Ctrl+Z', () => {
    let clock = 5_000_000;
    vi.spyOn(Date, 'now').mockImplementation(() => clock);
    mount();
    press(body('dev-1-switc'), 100, 60);
    for (let i = 1; i <= 90; i += 1) {
      clock += i === 45 ? 900 : 16;
      move(100 + i, 60 + i);
    }
    release(190, 150);
    expect(position('dev-1-switc')).toEqual([130, 130]);
    // A second gesture well after the first is a step of its own.
    clock += 2000;
    press(body('dev-1-switc'), 190, 150);
    move(200, 150);
    release(200, 150);
    fireEvent.keyDown(window, { key: 'z', ctrlKey: true });
    expect(position('dev-1-switc')).toEqual([130, 130]);
    fireEvent.keyDown(window, { key: 'z', ctrlKey: true });
    expect(position('dev-1-switc')).toEqual([40, 40]);
    expect(project.canUndo).toBe(false);
  });

  it('a marquee dragged right selects what lies wholly inside; Escape clears the device selection', () => {
    mount();
    press(background(), 0, 0);
    move(400, 200);
    release(400, 200);
    expect(project.selectedDeviceIds).toEqual(['dev-1-switc']);
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(project.selectedDeviceIds).toEqual([]);
  });

  it('presses on the rails or on what is portalled out of the canvas start no gesture (their clicks must reach them)', () => {
    mount();
    act(() => project.select({ kind: 'device', id: 'dev-1-switc' }));
    press(screen.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }), 5, 5);
    release(5, 5);
    const portalled = document.createElement('button');
    document.body.appendChild(portalled);
    press(portalled, 5, 5);
    expect(project.selection).toEqual({ kind: 'device', id: 'dev-1-switc' });
    expect(isCanvasPress(portalled, canvas() as HTMLElement)).toBe(false);
    expect(isCanvasPress(background(), canvas() as HTMLElement)).toBe(true);
    portalled.remove();
  });

  it('Delete removes the selected cable, but Backspace typed in a field deletes nothing', () => {
    mount();
    act(() => project.select({ kind: 'connection', id: 'cbl-1-lan01' }));
    const field = document.querySelector('input[aria-label="campo"]')!;
    fireEvent.keyDown(field, { key: 'Backspace' });
    expect(project.connections.some((c) => c.id === 'cbl-1-lan01')).toBe(true);
    fireEvent.keyDown(window, { key: 'Delete' });
    expect(project.connections.some((c) => c.id === 'cbl-1-lan01')).toBe(false);
  });

  it('leaves the keys to a drawing editor open over the window', () => {
    mount();
    act(() => project.select({ kind: 'connection', id: 'cbl-1-lan01' }));
    act(() => project.setDrawingEditorTarget({ kind: 'device', id: 'dev-1-switc' }));
    fireEvent.keyDown(window, { key: 'Delete' });
    expect(project.connections.some((c) => c.id === 'cbl-1-lan01')).toBe(true);
    act(() => project.setDrawingEditorTarget(null));
    fireEvent.keyDown(window, { key: 'Delete' });
    expect(project.connections.some((c) => c.id === 'cbl-1-lan01')).toBe(false);
  });
});
