import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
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

function mount(devices: ReturnType<typeof device>[], extra: Record<string, unknown> = {}) {
  render(
    <ConfirmProvider>
      <ProjectProvider initialProject={{ devices, connections: [], ...extra } as never}>
        <Capture />
        <PropertiesPanel renderDevice={(d) => <DeviceProperties key={d.id} device={d} />} />
      </ProjectProvider>
    </ConfirmProvider>,
  );
  act(() => api.select({ kind: 'device', id: devices[0].id }));
}

const stored = (id: string) => api.devices.find((d) => d.id === id)!;
const region = (role: string) => document.querySelector(`[data-role="${role}"]`) as HTMLElement;

beforeEach(() => {
  resetLibraryEntries();
  hydrateCatalogueStores({});
});
afterEach(cleanup);

describe('the drawings and icon in the device properties', () => {
  it('previews the front of a library device with its ports; no status line, refresh offer or rear without drawings', () => {
    mount([device('sw', 'switch-24p', { label: 'Switch' })]);
    const front = region('front-face');
    expect(front.querySelector('[data-role="face-caption"]')!.textContent).toBe('450 × 44 mm (1U)');
    expect(front.querySelectorAll('[data-port-id]').length).toBeGreaterThan(0);
    expect(front.querySelector('[data-role="graphics-status"]')).toBeNull();
    expect(within(front).queryByRole('button', { name: '↻ Aggiorna disegno dalla libreria' })).toBeNull();
    expect(region('rear-face')).toBeNull();
    expect(region('top-face').querySelector('[data-role="face-preview"]')).not.toBeNull();
  });

  it('shows the status line of a custom front drawing and gives the library drawing back', async () => {
    const customDrawing = { graphicsStatus: 'legacy', accuracy: 'approximate', elements: [{ id: 'l', kind: 'led', x: 0.1, y: 0.5, color: '#22c55e' }] };
    const rear = { graphicsStatus: 'native-verified', elements: [] };
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawing, customRear: rear })]);
    const front = region('front-face');
    expect(front.querySelector('[data-role="graphics-status"]')!.textContent).toBe('Legacy · approssimativo');
    expect(front.querySelector('.graphics-status--legacy')).not.toBeNull();
    expect(region('rear-face').querySelector('[data-role="graphics-status"]')!.textContent).toBe('Quorl — verificato');
    fireEvent.click(within(front).getByRole('button', { name: '↻ Aggiorna disegno dalla libreria' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Aggiorna dalla libreria' }));
    await waitFor(() => expect(stored('sw').customDrawing).toBeNull());
    expect(region('front-face').querySelector('[data-role="graphics-status"]')).toBeNull();
  });

  it('offers the top drawing back only for a device with its own top drawing', async () => {
    mount([device('sw', 'switch-24p', { label: 'Switch', customDrawingTop: { elements: [] } })]);
    fireEvent.click(within(region('top-face')).getByRole('button', { name: '↻ Aggiorna disegno dalla libreria' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Aggiorna dalla libreria' }));
    await waitFor(() => expect(stored('sw').customDrawingTop).toBeNull());
    expect(within(region('top-face')).queryByRole('button', { name: '↻ Aggiorna disegno dalla libreria' })).toBeNull();
  });

  it('shows the icon in use, chooses another, clears it by choosing it again, and the appearance reset clears it too', () => {
    mount([device('sw', 'switch-24p', { label: 'Switch' })]);
    const picker = () => within(region('device-icon'));
    const pressed = () => picker().getAllByRole('button', { pressed: true }).map((b) => b.title);
    // A network type without an icon of its own shows its category's.
    expect(pressed()).toEqual(['globe']);
    fireEvent.click(picker().getByTitle('router'));
    expect(stored('sw').customIcon).toBe('router');
    expect(picker().getByTitle('router').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(picker().getByTitle('router'));
    expect(stored('sw').customIcon).toBeNull();
    expect(pressed()).toEqual(['globe']);
    fireEvent.click(picker().getByTitle('wifi'));
    fireEvent.click(screen.getByRole('button', { name: '↺ Ripristina aspetto predefinito' }));
    expect(stored('sw').customIcon).toBeNull();
  });

  it('marks a device DIN-mountable with a width of 2 modules, stores a whole width and refuses others', () => {
    mount([device('sw', 'switch-24p', { label: 'Switch' })]);
    expect(screen.queryByText('moduli DIN')).toBeNull();
    fireEvent.click(screen.getByLabelText('Montabile su barra DIN (quadro elettrico)'));
    expect(stored('sw').dinMountable).toBe(true);
    const width = () => within(screen.getByText('moduli DIN').parentElement!).getByLabelText('Larghezza') as HTMLInputElement;
    expect(width().value).toBe('2');
    for (const [typed, shown, saved] of [['4', '4', 4], ['1.5', '4', 4], ['0', '4', 4]] as const) {
      fireEvent.change(width(), { target: { value: typed } });
      fireEvent.blur(width());
      expect([width().value, stored('sw').dinModuleWidth]).toEqual([shown, saved]);
    }
    fireEvent.click(screen.getByLabelText('Montabile su barra DIN (quadro elettrico)'));
    expect(stored('sw').dinMountable).toBe(false);
    expect(screen.queryByText('moduli DIN')).toBeNull();
  });

  it('offers the rear image only for a type with rear photo marks', () => {
    mount([device('sw', 'switch-24p', { label: 'Switch' })]);
    expect(screen.queryByLabelText('Mostra immagine retro a schema')).toBeNull();
  });

  it('says under each kit component where it sits: rack and unit or "Non assegnato", then its plan or "Non posizionato"', () => {
    hydrateCatalogueStores({ racks: [{ id: 'r1', name: 'Rack A', totalU: 42, zone: '' }], drawings: [{ id: 'd1', name: 'Piano terra' }] });
    const kit = { id: 'k1', productTypeId: 'kit-x', code: 'KIT-1', components: [{ role: 'a', deviceId: 'a' }, { role: 'b', deviceId: 'b' }] };
    mount(
      [
        device('a', 'switch-24p', { label: 'Uno', kitInstanceId: 'k1', kitRole: 'a', rackId: 'r1', rackPosition: 5, layoutDrawingId: 'd1' }),
        device('b', 'switch-24p', { label: 'Due', kitInstanceId: 'k1', kitRole: 'b', rackId: 'gone', rackPosition: null }),
      ],
      { kitInstances: [kit] },
    );
    const lines = [...document.querySelectorAll('[data-role="kit-member-placement"]')].map((el) => el.textContent);
    expect(lines).toEqual(['Rack A · U5 · Disegno Piano terra', '— · U— · Non posizionato']);
  });
});
