import { act, cleanup, render } from '@testing-library/react';
import { Profiler, type ReactNode } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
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

afterEach(cleanup);

const renderDevice = (device: Device) => <DeviceProperties key={device.id} device={device} />;
let project: ProjectStoreApi;
const renders = new Map<string, number>();
const counted = (id: string, children: ReactNode) => (
  <Profiler id={id} onRender={() => renders.set(id, (renders.get(id) ?? 0) + 1)}>
    {children}
  </Profiler>
);

/** Reads the whole project, as the views around these panels do, so it renders on every write. */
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
          </View>
        </ProjectProvider>
      </ConfirmProvider>
    </ThemeProvider>,
  );
  // The properties panel shows one device; the writes below are of another.
  act(() => project.select({ kind: 'device', id: 'dev-1-switc' }));
  expect(document.querySelector('[data-role="properties-panel"] input')).not.toBeNull();
}

describe('what a write of the project wakes', () => {
  it.each([
    ['a position write of another device', () => project.moveDevice('dev-2-mixer', 77, 88), []],
    ['a drag of 30 moves', () => Array.from({ length: 30 }, (_, i) => project.moveDevice('dev-2-mixer', 100 + i, 200)), []],
    ['a rename of that device', () => project.renameDevice('dev-2-mixer', 'Mixer di sala'), ['zones panel', 'properties panel', 'cable schedule']],
  ])('%s wakes the panels that list devices only when what they list changed', (_name, write, woken) => {
    mount();
    renders.clear();
    act(() => {
      write();
    });
    expect(renders.get('view')).toBeGreaterThan(0);
    const panels = ['zones panel', 'properties panel', 'cable schedule'];
    expect(panels.filter((id) => (renders.get(id) ?? 0) > 0)).toEqual(woken);
  });
});
