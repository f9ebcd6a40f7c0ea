// What a device drag on a measured canvas wakes: each move writes the project and renders the
// canvas, but the view tools, the navigator and the drawing of what does not move stay as they
// were until the drag ends.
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
const renders = vi.hoisted(() => ({ viewTools: 0, navigator: 0, commandRail: 0 }));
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

describe('a device drag on the schematic', () => {
  it('renders neither the view tools, the navigator, the command rail nor the still drawing on its moves, and all of them follow once it ends', async () => {
    mount();
    // The amplifier has three cables; the switch and the camera are joined by one of their own.
    fireEvent.pointerDown(body('dev-4-ampli'), { clientX: 700, clientY: 360, button: 0, ...pointer });
    fireEvent.pointerMove(canvas(), { clientX: 705, clientY: 362, ...pointer });
    const still = document.querySelector('.schematic-canvas__svg:not(.schematic-canvas__svg--drag)')!;
    const seen: MutationRecord[] = [];
    const mutations = new MutationObserver((records) => seen.push(...records));
    const changed = () => [...seen.splice(0), ...mutations.takeRecords()].map((m) => (m.target as Element).getAttribute?.('data-role') ?? m.target.nodeName);
    mutations.observe(still, { subtree: true, attributes: true, childList: true, characterData: true });
    const before = { ...renders };
    for (let i = 1; i <= 20; i += 1) fireEvent.pointerMove(canvas(), { clientX: 705 + 3 * i, clientY: 362 + i, ...pointer });
    expect(project.devices.find((d) => d.id === 'dev-4-ampli')).toMatchObject({ x: 685, y: 342 });
    expect(renders).toEqual(before);
    expect(changed()).toEqual([]);

    fireEvent.pointerUp(canvas(), { clientX: 765, clientY: 382, button: 0, ...pointer });
    await act(async () => {});
    // The still drawing takes the device back where it was dropped.
    expect(changed().length).toBeGreaterThan(0);
    mutations.disconnect();
    // The navigator shows the device where it was dropped; the rail's commands take its new place.
    expect(renders.navigator).toBeGreaterThan(before.navigator);
    expect(renders.commandRail).toBeGreaterThan(before.commandRail);
    expect(body('dev-4-ampli').closest('.schematic-canvas__svg--drag')).toBeNull();
    // One undo step takes the whole drag back.
    act(() => project.undo());
    expect(project.devices.find((d) => d.id === 'dev-4-ampli')).toMatchObject({ x: 620, y: 320 });
  });
});
