import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries, writeCustomType } from '../../../library/libraryEntries';
import type { DeviceType } from '../../../library/types';
import { hydrateCatalogueStores } from '../../../project/bundle';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../../project/store';
import { NO_ZONE } from '../../../project/zones';
import { ConfirmProvider } from '../../confirm/ConfirmProvider';
import { DEVICE_TYPE_MIME } from '../interaction/canvasDrops';
import { LibraryTab } from './LibraryTab';
import { Sidebar } from './Sidebar';

const ZONES = [
  { id: 'zone-a', name: 'Sala A', floor: '', code: '' },
  { id: 'zone-b', name: 'Sala B', floor: '', code: '' },
];
const card = (typeId: string) => document.querySelector<HTMLElement>(`[data-role="library-card"][data-type-id="${typeId}"]`)!;
const search = (text: string) => fireEvent.change(screen.getByPlaceholderText('Cerca dispositivo...'), { target: { value: text } });

beforeEach(() => resetLibraryEntries());
afterEach(cleanup);

function mount(zoneFilter: string[], content: 'tab' | 'sidebar' = 'tab') {
  const bundle = { zones: ZONES, zoneFilter };
  hydrateCatalogueStores(bundle);
  const seen: { project: ProjectStoreApi | null } = { project: null };
  function Probe() {
    seen.project = useProject();
    return null;
  }
  render(
    <ConfirmProvider>
      <ProjectProvider initialProject={bundle}>
        <Probe />
        {content === 'tab' ? <LibraryTab random={() => 0.999} /> : <Sidebar />}
      </ProjectProvider>
    </ConfirmProvider>,
  );
  return seen;
}

describe('the library tab of the schematic sidebar', () => {
  it('is the first tab; the zones tab is shown first and each tab, cable types included, replaces the others', () => {
    mount([], 'sidebar');
    const tabs = screen.getAllByRole('tab');
    expect(tabs.map((t) => [t.textContent, t.getAttribute('aria-selected')])).toEqual([
      ['Libreria', 'false'],
      ['Progetto · Zone', 'true'],
      ['Tipi Cavo', 'false'],
    ]);
    const shown = () => ['zones-panel', 'library-palette', 'signal-types-editor'].filter((role) => document.querySelector(`[data-role="${role}"]`));
    expect(shown()).toEqual(['zones-panel']);
    fireEvent.click(tabs[0]);
    expect(shown()).toEqual(['library-palette']);
    expect(screen.getByRole('tab', { name: 'Libreria' }).getAttribute('aria-selected')).toBe('true');
    fireEvent.click(tabs[2]);
    expect(shown()).toEqual(['signal-types-editor']);
  });

  it.each<[string, string[], { zone: string; zoneId: string | null }, string[]]>([
    ['into the only filtered zone', ['zone-b'], { zone: 'Sala B', zoneId: 'zone-b' }, ['zone-b']],
    ['into no zone when that is the one filtered', [NO_ZONE], { zone: '', zoneId: null }, [NO_ZONE]],
    ['into no zone with two filtered, which then shows too', ['zone-a', 'zone-b'], { zone: '', zoneId: null }, ['zone-a', 'zone-b', NO_ZONE]],
    ['into no zone with none filtered, which then shows', [], { zone: '', zoneId: null }, [NO_ZONE]],
  ])('"+" adds the type at the far corner of the random spread, %s', (_name, zoneFilter, where, shown) => {
    const seen = mount(zoneFilter);
    search('switch 24');
    fireEvent.click(within(card('switch-24p')).getByTitle('Aggiungi al progetto'));
    const devices = seen.project!.devices;
    expect(devices).toHaveLength(1);
    expect(devices[0]).toMatchObject({ typeId: 'switch-24p', x: 240, y: 160 });
    expect({ zone: devices[0].zone ?? '', zoneId: devices[0].zoneId ?? null }).toEqual(where);
    expect(seen.project!.zoneFilter).toEqual(shown);
  });

  it('explains a kit it cannot add, with OK alone, and adds nothing', async () => {
    const kit: DeviceType = { id: 'kit-broken', name: 'Kit rotto', category: 'custom', width: 100, height: 60, color: '#222222', ru: 0, ports: [], compositeComponents: [{ role: 'a', deviceTypeId: 'missing-type' }] };
    writeCustomType(kit);
    const seen = mount([]);
    search('kit rotto');
    fireEvent.click(within(card('kit-broken')).getByTitle('Aggiungi al progetto'));
    const dialog = await screen.findByRole('alertdialog');
    expect(dialog.textContent).toContain('Impossibile aggiungere il kit: la definizione dei componenti non è valida. Apri il tipo in libreria per vedere il dettaglio.');
    expect(within(dialog).getAllByRole('button').map((b) => b.textContent)).toEqual(['OK']);
    expect(seen.project!.devices).toHaveLength(0);
  });

  it('a card click selects the library type; a drag carries the type id for the canvas, as a copy', () => {
    const seen = mount([]);
    search('ptz');
    fireEvent.click(card('ptz-camera'));
    expect(seen.project!.selection).toEqual({ kind: 'libraryType', id: 'ptz-camera' });

    const data = new Map<string, string>();
    const dataTransfer = { setData: (k: string, v: string) => data.set(k, v), effectAllowed: 'all' };
    fireEvent.dragStart(card('ptz-camera'), { dataTransfer });
    expect(data.get(DEVICE_TYPE_MIME)).toBe('ptz-camera');
    expect(dataTransfer.effectAllowed).toBe('copy');
  });
});
