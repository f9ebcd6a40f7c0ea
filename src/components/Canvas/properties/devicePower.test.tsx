import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../../library/libraryEntries';
import { hydrateCatalogueStores } from '../../../project/bundle';
import { installPowerTypes } from '../../../project/power/powerFixtures';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../../project/store';
import { cable, device } from '../../../project/testFixtures';
import { ConfirmProvider } from '../../confirm/ConfirmProvider';
import { PropertiesPanel } from '../../CableList/properties/PropertiesPanel';
import { DeviceProperties } from './DeviceProperties';

let api: ProjectStoreApi;
function Capture() {
  api = useProject();
  return null;
}

// A 60 W switch feeding three 25.5 W cameras, a camera cabled to nothing, an injector with no
// stated maximum power and a passive box.
const devices = [
  device('sw', 'poe-switch', { label: 'Switch rack' }),
  device('c1', 'poe-camera', { label: 'Cam 1' }),
  device('c2', 'poe-camera', { label: 'Cam 2' }),
  device('c3', 'poe-camera', { label: 'Cam 3' }),
  device('lonely', 'poe-camera', { label: 'Cam sola' }),
  device('inj', 'poe-injector', { label: 'Iniettore' }),
  device('box', 'passive', { label: 'Scatola' }),
];
const cables = [cable('k1', ['sw', 'p1'], ['c1', 'lan']), cable('k2', ['sw', 'p2'], ['c2', 'lan']), cable('k3', ['sw', 'p3'], ['c3', 'lan'])];

function mount(selected: string) {
  render(
    <ConfirmProvider>
      <ProjectProvider initialProject={{ devices, connections: cables } as never}>
        <Capture />
        <PropertiesPanel renderDevice={(d) => <DeviceProperties key={d.id} device={d} />} />
      </ProjectProvider>
    </ConfirmProvider>,
  );
  select(selected);
}
const select = (id: string) => act(() => api.select({ kind: 'device', id }));
const card = () => document.querySelector('[data-role="device-poe-card"]');
const thermal = () => document.querySelector('[data-role="device-thermal-box"]');

beforeEach(() => {
  resetLibraryEntries();
  installPowerTypes();
  hydrateCatalogueStores({});
});
afterEach(cleanup);

describe('PoE card and heat of a device in its properties', () => {
  it('shows a switch over budget in red, and follows an edit of its budget', () => {
    mount('sw');
    expect(card()?.textContent).toContain('Budget: 60 W · In uso: 76.5 W · Disponibile: -16.5 W');
    expect(screen.getByText('⚠ Budget PoE superato')).toBeTruthy();
    expect(card()?.classList.contains('device-poe-card--over')).toBe(true);
    expect(thermal()?.textContent).toBe('Termico120 W · 409 BTU/hPotenza max dispositivo');

    act(() => api.setDeviceStyle('sw', { customPoeSupplyWatts: 100 }));
    expect(card()?.textContent).toContain('Budget: 100 W · In uso: 76.5 W · Disponibile: 23.5 W');
    expect(screen.queryByText('⚠ Budget PoE superato')).toBeNull();
    expect(card()?.classList.contains('device-poe-card--over')).toBe(false);
  });

  it.each([
    ['a powered camera', 'c2', 'Richiesta: 25.5 W · Sorgente: Switch rack · Stato: OK', false, '20 W · 68 BTU/h', 'Potenza max dispositivo'],
    ['a camera nobody powers', 'lonely', 'Richiesta: 25.5 W · Sorgente: — · Stato: Nessuna sorgente', true, '20 W · 68 BTU/h', 'Potenza max dispositivo'],
    ['an injector without a stated maximum', 'inj', 'Richiesta: 6 W · Sorgente: — · Stato: Nessuna sorgente', true, '6 W · 20 BTU/h', 'Stimato da assorbimento PoE'],
  ])('shows %s: its request, its source and its heat', (_name, id, request, unreachable, heat, basis) => {
    mount(id);
    expect(card()?.querySelector('[data-role="poe-request"]')?.textContent).toBe(request);
    expect(screen.queryByText('⚠ Nessuna sorgente PoE raggiungibile') !== null).toBe(unreachable);
    expect(thermal()?.querySelector('[data-role="thermal-load"]')?.textContent).toBe(heat);
    expect(thermal()?.textContent).toContain(basis);
  });

  it('shows neither box for a device without PoE or power figures, and the camera loses its source when its cable goes', () => {
    mount('box');
    expect(card()).toBeNull();
    expect(thermal()).toBeNull();
    select('c1');
    expect(card()?.textContent).toContain('Stato: OK');
    act(() => api.removeConnection('k1'));
    expect(card()?.textContent).toContain('Sorgente: — · Stato: Nessuna sorgente');
  });
});
