import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getDeviceType } from '../../library/deviceTypes';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { getTypeHistory, saveCustomType } from '../../library/typeHistory';
import type { DeviceType } from '../../library/types';
import { hydrateCatalogueStores } from '../../project/bundle';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../project/store';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { LibraryItemPanel } from './LibraryItemPanel';

const ZONES = [
  { id: 'zone-a', name: 'Sala A', floor: '', code: '' },
  { id: 'zone-b', name: 'Sala B', floor: '', code: '' },
];
const box = (id: string, extra: Partial<DeviceType> = {}): DeviceType => ({ id, name: id, category: 'custom', width: 120, height: 60, color: '#334155', ru: 0, ports: [{ id: 'p1', label: 'P1', type: 'lan', side: 'right', offset: 0.5 }], ...extra });

function mount(typeId: string, zoneFilter: string[] = []) {
  const bundle = { zones: ZONES, zoneFilter };
  hydrateCatalogueStores(bundle);
  const seen: { project: ProjectStoreApi | null } = { project: null };
  function Probe() {
    seen.project = useProject();
    return null;
  }
  const view = render(
    <ConfirmProvider>
      <ProjectProvider initialProject={bundle}>
        <Probe />
        <LibraryItemPanel typeId={typeId} projectId="p-1" random={() => 0} />
      </ProjectProvider>
    </ConfirmProvider>,
  );
  return { seen, view };
}

beforeEach(() => {
  vi.useFakeTimers({ shouldAdvanceTime: true });
  resetLibraryEntries();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('the library item panel', () => {
  it('adds a device into the only zone of the filter at the add point', () => {
    const { seen } = mount('switch-24p', ['zone-b']);
    fireEvent.click(screen.getByRole('button', { name: '+ Aggiungi al progetto' }));
    expect(seen.project!.devices.map((d) => [d.typeId, d.x, d.y, d.zoneId])).toEqual([['switch-24p', 200, 120, 'zone-b']]);
  });

  it('writes an edit to the library at once and records its version when it closes', () => {
    saveCustomType(box('my-box'));
    const { view } = mount('my-box');
    const name = screen.getByRole('textbox', { name: 'Nome' });
    fireEvent.focus(name);
    fireEvent.change(name, { target: { value: 'Renamed' } });
    fireEvent.keyDown(name, { key: 'Enter' });
    expect(getDeviceType('my-box').name).toBe('Renamed');
    expect(getTypeHistory('my-box').map((e) => e.snapshot.name)).toEqual(['my-box']);
    view.unmount();
    expect(getTypeHistory('my-box').map((e) => e.snapshot.name)).toEqual(['my-box', 'Renamed']);
  });

  it('shows a kit that cannot be inserted with its blocking issues by role', () => {
    saveCustomType(box('kit', { compositeComponents: [{ role: 'TX', deviceTypeId: 'gone' }, { role: '', deviceTypeId: 'switch-24p' }] }));
    mount('kit');
    expect(screen.getByText('Kit non disponibile')).toBeTruthy();
    expect(screen.getByText('TX: Tipo non disponibile: gone')).toBeTruthy();
    expect(screen.getByText('#2: Ruolo mancante.')).toBeTruthy();
    expect((screen.getByRole('button', { name: '+ Aggiungi kit' }) as HTMLButtonElement).disabled).toBe(true);
  });

  it('asks before adding a kit and adds its instance', async () => {
    saveCustomType(box('kit', { name: 'Extender', compositeComponents: [{ role: 'TX', label: 'Trasmettitore', deviceTypeId: 'switch-24p' }, { role: 'RX', deviceTypeId: 'switch-24p' }] }));
    const { seen } = mount('kit');
    fireEvent.click(screen.getByRole('button', { name: '+ Aggiungi kit' }));
    expect(await screen.findByText('Aggiungi kit "Extender"? Contiene: TX · Trasmettitore, RX.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Conferma' }));
    await waitFor(() => expect(seen.project!.kitInstances).toHaveLength(1));
    expect(seen.project!.devices).toHaveLength(2);
  });

  it('says when the type is not in the library', () => {
    mount('gone');
    expect(screen.getByText('Dispositivo di libreria non trovato.')).toBeTruthy();
  });
});
