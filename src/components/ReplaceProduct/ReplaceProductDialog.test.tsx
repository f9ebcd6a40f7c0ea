import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries, setCustomDeviceTypes } from '../../library/libraryEntries';
import type { DeviceType } from '../../library/types';
import { hydrateCatalogueStores } from '../../project/bundle';
import type { Connection, Device } from '../../project/records';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../project/store';
import { cable, device, SYNTHETIC_TYPES } from '../../project/testFixtures';
import { PropertiesPanel } from '../CableList/properties/PropertiesPanel';
import { DeviceProperties } from '../Canvas/properties/DeviceProperties';
import { ConfirmProvider } from '../confirm/ConfirmProvider';

const port = (id: string, label: string, type = 'lan') => ({ id, label, type, side: 'left', offset: 0.5 });
// A product with none of the 1U box's port ids, one with the same ids, and one of many copies.
const RENAMED: DeviceType = { id: 'test-renamed', name: 'Renamed box', manufacturer: 'Acme', model: 'RB-4', partNumber: 'AC-0042', category: 'custom', width: 120, height: 60, color: '#224466', ru: 1, ports: [port('e1', 'ETH 1'), port('e2', 'ETH 2'), port('vid', 'Video', 'video')] };
const SAME_IDS: DeviceType = { id: 'test-same', name: 'Same ids box', category: 'custom', width: 120, height: 60, color: '#224466', ru: 1, ports: ['p1', 'p2'].map((p) => port(p, p.toUpperCase())) };

let api: ProjectStoreApi;
function Capture() {
  api = useProject();
  return null;
}

function mount(devices: Device[], connections: Connection[] = [], more: Record<string, unknown> = {}) {
  render(
    <ConfirmProvider>
      <ProjectProvider initialProject={{ devices, connections, ...more } as never}>
        <Capture />
        <PropertiesPanel renderDevice={(d) => <DeviceProperties key={d.id} device={d} />} />
      </ProjectProvider>
    </ConfirmProvider>,
  );
  act(() => api.select({ kind: 'device', id: devices[0].id }));
}

const cabledBox = () => mount([device('a', 'test-box-1u', { label: 'Box A' }), device('b', 'test-box-1u', { label: 'Box B' })], [cable('c1', ['a', 'p1'], ['b', 'p1']), cable('c2', ['b', 'p2'], ['a', 'p2'])]);
const dialog = () => within(screen.getByRole('dialog'));
const replaceButton = () => dialog().getByRole('button', { name: 'Sostituisci' }) as HTMLButtonElement;
const openAndSearch = (query: string) => {
  fireEvent.click(screen.getByRole('button', { name: 'Sostituisci prodotto…' }));
  fireEvent.change(dialog().getByPlaceholderText('Cerca per nome, marca, modello o codice'), { target: { value: query } });
};
const destination = (name: string) => dialog().getByLabelText(`Destinazione della porta ${name}`) as HTMLSelectElement;

beforeEach(() => {
  resetLibraryEntries();
  setCustomDeviceTypes([...SYNTHETIC_TYPES, RENAMED, SAME_IDS]);
  hydrateCatalogueStores({});
});
afterEach(cleanup);

describe('replacing the product of a placed device', () => {
  it('waits for a destination of every used port, then swaps the product as one undoable step', () => {
    cabledBox();
    openAndSearch('acme rb');
    fireEvent.click(dialog().getByRole('button', { name: 'Acme · RB-4 · AC-0042' }));
    dialog().getByText('Nuovo prodotto: Acme · RB-4');
    // No old id exists on the new product: every used port starts on "Scegli…".
    expect([destination('P1 (p1)').value, destination('P2 (p2)').value]).toEqual(['', '']);
    expect(replaceButton().disabled).toBe(true);
    dialog().getByText('La porta P1 (p1) è in uso: scegli dove spostarla.');

    fireEvent.change(destination('P1 (p1)'), { target: { value: 'e2' } });
    fireEvent.change(destination('P2 (p2)'), { target: { value: 'vid' } });
    // A move onto a video port needs its confirmation; changing the destination drops it again.
    const confirmBox = dialog().getByLabelText('Confermo lo spostamento (tipo di porta diverso)');
    fireEvent.click(confirmBox);
    expect(replaceButton().disabled).toBe(false);
    fireEvent.change(destination('P2 (p2)'), { target: { value: 'e1' } });
    fireEvent.change(destination('P2 (p2)'), { target: { value: 'vid' } });
    expect(replaceButton().disabled).toBe(true);
    fireEvent.click(dialog().getByLabelText('Confermo lo spostamento (tipo di porta diverso)'));
    dialog().getByText('Cavi aggiornati: 2 · interfacce spostate: 0 · scollegate: 0 · porte switch spostate: 0');

    fireEvent.click(replaceButton());
    expect(screen.queryByRole('dialog')).toBeNull();
    screen.getByText('Prodotto sostituito: porte e collegamenti sono stati mantenuti.');
    expect(api.devices.find((d) => d.id === 'a')!.typeId).toBe('test-renamed');
    expect(api.connections.map((c) => [c.fromDeviceId, c.fromPortId, c.toDeviceId, c.toPortId])).toEqual([
      ['a', 'e2', 'b', 'p1'],
      ['b', 'p2', 'a', 'vid'],
    ]);
    act(() => api.undo());
    expect(api.devices.find((d) => d.id === 'a')!.typeId).toBe('test-box-1u');
    expect(api.connections.map((c) => [c.fromPortId, c.toPortId])).toEqual([
      ['p1', 'p1'],
      ['p2', 'p2'],
    ]);
  });

  it('starts from the ports of the same id and asks about the customisations the device sets', () => {
    mount([device('a', 'test-box-1u', { label: 'Box A', customModel: 'Mio', customRu: 2 }), device('b')], [cable('c1', ['a', 'p1'], ['b', 'p1'])]);
    openAndSearch('same');
    // The device's own product is never offered.
    expect(dialog().queryByRole('button', { name: /Test box 1U/ })).toBeNull();
    fireEvent.click(dialog().getByRole('button', { name: 'Same ids box' }));
    expect(destination('P1 (p1)').value).toBe('p1');
    expect(replaceButton().disabled).toBe(true);
    fireEvent.click(within(dialog().getByRole('group', { name: 'Marca, modello, codice e descrizione' })).getByLabelText('Usa i valori del nuovo prodotto'));
    fireEvent.click(within(dialog().getByRole('group', { name: 'Unità rack (RU)' })).getByLabelText('Mantieni i valori attuali'));
    fireEvent.click(replaceButton());
    const replaced = api.devices.find((d) => d.id === 'a')!;
    expect([replaced.typeId, replaced.customModel, replaced.customRu]).toEqual(['test-same', undefined, 2]);
  });

  it('detaches a network interface on request instead of moving it', () => {
    const eth = { id: 'ni-1', deviceId: 'a', portId: 'p1', name: 'eth0', role: '', mac: '', hostname: '', mode: 'dhcp', ipv4: '', subnetId: null, vlanId: null, gateway: '', dnsServers: [], observedIp: '', notes: '' };
    mount([device('a', 'test-box-1u', { label: 'Box A' })], [], { networkInterfaces: [eth] });
    openAndSearch('acme');
    fireEvent.click(dialog().getByRole('button', { name: 'Acme · RB-4 · AC-0042' }));
    dialog().getByText('interfacce: 1');
    fireEvent.click(dialog().getByLabelText('Scollega eth0 dalla porta P1 (p1) (resta nel progetto)'));
    // Detached, the interface no longer uses the port: nothing is left to move.
    dialog().getByText('Nessuna porta in uso da spostare.');
    dialog().getByText('Cavi aggiornati: 0 · interfacce spostate: 0 · scollegate: 1 · porte switch spostate: 0');
    fireEvent.click(replaceButton());
    expect(api.networkInterfaces.map((i) => [i.id, i.portId])).toEqual([['ni-1', null]]);
  });

  it('refuses to apply a plan whose product changed in the library after it was chosen', () => {
    cabledBox();
    openAndSearch('same ids');
    fireEvent.click(dialog().getByRole('button', { name: 'Same ids box' }));
    expect(replaceButton().disabled).toBe(false);
    act(() => setCustomDeviceTypes([...SYNTHETIC_TYPES, RENAMED, { ...SAME_IDS, ports: [...SAME_IDS.ports, port('p3', 'P3')] }]));
    dialog().getByText("La definizione di un prodotto è cambiata: riapri la finestra per ricontrollare l'anteprima.");
    expect(replaceButton().disabled).toBe(true);
  });

  it('is disabled with the reason for a device that cannot be replaced', () => {
    mount([device('a', 'test-box-1u', { label: 'Box A', customPorts: [] })]);
    expect((screen.getByRole('button', { name: 'Sostituisci prodotto…' }) as HTMLButtonElement).disabled).toBe(true);
    screen.getByText('Il dispositivo ha porte personalizzate: la sostituzione non è supportata.');
  });

  it('asks for two characters and says when nothing matches', () => {
    cabledBox();
    openAndSearch('a');
    dialog().getByText('Scrivi almeno 2 caratteri per cercare.');
    fireEvent.change(dialog().getByPlaceholderText('Cerca per nome, marca, modello o codice'), { target: { value: 'zzzz' } });
    dialog().getByText('Nessun prodotto trovato.');
  });

  it('focuses "Annulla" first, keeps Delete from the page behind, and closes on Escape giving focus back', async () => {
    cabledBox();
    const opener = screen.getByRole('button', { name: 'Sostituisci prodotto…' });
    opener.focus();
    fireEvent.click(opener);
    expect(document.activeElement).toBe(dialog().getByRole('button', { name: 'Annulla' }));
    const reachedWindow: string[] = [];
    const listen = (event: KeyboardEvent) => reachedWindow.push(event.key);
    window.addEventListener('keydown', listen);
    try {
      fireEvent.keyDown(dialog().getByRole('button', { name: 'Annulla' }), { key: 'Delete' });
      fireEvent.keyDown(dialog().getByRole('button', { name: 'Annulla' }), { key: 'Backspace' });
      expect(reachedWindow).toEqual([]);
      fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    } finally {
      window.removeEventListener('keydown', listen);
    }
    expect(screen.queryByRole('dialog')).toBeNull();
    await waitFor(() => expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Sostituisci prodotto…' })));
    expect(api.devices.find((d) => d.id === 'a')!.typeId).toBe('test-box-1u');
  });
});
