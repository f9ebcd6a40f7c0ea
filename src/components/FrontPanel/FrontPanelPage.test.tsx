import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { DeviceType, Port } from '../../library/types';
import { setVlans } from '../../project/catalogue/stores';
import type { ProjectState } from '../../project/records';
import { ProjectProvider, useProject } from '../../project/store';
import { cable, device, installSyntheticTypes, project } from '../../project/testFixtures';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { ThemeProvider } from '../theme/ThemeProvider';
import { FrontPanelPage } from './FrontPanelPage';
import { setFrontPanelViewState } from './viewState';

const lan = (id: string, fields: Partial<Port> = {}): Port => ({ id, label: id, type: 'lan', side: 'top', offset: 0.5, ...fields });
const TYPES: DeviceType[] = [
  { id: 'sw', name: 'Switch', category: 'networking', width: 100, height: 40, color: '#1e3a8a', ru: 1, isSwitch: true, poeSupplyWatts: 60, ports: [lan('1'), lan('2'), lan('3'), lan('4')] },
  { id: 'cam', name: 'Camera', category: 'av', width: 60, height: 40, color: '#065f46', ru: 0, ports: [lan('lan')] },
  // Junk a project may carry: no rows, ports without labels, a port type nobody knows.
  { id: 'sw-junk', name: 'Junk', category: 'networking', width: 100, height: 40, color: 'rgb(1,2,3)', ru: 1, isSwitch: true, portRows: 0, ports: [{ id: 'x' } as Port, lan('', { label: '' }), lan('q', { type: 'no-such-type' })] },
];

let state: ProjectState | null = null;
function Probe() {
  state = useProject() as unknown as ProjectState;
  return null;
}

function renderPage(initial: ProjectState, canEdit = true) {
  return render(
    <ThemeProvider>
      <ConfirmProvider>
        <ProjectProvider initialProject={initial} initialCanEdit={canEdit}>
          <FrontPanelPage />
          <Probe />
        </ProjectProvider>
      </ConfirmProvider>
    </ThemeProvider>,
  );
}

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes(TYPES);
  setVlans([{ id: 'v10', number: 10, name: 'Video', color: '#f97316' }]);
  setFrontPanelViewState({ subView: 'vlan', portLabelMode: 'name', selectedDeviceId: null });
  state = null;
});
afterEach(cleanup);

const fixture = () =>
  project({
    devices: [device('sw', 'sw', { label: 'Core' }), device('cam', 'cam', { label: 'Camera 1' }), device('junk', 'sw-junk', { label: 'Junk' })],
    connections: [cable('c1', ['cam', 'lan'], ['sw', '1'], { code: 'NET-01' })],
    // A port naming a VLAN that no longer exists shows no VLAN.
    switchPorts: [{ id: 'swp:sw:2', deviceId: 'sw', portId: '2', mode: 'access', untaggedVlanId: 'gone', taggedVlanIds: [], notes: '' }],
  });

const port = (deviceId: string, portId: string) => document.querySelector<HTMLElement>(`[data-role="port-panel"] [data-role="port"][data-device-id="${deviceId}"][data-port-id="${portId}"]`)!;
const click = (el: HTMLElement) => {
  fireEvent.pointerDown(el, { button: 0, clientX: 10, clientY: 10, pointerId: 1 });
  fireEvent.pointerUp(el, { button: 0, clientX: 10, clientY: 10, pointerId: 1 });
};

describe('the I/O Mapping page', () => {
  it('shows the first switch port by port, with status and VLAN attributes', () => {
    renderPage(fixture());
    expect(document.querySelector('[data-role="port-panel"]')?.getAttribute('data-device-id')).toBe('sw');
    expect([port('sw', '1').dataset.status, port('sw', '1').dataset.occupied, port('sw', '2').dataset.vlan, port('sw', '3').dataset.status]).toEqual(['poe', 'true', '', 'free']);
    expect(screen.getByRole('tab', { name: 'Switch' })).toBeTruthy();
  });

  it('sets a VLAN on a clicked port, which becomes an access port', () => {
    renderPage(fixture());
    document.elementFromPoint = () => port('sw', '3');
    click(port('sw', '3'));
    const details = document.querySelector<HTMLElement>('[data-role="port-details"]')!;
    fireEvent.change(within(details).getByLabelText('VLAN'), { target: { value: 'v10' } });
    expect(state!.switchPorts.find((r) => r.portId === '3')).toMatchObject({ mode: 'access', untaggedVlanId: 'v10' });
    expect(port('sw', '3').dataset.vlan).toBe('v10');
  });

  it('sets one VLAN on several ports at once in multiple selection', () => {
    renderPage(fixture());
    fireEvent.click(screen.getByLabelText('☑ Selezione multipla'));
    for (const id of ['3', '4']) {
      document.elementFromPoint = () => port('sw', id);
      click(port('sw', id));
    }
    expect(screen.getByText('2 porte selezionate')).toBeTruthy();
    fireEvent.change(within(document.querySelector<HTMLElement>('[data-role="multi-selection"]')!).getByRole('combobox'), { target: { value: 'v10' } });
    expect(state!.switchPorts.filter((r) => r.untaggedVlanId === 'v10').map((r) => r.portId).sort()).toEqual(['3', '4']);
    expect(screen.getByText('0 porte selezionate')).toBeTruthy();
  });

  it('disconnects a cable keeping it for the camera, listed among the removed devices', () => {
    renderPage(fixture());
    document.elementFromPoint = () => port('sw', '1');
    click(port('sw', '1'));
    fireEvent.click(screen.getByRole('button', { name: 'Scollega' }));
    expect(state!.connections).toEqual([]);
    expect(state!.detachedCables.map((r) => [r.deviceId, r.portId, r.connection.code])).toEqual([['cam', 'lan', 'NET-01']]);
    fireEvent.click(screen.getByRole('tab', { name: 'Rimossi (1)' }));
    expect(document.querySelector('[data-role="removed-list"] [data-device-id="cam"]')).not.toBeNull();
  });

  it('offers a viewer no panel, VLAN or port edit', () => {
    renderPage(fixture(), false);
    document.elementFromPoint = () => port('sw', '1');
    click(port('sw', '1'));
    const details = document.querySelector<HTMLElement>('[data-role="port-details"]')!;
    expect((within(details).getByLabelText('VLAN') as HTMLSelectElement).disabled).toBe(true);
    expect((within(details).getByLabelText('Stato') as HTMLSelectElement).disabled).toBe(true);
    expect(within(details).queryByRole('button', { name: 'Scollega' })).toBeNull();
    fireEvent.click(screen.getByRole('tab', { name: 'VLAN' }));
    expect(document.querySelector('[data-role="vlan-add"]')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Elimina VLAN' })).toBeNull();
  });

  it('puts the selected switch on its print sheet, in the labels on screen, only while the browser prints', () => {
    renderPage(fixture());
    fireEvent.click(screen.getByRole('button', { name: 'Cavo' }));
    const sheet = () => document.querySelector<HTMLElement>('.print-only [data-role="front-panel-sheet"]');
    expect(sheet()).toBeNull();
    act(() => {
      window.dispatchEvent(new Event('beforeprint'));
    });
    expect(sheet()?.getAttribute('data-device-id')).toBe('sw');
    expect(sheet()!.querySelector('[data-role="port"][data-port-id="1"]')!.textContent).toContain('NET-01');
    act(() => {
      window.dispatchEvent(new Event('afterprint'));
    });
    expect(sheet()).toBeNull();
  });

  it('draws a junk switch without throwing', () => {
    renderPage(fixture());
    act(() => fireEvent.click(document.querySelector<HTMLElement>('[data-role="switch-entry"][data-device-id="junk"] button')!));
    expect(document.querySelector('[data-role="port-panel"]')?.getAttribute('data-device-id')).toBe('junk');
  });
});
