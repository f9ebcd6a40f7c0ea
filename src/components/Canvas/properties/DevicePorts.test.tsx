import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../../library/libraryEntries';
import type { Port } from '../../../library/types';
import { hydrateCatalogueStores } from '../../../project/bundle';
import type { Connection } from '../../../project/records';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../../project/store';
import { cable, device } from '../../../project/testFixtures';
import { PropertiesPanel } from '../../CableList/properties/PropertiesPanel';
import { ConfirmProvider } from '../../confirm/ConfirmProvider';
import { DeviceProperties } from './DeviceProperties';

let api: ProjectStoreApi;
function Capture() {
  api = useProject();
  return null;
}

const port = (id: string, side: string, offset: number, type = 'lan'): Port => ({ id, label: id.toUpperCase(), type, side, offset });

// A box with three ports, two of them cabled to a peer; the peer's cables show where ends move.
const BOX_PORTS = [port('in', 'left', 0.5), port('out', 'right', 0.3), port('spare', 'right', 0.7)];
function mount(connections: Connection[] = [cable('c1', ['box', 'in'], ['peer', 'p1'], { code: 'LAN-001' }), cable('c2', ['box', 'out'], ['peer', 'p2'], { code: 'LAN-002' })]) {
  const devices = [device('box', 'test-box-1u', { label: 'Box', customPorts: BOX_PORTS }), device('peer', 'test-box-1u', { label: 'Peer', customPorts: [port('p1', 'left', 0.3), port('p2', 'left', 0.7)] })];
  render(
    <ConfirmProvider>
      <ProjectProvider initialProject={{ devices, connections } as never}>
        <Capture />
        <PropertiesPanel renderDevice={(d) => <DeviceProperties key={d.id} device={d} />} />
      </ProjectProvider>
    </ConfirmProvider>,
  );
  act(() => api.select({ kind: 'device', id: 'box' }));
}

const storedPorts = () => api.devices.find((d) => d.id === 'box')!.customPorts as Port[];
const row = (portId: string) => document.querySelector(`[data-role="port-row"][data-port-id="${portId}"]`) as HTMLElement;
const removeButton = (portId: string) => within(row(portId)).getByRole('button', { name: 'Rimuovi porta' });
const dialog = () => screen.queryByRole('dialog');
const cableEnd = (id: string) => api.connections.find((c) => c.id === id)!.fromPortId;

beforeEach(() => {
  resetLibraryEntries();
  hydrateCatalogueStores({});
});
afterEach(cleanup);

describe('the ports section of the device properties', () => {
  it('adds, renames and moves ports, stored as the device’s own ports; the count heads the section', () => {
    mount([]);
    expect(screen.getByRole('button', { name: /Porte \(3\)/ })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '+ Aggiungi porta' }));
    const added = storedPorts()[3];
    expect(added).toMatchObject({ label: 'P4', type: 'any', side: 'right' });
    expect(screen.getByRole('button', { name: /Porte \(4\)/ })).toBeTruthy();

    fireEvent.change(within(row(added.id)).getByLabelText('Identificativo della porta'), { target: { value: 'Uscita 2' } });
    expect(storedPorts()[3].label).toBe('Uscita 2');

    // A port moved to the top gets the middle of that empty side.
    fireEvent.change(within(row('in')).getByLabelText('Lato'), { target: { value: 'top' } });
    expect(storedPorts()[0]).toMatchObject({ side: 'top', offset: 0.5 });
    expect(document.querySelector('[data-side="top"]')).toBeTruthy();
    expect(document.querySelector('[data-side="left"]')).toBeNull();

    // An offset typed out of range is clamped; a word reverts.
    const offset = within(row('spare')).getByLabelText('Posizione sul lato (0–1)') as HTMLInputElement;
    fireEvent.change(offset, { target: { value: '1.7' } });
    fireEvent.blur(offset);
    expect(storedPorts()[2].offset).toBe(1);
    fireEvent.change(offset, { target: { value: 'x' } });
    fireEvent.blur(offset);
    expect(offset.value).toBe('1.00');
  });

  it('shows speed and PoE only for network ports, the direction once a class is set, the connector where the type offers variants; clearing removes the field', () => {
    mount([]);
    const spare = () => within(row('spare'));
    fireEvent.change(spare().getByLabelText('PoE —'), { target: { value: 'PoE+' } });
    fireEvent.change(spare().getByLabelText('Direzione —'), { target: { value: 'out' } });
    expect(storedPorts()[2]).toMatchObject({ poeClass: 'PoE+', poeDirection: 'out' });
    fireEvent.change(spare().getByLabelText('PoE —'), { target: { value: '' } });
    expect('poeClass' in storedPorts()[2]).toBe(false);
    expect(spare().queryByLabelText('Direzione —')).toBeNull();
    expect(spare().queryByLabelText('Connettore')).toBeNull();

    // An audio port has no network fields but a choice of connector, "Automatico" meaning none.
    fireEvent.change(spare().getByLabelText('Tipo di porta'), { target: { value: 'audio' } });
    expect(storedPorts()[2].type).toBe('audio');
    expect(spare().queryByLabelText('Velocità —')).toBeNull();
    fireEvent.change(spare().getByLabelText('Connettore'), { target: { value: 'xlr-3m' } });
    expect(storedPorts()[2].connector).toBe('xlr-3m');
    fireEvent.change(spare().getByLabelText('Connettore'), { target: { value: '' } });
    expect('connector' in storedPorts()[2]).toBe(false);
  });

  it.each([
    { choice: 'replace', button: 'Sostituisci e rimuovi', ports: ['out', 'spare'], end: 'spare' },
    { choice: 'anyway', button: 'Elimina comunque', ports: ['out', 'spare'], end: 'in' },
    { choice: 'cancel', button: 'Annulla', ports: ['in', 'out', 'spare'], end: 'in' },
  ])('removing a cabled port asks first; $choice', ({ button, ports, end }) => {
    mount();
    fireEvent.click(removeButton('in'));
    const window = within(dialog()!);
    expect(dialog()!.textContent).toContain('La porta IN è usata da 1 cavo.');
    expect(window.getByText('LAN-001')).toBeTruthy();
    if (button === 'Sostituisci e rimuovi') fireEvent.change(window.getByLabelText('Sostituisci con...'), { target: { value: 'spare' } });
    fireEvent.click(window.getByRole('button', { name: button }));
    expect(dialog()).toBeNull();
    expect(storedPorts().map((p) => p.id)).toEqual(ports);
    expect(cableEnd('c1')).toBe(end);
  });

  it('offers only free ports as replacements and refuses to replace until one is chosen', () => {
    mount();
    fireEvent.click(removeButton('in'));
    const choice = within(dialog()!).getByLabelText('Sostituisci con...') as HTMLSelectElement;
    expect([...choice.options].map((o) => o.value)).toEqual(['', 'spare']);
    expect((within(dialog()!).getByRole('button', { name: 'Sostituisci e rimuovi' }) as HTMLButtonElement).disabled).toBe(true);
  });

  it('removes an unused port at once and never the last one', () => {
    mount([]);
    fireEvent.click(removeButton('spare'));
    fireEvent.click(removeButton('out'));
    expect(dialog()).toBeNull();
    expect(storedPorts().map((p) => p.id)).toEqual(['in']);
    expect((removeButton('in') as HTMLButtonElement).disabled).toBe(true);
  });

  it('switches the schematic’s port drag mode and explains it while on', () => {
    mount([]);
    fireEvent.click(screen.getByRole('button', { name: '🔌 Modifica' }));
    expect(api.portEditMode).toBe(true);
    expect(screen.getByText(/Trascina una porta sul canvas/)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '🔌 Modifica attiva' }));
    expect(api.portEditMode).toBe(false);
  });
});
