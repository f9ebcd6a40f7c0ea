// What a drag on a measured canvas wakes: each move of a device is written to the project, but
// only the drag's own layers render; the canvas, the view tools, the navigator and the drawing of
// what does not move stay as they were until the drag ends.
import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { hydrateCatalogueStores } from '../../project/bundle';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../project/store';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { ThemeProvider } from '../theme/ThemeProvider';
import { SchematicCanvas } from './SchematicCanvas';
import { SMALL_PROJECT, smallSchematicBundle } from './testing/schematicProjects';

// Each render of the view rail asks for its host; each render of the navigator works out its map.
// Each render of the canvas asks for its rail's commands.
const renders = vi.hoisted(() => ({ viewTools: 0, navigator: 0, commandRail: 0, canvas: 0 }));
vi.mock('./rail/useCanvasCommands', async (original) => {
  const actual = await original<typeof import('./rail/useCanvasCommands')>();
  return {
    ...actual,
    useCanvasCommands: (...args: Parameters<typeof actual.useCanvasCommands>) => {
      renders.canvas += 1;
      return actual.useCanvasCommands(...args);
    },
  };
});
vi.mock('./rail/railHost', async (original) => {
  const actual = await original<typeof import('./rail/railHost')>();
  return {
    ...actual,
    useRailHost: () => {
      renders.viewTools += 1;
      return actual.useRailHost();
    },
  };
});
// The command rail is rendered when the commands it is given change (what it reads of the project has its own test).
vi.mock('./rail/SchematicCommandRail', async (original) => {
  const actual = await original<typeof import('./rail/SchematicCommandRail')>();
  const { createElement, memo } = await import('react');
  return {
    ...actual,
    SchematicCommandRail: memo(function CountedRail(props: Parameters<typeof actual.SchematicCommandRail>[0]) {
      renders.commandRail += 1;
      return createElement(actual.SchematicCommandRail, props);
    }),
  };
});
vi.mock('./minimapGeometry', async (original) => {
  const actual = await original<typeof import('./minimapGeometry')>();
  return {
    ...actual,
    minimapTransform: (...args: Parameters<typeof actual.minimapTransform>) => {
      renders.navigator += 1;
      return actual.minimapTransform(...args);
    },
  };
});

let project: ProjectStoreApi;
function Probe() {
  const api = useProject();
  project = api;
  const { setZoneFilter, zoneFilter } = api;
  useEffect(() => {
    if (zoneFilter.length === 0) setZoneFilter(SMALL_PROJECT.zones.map((z) => z.id));
  }, [zoneFilter, setZoneFilter]);
  return null;
}

beforeEach(() => {
  vi.stubGlobal(
    'ResizeObserver',
    class {
      constructor(private readonly callback: () => void) {}
      observe() {
        this.callback();
      }
      disconnect() {}
    },
  );
  // A canvas wide enough to offer the navigator, whose origin is the page's: client points are world points.
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({ x: 0, y: 0, left: 0, top: 0, width: 1000, height: 600, right: 1000, bottom: 600, toJSON: () => ({}) });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const canvas = () => document.querySelector('[data-role="schematic-canvas"]')!;
const body = (id: string) => document.querySelector(`[data-role="device-body"][data-device-id="${id}"]`)!;
const pointer = { pointerId: 1, pointerType: 'mouse' };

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
  expect(document.querySelector('[data-role="minimap"]')).not.toBeNull();
  expect(document.querySelector('[data-role="view-tools"]')).not.toBeNull();
}

/** The drawn path of a cable in the layer of the moved cables, null when it is not there. */
const movingCable = (id: string) => document.querySelector(`.schematic-canvas__svg--drag:not([data-role="moving-devices"]) [data-cable-id="${id}"] path`)?.getAttribute('d') ?? null;
/** The drawn path of a cable in the layer the compositor shifts, null when it is not there. */
const carriedCable = (id: string) => document.querySelector(`[data-role="moving-devices"] [data-cable-id="${id}"] path`)?.getAttribute('d') ?? null;
/** The shift of the moved devices' layer, in pixels. */
function layerShift() {
  const transform = (document.querySelector('[data-role="moving-devices"]') as SVGElement | null)?.style.transform ?? '';
  const shift = /translate\(([-\d.e]+)px, ([-\d.e]+)px\)$/.exec(transform);
  return shift ? { x: Number(shift[1]), y: Number(shift[2]) } : null;
}
/** What changes in the drawing of what does not move. */
function watchStillDrawing() {
  const still = document.querySelector('.schematic-canvas__svg:not(.schematic-canvas__svg--drag)')!;
  const seen: MutationRecord[] = [];
  const mutations = new MutationObserver((records) => seen.push(...records));
  mutations.observe(still, { subtree: true, attributes: true, childList: true, characterData: true });
  const changed = () => [...seen.splice(0), ...mutations.takeRecords()].map((m) => (m.target as Element).getAttribute?.('data-role') ?? m.target.nodeName);
  return { changed, stop: () => mutations.disconnect() };
}
const scale = () => Number((canvas().getAttribute('data-viewport') ?? '').split(/[ ,]/)[2] ?? NaN);

describe('a device drag on the schematic', () => {
  it('renders neither the canvas, the view tools, the navigator, the command rail nor the still drawing on its moves, and all of them follow once it ends', async () => {
    mount();
    // The amplifier has three cables; the switch and the camera are joined by one of their own.
    fireEvent.pointerDown(body('dev-4-ampli'), { clientX: 700, clientY: 360, button: 0, ...pointer });
    fireEvent.pointerMove(canvas(), { clientX: 705, clientY: 362, ...pointer });
    const { changed, stop } = watchStillDrawing();
    const before = { ...renders };
    const cableBefore = movingCable('cbl-3-spk01');
    for (let i = 1; i <= 20; i += 1) fireEvent.pointerMove(canvas(), { clientX: 705 + 3 * i, clientY: 362 + i, ...pointer });
    expect(project.devices.find((d) => d.id === 'dev-4-ampli')).toMatchObject({ x: 685, y: 342 });
    expect(renders).toEqual(before);
    expect(changed()).toEqual([]);
    // The drag's layers follow: the device's layer is shifted by the 60 × 20 the drag went on, its cables are drawn anew.
    expect(layerShift()).toEqual({ x: 60 * scale(), y: 20 * scale() });
    expect(movingCable('cbl-3-spk01')).not.toBe(cableBefore);
    expect(movingCable('cbl-1-lan01')).toBeNull();

    fireEvent.pointerUp(canvas(), { clientX: 765, clientY: 382, button: 0, ...pointer });
    await act(async () => {});
    // The still drawing takes the device back where it was dropped.
    expect(changed().length).toBeGreaterThan(0);
    stop();
    // The navigator shows the device where it was dropped; the rail's commands take its new place.
    expect(renders.navigator).toBeGreaterThan(before.navigator);
    expect(renders.commandRail).toBeGreaterThan(before.commandRail);
    expect(body('dev-4-ampli').closest('.schematic-canvas__svg--drag')).toBeNull();
    // One undo step takes the whole drag back.
    act(() => project.undo());
    expect(project.devices.find((d) => d.id === 'dev-4-ampli')).toMatchObject({ x: 620, y: 320 });
  });
});

describe('a group drag on the schematic', () => {
  it('renders neither the canvas nor the still drawing on its moves, shifts the group in its own layer and writes it once released', async () => {
    mount();
    // The amplifier and the right speaker, chosen with Ctrl-clicks.
    for (const id of ['dev-4-ampli', 'dev-6-spka2']) {
      fireEvent.pointerDown(body(id), { clientX: 0, clientY: 0, button: 0, ctrlKey: true, ...pointer });
      fireEvent.pointerUp(canvas(), { clientX: 0, clientY: 0, button: 0, ctrlKey: true, ...pointer });
    }
    await act(async () => {});
    expect(project.selectedDeviceIds).toEqual(['dev-4-ampli', 'dev-6-spka2']);
    fireEvent.pointerDown(body('dev-4-ampli'), { clientX: 700, clientY: 360, button: 0, ...pointer });
    fireEvent.pointerMove(canvas(), { clientX: 710, clientY: 365, ...pointer });
    const start = layerShift()!;
    const between = carriedCable('cbl-4-spk02');
    const { changed, stop } = watchStillDrawing();
    const before = { ...renders };
    for (let i = 1; i <= 20; i += 1) fireEvent.pointerMove(canvas(), { clientX: 710 + 3 * i, clientY: 365 + i, ...pointer });
    expect(renders).toEqual(before);
    expect(changed()).toEqual([]);
    stop();
    expect(layerShift()).toEqual({ x: start.x + 60 * scale(), y: start.y + 20 * scale() });
    // The cable leaving the group follows it; the one between its two devices is carried with them
    // as it was drawn; the switch's stays in the still drawing.
    expect(movingCable('cbl-3-spk01')).not.toBeNull();
    expect(between).not.toBeNull();
    expect(carriedCable('cbl-4-spk02')).toBe(between);
    expect(movingCable('cbl-4-spk02')).toBeNull();
    expect(movingCable('cbl-1-lan01')).toBeNull();
    // Written once, on release.
    expect(project.devices.find((d) => d.id === 'dev-4-ampli')).toMatchObject({ x: 620, y: 320 });
    fireEvent.pointerUp(canvas(), { clientX: 770, clientY: 385, button: 0, ...pointer });
    await act(async () => {});
    expect(renders.canvas).toBeGreaterThan(before.canvas);
    const moved = (id: string) => project.devices.find((d) => d.id === id)!;
    expect(moved('dev-4-ampli')).toMatchObject({ x: 690, y: 345 });
    expect(moved('dev-6-spka2')).toMatchObject({ x: 1070, y: 485 });
    expect(document.querySelector('[data-role="moving-devices"]')).toBeNull();
    act(() => project.undo());
    expect(moved('dev-6-spka2')).toMatchObject({ x: 1000, y: 460 });
  });
});
