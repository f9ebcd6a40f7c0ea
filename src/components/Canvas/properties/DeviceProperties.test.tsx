import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { getEffectiveDeviceType } from '../../../library/deviceTypes';
import { resetLibraryEntries } from '../../../library/libraryEntries';
import { hydrateCatalogueStores } from '../../../project/bundle';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../../project/store';
import { device } from '../../../project/testFixtures';
import { ConfirmProvider } from '../../confirm/ConfirmProvider';
import { PropertiesPanel } from '../../CableList/properties/PropertiesPanel';
import { DeviceProperties } from './DeviceProperties';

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
      </ProjectProvider>
    </ConfirmProvider>,
  );
  act(() => api.select({ kind: 'device', id: devices[0].id }));
}

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const commit = (label: string, value: string) => {
  fireEvent.change(field(label), { target: { value } });
  fireEvent.blur(field(label));
};
const stored = (id: string) => api.devices.find((d) => d.id === id)!;

beforeEach(() => {
  resetLibraryEntries();
  hydrateCatalogueStores({});
});
afterEach(cleanup);

describe('the device properties beside the schematic', () => {
  it('stores a typed width of 12 as 30; a letter reverts the field', () => {
    mount([device('sw', 'switch-24p', { label: 'Switch' })]);
    commit('Larghezza', '12');
    expect(stored('sw').customWidth).toBe(30);
    commit('Larghezza', 'x');
    expect(field('Larghezza').value).toBe('30');
    expect(stored('sw').customWidth).toBe(30);
  });

  it('"A rack" keeps the rack units of a rack device and gives a free one 1; emptying the depth removes only it', () => {
    mount([device('sw', 'switch-24p', { label: 'Switch', customRu: 3 }), device('sp', 'speaker-mono', { label: 'Diffusore', customPhysicalWidthMm: 200, customPhysicalHeightMm: 300, customPhysicalDepthMm: 150 })]);
    fireEvent.click(screen.getByRole('button', { name: 'A rack' }));
    expect(getEffectiveDeviceType(stored('sw')).ru).toBe(3);
    act(() => api.select({ kind: 'device', id: 'sp' }));
    expect(getEffectiveDeviceType(stored('sp')).ru).toBe(0);
    fireEvent.change(screen.getByPlaceholderText('P'), { target: { value: '' } });
    fireEvent.blur(screen.getByPlaceholderText('P'));
    expect([stored('sp').customPhysicalWidthMm, stored('sp').customPhysicalHeightMm, stored('sp').customPhysicalDepthMm]).toEqual([200, 300, null]);
    fireEvent.click(screen.getByRole('button', { name: 'A rack' }));
    expect(stored('sp').customRu).toBe(1);
  });

  it('offers "Applica a tutti" only when other devices share the type', () => {
    mount([device('a', 'speaker-mono', { label: 'Uno' }), device('b', 'speaker-mono', { label: 'Due' })]);
    fireEvent.click(screen.getByRole('button', { name: '⇉ Applica a tutti (2)' }));
    expect(api.devices.map((d) => d.label)).toEqual(['Uno', 'Uno']);
    cleanup();
    mount([device('solo', 'switch-24p', { label: 'Solo' })]);
    expect(screen.queryByRole('button', { name: /Applica a tutti/ })).toBeNull();
  });
});
