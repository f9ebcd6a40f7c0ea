import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries, writeCustomType } from '../../library/libraryEntries';
import { librarySync } from '../../library/sync/librarySync';
import type { DeviceType } from '../../library/types';
import { hydrateCatalogueStores } from '../../project/bundle';
import { ProjectProvider, useProject, type ProjectStoreApi } from '../../project/store';
import { NO_ZONE } from '../../project/zones';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { useLibraryTypeEditor } from '../Dashboard/useLibraryTypeEditor';
import { LibraryBrowserView, type LibraryTypePageProps } from './LibraryBrowserView';
import { LibraryModal } from './LibraryModal';
import { LibraryPalette } from './LibraryPalette';
import { syntheticTypes } from './testing/syntheticTypes';

const cards = () => document.querySelectorAll('[data-role="library-card"]');
const card = (typeId: string) => document.querySelector<HTMLElement>(`[data-role="library-card"][data-type-id="${typeId}"]`)!;
const search = (text: string) => fireEvent.change(screen.getByPlaceholderText('Cerca dispositivo...'), { target: { value: text } });

beforeEach(() => resetLibraryEntries());
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('the library palette', () => {
  it('shows a card with its colour, part number, port count and one badge per signal type, opened by click, Enter or Space', () => {
    const onOpen = vi.fn();
    const onAdd = vi.fn();
    render(
      <ConfirmProvider>
        <LibraryPalette onOpen={onOpen} onAdd={onAdd} />
      </ConfirmProvider>,
    );
    search('switch 24');
    expect(cards()).toHaveLength(1);
    const switch24 = card('switch-24p');
    expect(switch24.title).toBe('Clicca per vederlo nel pannello proprietà, trascina per aggiungere al canvas');
    expect(switch24.draggable).toBe(true);
    expect(switch24.querySelector<HTMLElement>('.library-card__name')!.style.getPropertyValue('--swatch')).toBe('#1e3a8a');
    expect(within(switch24).getByText('Switch 24 porte PoE')).toBeTruthy();
    expect(within(switch24).getByText('QRL-NET-0176')).toBeTruthy();
    expect(within(switch24).getByText('27 porte')).toBeTruthy();
    const badges = [...switch24.querySelectorAll<HTMLElement>('.library-card__badge')];
    expect(badges.map((b) => b.dataset.portType)).toEqual(['lan', 'power']);
    expect(badges[0].getAttribute('style')).toMatch(/background: (#[0-9a-f]{6}33|rgba\([^)]*0\.2\))/i);

    fireEvent.click(switch24);
    fireEvent.keyDown(switch24, { key: 'Enter' });
    fireEvent.keyDown(switch24, { key: ' ' });
    fireEvent.keyDown(switch24, { key: 'a' });
    expect(onOpen.mock.calls.map(([t]) => t.id)).toEqual(['switch-24p', 'switch-24p', 'switch-24p']);
    fireEvent.click(within(switch24).getByTitle('Aggiungi al progetto'));
    expect(onAdd.mock.calls.map(([t]) => t.id)).toEqual(['switch-24p']);
    expect(onOpen).toHaveBeenCalledTimes(3);

    search('mono');
    expect(within(card('speaker-mono')).getByText('1 porta')).toBeTruthy();
  });

  it('shows 120 cards of 1,668, adds 120 on "Mostra altri", and goes back to 120 when the search changes', () => {
    librarySync.putMany(syntheticTypes(1649).map((type) => ({ kind: 'custom_device', id: type.id, data: type })));
    render(
      <ConfirmProvider>
        <LibraryPalette onOpen={() => {}} onAdd={() => {}} />
      </ConfirmProvider>,
    );
    expect(cards()).toHaveLength(120);
    fireEvent.click(screen.getByRole('button', { name: 'Mostra altri (1548)' }));
    expect(cards()).toHaveLength(240);
    search('synthetic');
    expect(cards()).toHaveLength(120);
    expect(screen.getByRole('button', { name: 'Mostra altri (1529)' })).toBeTruthy();
    search('synthetic device 0007');
    expect(cards()).toHaveLength(1);
    expect(screen.queryByRole('button', { name: /^Mostra altri/ })).toBeNull();
  });

  it('imports a dropped .json backup, highlights while a file is over it, and refuses other files with the format text', async () => {
    const backup = { exportBackup: vi.fn(), importBackup: vi.fn() };
    render(
      <ConfirmProvider>
        <LibraryPalette onOpen={() => {}} onAdd={() => {}} backup={backup} />
      </ConfirmProvider>,
    );
    const palette = document.querySelector<HTMLElement>('[data-role="library-palette"]')!;
    const drop = (name: string) => {
      const file = new File(['{}'], name, { type: 'application/octet-stream' });
      const dataTransfer = { types: ['Files'], files: [file], dropEffect: 'none' };
      fireEvent.dragEnter(palette, { dataTransfer });
      expect(palette.className).toContain('library-palette--drop');
      fireEvent.drop(palette, { dataTransfer });
      expect(palette.className).not.toContain('library-palette--drop');
      return file;
    };
    const json = drop('my-library.JSON');
    expect(backup.importBackup).toHaveBeenCalledWith(json);
    drop('photo.png');
    expect(await screen.findByText('Formato non supportato: per ripristinare la libreria serve un file di backup .json.')).toBeTruthy();
    expect(backup.importBackup).toHaveBeenCalledTimes(1);

    fireEvent.click(screen.getByRole('button', { name: 'OK' }));
    fireEvent.click(screen.getByLabelText('Includi le immagini prodotto nel backup'));
    fireEvent.click(screen.getByRole('button', { name: 'Esporta backup libreria' }));
    expect(backup.exportBackup).toHaveBeenCalledWith({ includeImages: false });
  });
});

// A stand-in for the device type page: it reports unsaved edits and goes back.
function StandInTypePage({ typeId, onBack, onDirtyChange }: LibraryTypePageProps) {
  return (
    <div>
      <p>Pagina del tipo {typeId}</p>
      <button type="button" onClick={() => onDirtyChange(true)}>
        Modifica
      </button>
      <button type="button" onClick={onBack}>
        Indietro
      </button>
    </div>
  );
}

function LibraryPage() {
  const { viewProps, leaveEditor } = useLibraryTypeEditor();
  const [left, setLeft] = useState(0);
  return (
    <>
      <button type="button" onClick={() => void leaveEditor().then((ok) => ok && setLeft((n) => n + 1))}>
        Altra sezione ({left})
      </button>
      <LibraryBrowserView {...viewProps} TypePage={StandInTypePage} />
    </>
  );
}

describe('the library page', () => {
  it('keeps the list mounted, hidden and inert, with its filters, while a type is open; leaving with unsaved edits asks first', async () => {
    render(
      <ConfirmProvider>
        <LibraryPage />
      </ConfirmProvider>,
    );
    expect(screen.getByRole('heading', { name: 'Libreria dispositivi' })).toBeTruthy();
    expect(screen.getByText('Sfoglia, cerca e crea dispositivi — condivisa tra tutti i tuoi progetti. Clicca un dispositivo per aprirlo.')).toBeTruthy();
    search('diffusor');
    const list = document.querySelector<HTMLElement>('[data-role="library-list"]')!;
    list.scrollTop = 40;
    const stereo = card('speaker-stereo');
    expect(stereo.title).toBe('Clicca per aprire e modificare il dispositivo');
    fireEvent.click(within(stereo).getByTitle('Aggiungi al progetto'));
    expect(screen.queryByText(/^Pagina del tipo/)).toBeNull();

    fireEvent.click(stereo);
    expect(screen.getByText('Pagina del tipo speaker-stereo')).toBeTruthy();
    const pageList = document.querySelector<HTMLElement>('[data-role="library-page-list"]')!;
    expect(pageList.hasAttribute('inert')).toBe(true);
    expect(pageList.getAttribute('aria-hidden')).toBe('true');
    fireEvent.click(screen.getByRole('button', { name: 'Indietro' }));
    expect(pageList.hasAttribute('inert')).toBe(false);
    expect(document.querySelector('[data-role="library-list"]')).toBe(list);
    expect(list.scrollTop).toBe(40);
    expect(screen.getByPlaceholderText<HTMLInputElement>('Cerca dispositivo...').value).toBe('diffusor');

    fireEvent.click(card('speaker-stereo'));
    fireEvent.click(screen.getByRole('button', { name: 'Modifica' }));
    fireEvent.click(screen.getByRole('button', { name: 'Altra sezione (0)' }));
    expect(await screen.findByText('Ci sono modifiche non salvate a questo tipo dispositivo. Uscire senza salvarle?')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Continua a modificare' }));
    await act(async () => {});
    expect(screen.getByText('Pagina del tipo speaker-stereo')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Altra sezione (0)' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Scarta modifiche' }));
    expect(await screen.findByRole('button', { name: 'Altra sezione (1)' })).toBeTruthy();
    expect(screen.queryByText(/^Pagina del tipo/)).toBeNull();
  });
});

const BUNDLE = {
  zones: [
    { id: 'zone-a', name: 'Sala A', floor: '', code: '' },
    { id: 'zone-b', name: 'Sala B', floor: '', code: '' },
  ],
};

function mountWindow(zoneFilter: string[], onClose = vi.fn()) {
  const bundle = { ...BUNDLE, zoneFilter };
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
        <LibraryModal onClose={onClose} random={() => 0.5} />
      </ProjectProvider>
    </ConfirmProvider>,
  );
  return { seen, onClose };
}

describe('the library window', () => {
  it.each<[string, string[], { zone: string; zoneId: string | null }, string[]]>([
    ['the only filtered zone', ['zone-b'], { zone: 'Sala B', zoneId: 'zone-b' }, ['zone-b']],
    ['no zone with two filtered, which then shows too', ['zone-a', 'zone-b'], { zone: '', zoneId: null }, ['zone-a', 'zone-b', NO_ZONE]],
  ])('"+" adds the type near the top left, into %s', (_name, zoneFilter, where, shown) => {
    const { seen } = mountWindow(zoneFilter);
    search('switch 24');
    fireEvent.click(within(card('switch-24p')).getByTitle('Aggiungi al progetto'));
    const devices = seen.project!.devices;
    expect(devices).toHaveLength(1);
    expect(devices[0]).toMatchObject({ typeId: 'switch-24p', x: 220, y: 140 });
    expect({ zone: devices[0].zone ?? '', zoneId: devices[0].zoneId ?? null }).toEqual(where);
    expect(seen.project!.zoneFilter).toEqual(shown);
  });

  it('adds nothing for a kit whose components are not valid, and says so', async () => {
    const kit: DeviceType = { id: 'kit-broken', name: 'Kit rotto', category: 'custom', width: 100, height: 60, color: '#222222', ru: 0, ports: [], compositeComponents: [{ role: 'a', deviceTypeId: 'missing-type' }] };
    writeCustomType(kit);
    const { seen } = mountWindow([]);
    search('kit rotto');
    fireEvent.click(within(card('kit-broken')).getByTitle('Aggiungi al progetto'));
    expect(await screen.findByText('Impossibile aggiungere il kit: la definizione dei componenti non è valida. Apri il tipo in libreria per vedere il dettaglio.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'OK' })).toBeTruthy();
    expect(seen.project!.devices).toHaveLength(0);
  });

  it('adds a valid kit as its components', () => {
    const kit: DeviceType = { id: 'kit-sala', name: 'Kit sala', category: 'custom', width: 100, height: 60, color: '#222222', ru: 0, ports: [], compositeComponents: [{ role: 'rete', deviceTypeId: 'switch-24p' }, { role: 'camera', deviceTypeId: 'ptz-camera' }] };
    writeCustomType(kit);
    const { seen } = mountWindow([]);
    search('kit sala');
    fireEvent.click(within(card('kit-sala')).getByTitle('Aggiungi al progetto'));
    expect(seen.project!.devices.map((d) => d.typeId).sort()).toEqual(['ptz-camera', 'switch-24p']);
  });

  it('opens the drawing editor for a card, and closes by its button, Escape or a press outside', async () => {
    const { seen, onClose } = mountWindow([]);
    expect(screen.getByRole('dialog', { name: 'Libreria dispositivi' })).toBeTruthy();
    fireEvent.click(card('ptz-camera'));
    expect(seen.project!.drawingEditorTarget).toEqual({ kind: 'libraryType', id: 'ptz-camera' });

    fireEvent.click(screen.getByRole('button', { name: '✕ Chiudi' }));
    expect(onClose).toHaveBeenCalledTimes(1);
    fireEvent.keyDown(screen.getByRole('dialog'), { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(2);
    await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
    fireEvent.pointerDown(document.body, { button: 0 });
    fireEvent.click(document.body);
    expect(onClose).toHaveBeenCalledTimes(3);
  });

  it.each([
    ['the "+" of a card just used', () => within(card('ptz-camera')).getByTitle('Aggiungi al progetto')],
    ['a card', () => card('ptz-camera')],
    ['the search field', () => screen.getByPlaceholderText('Cerca dispositivo...')],
  ])('closes on Escape pressed in %s, and Enter on "+" does not open the card', (_place, target) => {
    const { seen, onClose } = mountWindow([]);
    fireEvent.click(within(card('ptz-camera')).getByTitle('Aggiungi al progetto'));
    fireEvent.keyDown(within(card('ptz-camera')).getByTitle('Aggiungi al progetto'), { key: 'Enter' });
    expect(seen.project!.drawingEditorTarget).toBeNull();
    const element = target();
    element.focus();
    fireEvent.keyDown(element, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('takes the focus and keeps it from the page behind, gives it back when closed, and leaves a question it asks to answer alone', async () => {
    const kit: DeviceType = { id: 'kit-broken', name: 'Kit rotto', category: 'custom', width: 100, height: 60, color: '#222222', ru: 0, ports: [], compositeComponents: [{ role: 'a', deviceTypeId: 'missing-type' }] };
    writeCustomType(kit);
    const opener = document.body.appendChild(document.createElement('button'));
    opener.focus();
    const onClose = vi.fn();
    const { unmount } = render(
      <ConfirmProvider>
        <ProjectProvider initialProject={{}}>
          <LibraryModal onClose={onClose} />
        </ProjectProvider>
      </ConfirmProvider>,
    );
    const libraryWindow = screen.getByRole('dialog', { name: 'Libreria dispositivi' });
    expect(document.activeElement).toBe(libraryWindow);
    opener.focus();
    expect(document.activeElement).toBe(libraryWindow);

    search('kit rotto');
    fireEvent.click(within(card('kit-broken')).getByTitle('Aggiungi al progetto'));
    const ok = await screen.findByRole('button', { name: 'OK' });
    fireEvent.pointerDown(ok, { button: 0 });
    fireEvent.keyDown(ok, { key: 'Escape' });
    await act(async () => {});
    expect(screen.queryByRole('button', { name: 'OK' })).toBeNull();
    expect(onClose).not.toHaveBeenCalled();

    unmount();
    expect(document.activeElement).toBe(opener);
    opener.remove();
  });
});
