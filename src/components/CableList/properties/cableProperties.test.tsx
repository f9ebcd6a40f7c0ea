import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../../library/libraryEntries';
import { hydrateCatalogueStores } from '../../../project/bundle';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../../project/store';
import { cable, device, installSyntheticTypes } from '../../../project/testFixtures';
import { ConfirmProvider } from '../../confirm/ConfirmProvider';
import { PropertiesPanel } from './PropertiesPanel';
import { PROPERTIES_WIDTH_KEY } from './propertiesWidth';
import { ZoneWiringCopyPanel } from './ZoneWiringCopyPanel';

let api: ProjectStoreApi;
function Capture() {
  api = useProject();
  return null;
}

function mount(ui: React.ReactNode, fields: Record<string, unknown> = {}) {
  const project = {
    devices: [device('a', 'test-box-1u', { label: 'Armadio', zone: 'A' }), device('b', 'test-box-1u', { label: 'Banco', zone: 'A' }), device('c', 'test-box-1u', { label: 'Cabina', zone: 'A' })],
    connections: [cable('cbl-1', ['a', 'p1'], ['b', 'p1'], { installStatus: 'da_posare', code: 'A-S-01' })],
    ...fields,
  };
  render(
    <ConfirmProvider>
      <ProjectProvider initialProject={project as never}>
        <Capture />
        {ui}
      </ProjectProvider>
    </ConfirmProvider>,
  );
  act(() => api.select({ kind: 'connection', id: 'cbl-1' }));
}

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  hydrateCatalogueStores({});
  localStorage.clear();
});
afterEach(cleanup);

describe('the properties panel', () => {
  it('ignores a stored width out of range and stops a drag at the narrowest width, which it stores', () => {
    localStorage.setItem(PROPERTIES_WIDTH_KEY, '900');
    mount(<PropertiesPanel />);
    const panel = screen.getByRole('complementary', { name: 'Proprietà' });
    expect(panel.style.width).toBe('320px');
    const handle = panel.querySelector('.properties-panel__handle')!;
    fireEvent.pointerDown(handle, { clientX: 100 });
    fireEvent.pointerMove(handle, { clientX: 400 });
    fireEvent.pointerUp(handle, { clientX: 400 });
    expect(panel.style.width).toBe('280px');
    expect(localStorage.getItem(PROPERTIES_WIDTH_KEY)).toBe('280');
  });

  it('checks a segment before it is added and adds a valid one', () => {
    mount(<PropertiesPanel />);
    const segments = screen.getByText('Tratti').closest('section')!;
    const tryRange = (from: string, to: string) => {
      fireEvent.change(within(segments).getByLabelText('Da (%)'), { target: { value: from } });
      fireEvent.change(within(segments).getByLabelText('A (%)'), { target: { value: to } });
      fireEvent.click(within(segments).getByRole('button', { name: 'Conferma' }));
    };
    fireEvent.click(within(segments).getByRole('button', { name: '+ Aggiungi tratto' }));
    tryRange('10', '10');
    expect(within(segments).getByRole('alert').textContent).toBe('Il punto iniziale deve essere precedente al punto finale.');
    tryRange('abc', '20');
    expect(within(segments).getByRole('alert').textContent).toBe('Inserisci valori percentuali validi.');
    expect(api.connections[0].segments).toBeUndefined();
    fireEvent.change(within(segments).getByLabelText('Stato posa'), { target: { value: 'posato' } });
    tryRange('20', '50');
    expect(api.connections[0].segments).toMatchObject([{ startFraction: 0.2, endFraction: 0.5, overrides: { installStatus: 'posato' } }]);
    expect(within(segments).getByText('Tratto 1')).toBeTruthy();
  });

  it('sets values from a picked point, refuses a point at the end and a restore without fields', () => {
    mount(<PropertiesPanel />);
    act(() => api.setBoundaryDraft({ connectionId: 'cbl-1', branchId: null, fraction: 1 }));
    const editor = () => screen.getByText(/Da qui in avanti/).closest('section')!;
    expect(editor().querySelector('h4')!.textContent).toBe('Da qui in avanti (100.0%)');
    fireEvent.change(within(editor()).getByRole('combobox', { name: 'Stato posa' }), { target: { value: 'posato' } });
    fireEvent.click(within(editor()).getByRole('button', { name: 'Applica' }));
    expect(within(editor()).getByRole('alert').textContent).toBe('Nessuno spazio disponibile da questo punto in poi.');
    fireEvent.click(within(editor()).getByRole('button', { name: 'Ripristina' }));
    expect(within(editor()).getByRole('alert').textContent).toBe('Seleziona almeno un campo da ripristinare.');

    act(() => api.setBoundaryDraft({ connectionId: 'cbl-1', branchId: null, fraction: 0.5 }));
    fireEvent.change(within(editor()).getByRole('combobox', { name: 'Stato posa' }), { target: { value: 'posato' } });
    fireEvent.click(within(editor()).getByRole('button', { name: 'Applica' }));
    expect(api.connections[0].segments).toMatchObject([{ startFraction: 0.5, endFraction: 1, overrides: { installStatus: 'posato' } }]);
    expect(api.boundaryDraft).toBeNull();
  });

  it('offers branch ends only on free, compatible ports of shown devices', () => {
    mount(<PropertiesPanel />, { zoneFilter: ['A'] });
    fireEvent.click(screen.getByRole('button', { name: '+ Aggiungi diramazione' }));
    const form = screen.getByRole('combobox', { name: 'Seleziona dispositivo...' });
    expect(within(form).getAllByRole('option').map((o) => o.textContent)).toEqual(['Seleziona dispositivo...', 'Armadio', 'Banco', 'Cabina']);
    fireEvent.change(form, { target: { value: 'a' } });
    // p1 of Armadio is the cable's own end; the power port does not carry the signal.
    expect(within(screen.getByRole('combobox', { name: 'Seleziona porta...' })).getAllByRole('option').map((o) => o.textContent)).toEqual(['Seleziona porta...', 'P2', 'P3', 'P4']);
    fireEvent.change(screen.getByRole('combobox', { name: 'Seleziona porta...' }), { target: { value: 'p3' } });
    fireEvent.click(screen.getByRole('button', { name: 'Conferma' }));
    expect(api.connections[0].toEndpoints).toEqual([{ deviceId: 'a', portId: 'p3' }]);
    expect(screen.getByText('Armadio · P3')).toBeTruthy();
  });
});

describe('the zone wiring copy', () => {
  it('shows what would be created and copies it', () => {
    mount(<ZoneWiringCopyPanel targetZoneKey="B" />, {
      devices: [device('a', 'test-box-1u', { zone: 'A' }), device('b', 'test-box-0u', { zone: 'A' }), device('a2', 'test-box-1u', { zone: 'B' }), device('b2', 'test-box-0u', { zone: 'B' })],
      connections: [cable('cbl-1', ['a', 'p1'], ['b', 'a'], { type: 'video' })],
    });
    fireEvent.change(screen.getByRole('combobox'), { target: { value: 'A' } });
    expect(screen.getByText('1 cavo da creare.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Copia cablaggio' }));
    expect(api.connections.slice(1)).toMatchObject([{ fromDeviceId: 'a2', fromPortId: 'p1', toDeviceId: 'b2', toPortId: 'a', type: 'video' }]);
  });
});
