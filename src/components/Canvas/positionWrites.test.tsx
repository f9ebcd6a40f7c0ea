import { act, cleanup, render } from '@testing-library/react';
import { Profiler, useLayoutEffect, useSyncExternalStore, type ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { withDerivedAuditEvents } from '../History';
import { installProjectNeighbours } from '../../project/neighbours';
import { hydrateCatalogueStores } from '../../project/bundle';
import type { Device } from '../../project/records';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../project/store';
import { CableListPage } from '../CableList/CableListPage';
import { PropertiesPanel } from '../CableList/properties/PropertiesPanel';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { ThemeProvider } from '../theme/ThemeProvider';
import { DeviceProperties } from './properties/DeviceProperties';
import { Sidebar } from './sidebar/Sidebar';
import { smallSchematicBundle } from './testing/schematicProjects';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { usePortTypes } from '../../library/portTypes';
import { useZones } from '../../project/catalogue/stores';
import { DeviceDrawingEditorHost } from '../DeviceDrawingEditor/DeviceDrawingEditorHost';
import { PortShapeEditorHost } from '../PortShapeEditor/PortShapeEditorHost';
import { useProjectWorkspaceBinding } from '../Workspace/useProjectWorkspaceBinding';
import { EditorBanners } from './interaction/EditorBanners';
import { Legend } from './presentation/Legend';
import { usePresentation } from './presentation/usePresentation';
import { usePrintAreas } from './printAreas/usePrintAreas';
import { SchematicCommandRail, type CanvasCommands } from './rail/SchematicCommandRail';
import { useCanvasCommands } from './rail/useCanvasCommands';

// Every edit leaves its events in the activity log, as in the running program.
let restoreNeighbours = () => {};
beforeEach(() => {
  restoreNeighbours = installProjectNeighbours({ withDerivedAuditEvents });
});
afterEach(() => {
  cleanup();
  restoreNeighbours();
});

const renderDevice = (device: Device) => <DeviceProperties key={device.id} device={device} />;
let project: ProjectStoreApi;
const renders = new Map<string, number>();
const counted = (id: string, children: ReactNode) => (
  <Profiler id={id} onRender={() => renders.set(id, (renders.get(id) ?? 0) + 1)}>
    {children}
  </Profiler>
);

/** What the workspace frame and the schematic view read around the canvas. */
function WorkspaceBindingReader() {
  useProjectWorkspaceBinding('proj-1', null);
  return null;
}
function PresentationReader() {
  usePresentation();
  return null;
}
function PrintAreasReader() {
  usePrintAreas();
  return null;
}

/** The rail's commands as the canvas works them out, on every write (the canvas renders on each). */
let railCommands: CanvasCommands | null = null;
const railListeners = new Set<() => void>();
function CanvasCommandsSource() {
  const present = useProject();
  const zones = useZones();
  const commands = useCanvasCommands({
    visibleDevices: present.devices,
    devices: present.devices,
    effectiveFilter: present.zoneFilter,
    zones,
    resolveType: getEffectiveDeviceTypeCached,
    renders: NO_RENDERS,
    shownCables: present.connections,
  });
  useLayoutEffect(() => {
    railCommands = commands;
    railListeners.forEach((listener) => listener());
  }, [commands]);
  return null;
}
/** The rail, rendered only when the commands the canvas gives it are new ones or what it reads changed. */
function RailOfCanvas() {
  const subscribe = (listener: () => void) => (railListeners.add(listener), () => void railListeners.delete(listener));
  const commands = useSyncExternalStore(subscribe, () => railCommands);
  return commands ? <SchematicCommandRail commands={commands} /> : null;
}
function LegendOfCanvas() {
  return <Legend types={LEGEND_TYPES} portTypes={usePortTypes()} />;
}
const NO_RENDERS: never[] = [];
const LEGEND_TYPES = ['ethernet'];
const noop = () => {};

/** Reads the whole project, as the canvas does, so it renders on every write. */
function View({ children }: { children: ReactNode }) {
  project = useProject();
  renders.set('view', (renders.get('view') ?? 0) + 1);
  return children;
}

function mount() {
  const bundle = smallSchematicBundle();
  hydrateCatalogueStores(bundle);
  render(
    <ThemeProvider>
      <ConfirmProvider>
        <ProjectProvider initialProject={bundle}>
          <View>
            {counted('zones panel', <Sidebar />)}
            {counted('properties panel', <PropertiesPanel renderDevice={renderDevice} />)}
            {counted('cable schedule', <CableListPage onGoToSchema={() => {}} />)}
            {counted('workspace binding', <WorkspaceBindingReader />)}
            {counted('presentation', <PresentationReader />)}
            {counted('print areas', <PrintAreasReader />)}
            {counted('editor hosts', <><PortShapeEditorHost /><DeviceDrawingEditorHost /></>)}
            <CanvasCommandsSource />
            {counted('command rail', <RailOfCanvas />)}
            {counted('legend', <LegendOfCanvas />)}
            {counted('banners', <EditorBanners armedSource={null} device={undefined} onDisarm={noop} resolveType={getEffectiveDeviceTypeCached} />)}
          </View>
        </ProjectProvider>
      </ConfirmProvider>
    </ThemeProvider>,
  );
  // The properties panel shows one device; the writes below are of another.
  act(() => project.select({ kind: 'device', id: 'dev-1-switc' }));
  // An earlier edit: the first one would wake the undo button whatever it changed.
  act(() => project.moveDevice('dev-2-mixer', 40, 40));
  expect(document.querySelector('[data-role="properties-panel"] input')).not.toBeNull();
}

describe('what a write of the project wakes', () => {
  const panels = ['zones panel', 'properties panel', 'cable schedule', 'workspace binding', 'presentation', 'print areas', 'editor hosts', 'command rail', 'legend', 'banners'];
  // Moves are made as the canvas makes them, inside a pointer gesture.
  const drag = (id: string, moves: number) => () => {
    project.beginGesture();
    for (let i = 1; i <= moves; i += 1) project.moveDevice(id, 100 + i, 200);
  };
  it.each([
    ['a position write of another device', drag('dev-2-mixer', 1), []],
    ['a drag of 30 moves', drag('dev-2-mixer', 30), []],
    ['a move of the selected device', drag('dev-1-switc', 1), ['command rail']],
    // The editor hosts read only whether an editor is open.
    ['a rename of that device', () => project.renameDevice('dev-2-mixer', 'Mixer di sala'), panels.filter((id) => id !== 'editor hosts')],
  ])('%s wakes the panels that list devices only when what they list changed', (_name, write, woken) => {
    mount();
    renders.clear();
    act(() => {
      write();
    });
    expect(renders.get('view')).toBeGreaterThan(0);
    expect(panels.filter((id) => (renders.get(id) ?? 0) > 0)).toEqual(woken);
    act(() => project.endGesture());
  });

  it('a drag wakes the lists once it ends, for the activity log it added to', () => {
    mount();
    act(drag('dev-2-mixer', 30));
    const before = project.auditEvents.length;
    renders.clear();
    act(() => project.endGesture());
    expect(renders.get('cable schedule')).toBe(1);
    expect(project.auditEvents.length).toBe(before);
    expect(project.auditEvents.at(-1)).toMatchObject({ type: 'device_moved', count: 31 });
  });
});
