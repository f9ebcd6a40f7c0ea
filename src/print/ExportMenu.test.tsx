import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries } from '../library/libraryEntries';
import { hydrateCatalogueStores } from '../project/bundle';
import { ProjectProvider } from '../project/store';
import { cable, device, installSyntheticTypes } from '../project/testFixtures';
import { Toolbar } from '../components/Workspace/Toolbar';
import { WorkspaceBindingContext, type WorkspaceBinding } from '../components/Workspace/WorkspaceBinding';
import type { ViewId } from '../components/Workspace/views';
import { projectJsonText } from './menu/projectFiles';
import type { ProjectState } from '../project/records';
import { initialProjectState } from '../project/records';
import { createProject, listProjects } from '../storage';
import { setLocalDataOwner } from '../storage/localDataOwner';
import { freshStorageEnvironment } from '../storage/testing/storageTestEnv';
import { importProjectFile } from '../components/Dashboard/projectImport';

const saved = vi.hoisted(() => [] as Array<{ name: string; type: string; text: Promise<string> }>);
vi.mock('../components/files/fileService', async (original) => {
  const actual = await original<typeof import('../components/files/fileService')>();
  return {
    ...actual,
    saveBlobAs: async (blob: Blob, name: string) => {
      saved.push({ name, type: blob.type, text: actual.readFileText(blob) });
    },
  };
});

const binding = (flags: Partial<WorkspaceBinding> = {}): WorkspaceBinding =>
  ({ undo: vi.fn(), redo: vi.fn(), canUndo: false, canRedo: false, currentBundle: () => null, editorOpen: false, ...flags }) as unknown as WorkspaceBinding;

function mount(view: ViewId, project: object, options: { isPhone?: boolean; binding?: WorkspaceBinding; print?: boolean; projectId?: string } = {}) {
  const setPrintRequest = vi.fn();
  render(
    <WorkspaceBindingContext.Provider value={options.binding ?? binding()}>
      <ProjectProvider initialProject={project as never}>
        <Toolbar view={view} projectId={options.projectId ?? 'p1'} isPhone={options.isPhone ?? false} setPrintRequest={options.print === false ? undefined : setPrintRequest} />
      </ProjectProvider>
    </WorkspaceBindingContext.Provider>,
  );
  return setPrintRequest;
}

function openMenu(): HTMLElement {
  fireEvent.keyDown(screen.getByRole('button', { name: /Esporta \/ Stampa/ }), { key: 'Enter' });
  return screen.getByRole('menu');
}

/** Each row of the list as the user reads it, top to bottom. */
const rowTexts = (menu: HTMLElement) =>
  [...menu.querySelectorAll('[role="menuitem"], [role="menuitemcheckbox"], [role="group"], .menu__heading')]
    .filter((el) => !el.parentElement?.closest('[role="group"]'))
    .map((el) => (el.getAttribute('role') === 'group' ? `[${el.getAttribute('aria-label')}]` : el.textContent!.replace(/\s+/g, ' ').trim()));

const devices = [device('a', 'test-box-1u', { zone: 'Sala', zoneId: 'z1' }), device('b', 'test-box-1u', { zone: 'Sala', zoneId: 'z1' })];
const area = { id: 'w1', name: 'Palco nord', x: 0, y: 0, width: 100, height: 100 };

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  hydrateCatalogueStores({ zones: [{ id: 'z1', name: 'Sala' }] });
  saved.length = 0;
});
afterEach(cleanup);

describe('the toolbar', () => {
  it('offers undo and redo only when there is a step, and calls them', () => {
    const flags = binding({ canUndo: true, canRedo: false });
    mount('schematic', { devices }, { binding: flags });
    const undo = screen.getByRole('button', { name: /Annulla/ });
    expect([undo.hasAttribute('disabled'), screen.getByRole('button', { name: /Ripeti/ }).hasAttribute('disabled')]).toEqual([false, true]);
    fireEvent.click(undo);
    expect(flags.undo).toHaveBeenCalledOnce();
    expect(document.getElementById('toolbar-sync-slot')).not.toBeNull();
  });

  it.each([
    ['the field view', 'field', false],
    ['a phone', 'schematic', true],
  ] as const)('has no export menu in %s', (_case, view, isPhone) => {
    mount(view, { devices }, { isPhone });
    expect(screen.queryByRole('button', { name: /Esporta \/ Stampa/ })).toBeNull();
  });
});

describe('the export menu', () => {
  it('lists the schematic entries in their order', () => {
    mount('schematic', { devices, connections: [cable('c1', ['a', 'p1'], ['b', 'p1'])], captureWindows: [area] });
    expect(rowTexts(openMenu())).toEqual([
      '☑Mostra nomi attacchi in stampa',
      '☐Dispositivi senza colori (interni bianchi, contorni neri)',
      'Cartiglio: Compatto (angolo) ▸',
      'Copertina: Standard (centrata) ▸',
      'Indice: Standard (elenco) ▸',
      '[Vista corrente]',
      '[Tutte le zone]',
      'Seleziona zone…',
      '[📐 Palco nord]',
      '📐 PDF multi-foglio…',
      '⬇ Esporta CSV cavi',
      '⬇ Esporta DXF',
      'Progetto completo',
      '[Tutto il progetto]',
      '⬇ Esporta DXF tutto il progetto',
      '⬇ Backup completo (.quorl)',
      '⬇ Esporta progetto (.json)',
    ]);
  });

  it('keeps to the project entries in a view without exports of its own', () => {
    mount('network', { devices });
    expect(rowTexts(openMenu())).toEqual(['Progetto completo', '[Tutto il progetto]', '⬇ Esporta DXF tutto il progetto', '⬇ Backup completo (.quorl)', '⬇ Esporta progetto (.json)']);
  });

  it.each([
    ['the rack files without racks', 'rack', {}, ['⬇ Esporta CSV distinta rack', '⬇ Esporta DXF']],
    ['the front panels DXF without switches', 'frontPanel', {}, ['⬇ Esporta DXF']],
  ] as const)('disables %s', (_case, view, racks, names) => {
    hydrateCatalogueStores({ racks: Object.values(racks) });
    mount(view, { devices });
    const menu = openMenu();
    for (const name of names) expect(within(menu).getByRole('menuitem', { name }).hasAttribute('data-disabled')).toBe(true);
  });

  it('saves the racks as bill of materials and DXF, the switch panels and the whole project as DXF', async () => {
    hydrateCatalogueStores({ racks: [{ id: 'r1', name: 'Rack 1', totalU: 12, zone: '' }] });
    const project = { devices: [...devices, device('sw', 'test-box-2u', { label: 'Core', rackId: 'r1', rackPosition: 10 })], titleBlock: { projectName: 'Sala Nord' } };
    const save = async (name: string, count: number) => {
      const item = within(openMenu()).getByRole('menuitem', { name });
      await act(async () => fireEvent.click(item));
      await vi.waitFor(() => expect(saved).toHaveLength(count));
    };
    mount('rack', project);
    await save('⬇ Esporta CSV distinta rack', 1);
    await save('⬇ Esporta DXF', 2);
    cleanup();
    mount('frontPanel', project);
    await save('⬇ Esporta DXF', 3);
    await save('⬇ Esporta DXF tutto il progetto', 4);
    expect(saved.map((s) => s.name)).toEqual(['Sala Nord_distinta-materiali.csv', 'Sala Nord.dxf', 'Sala Nord.dxf', 'Sala Nord_completo.dxf']);
    const [csv, racksDxf, panelsDxf, whole] = await Promise.all(saved.map((s) => s.text));
    expect(csv).toContain('Rack 1;10-11;2;Dispositivo;Core;');
    expect(racksDxf).toContain('RACK-SCHEMA-FRAME');
    expect(panelsDxf).toContain('PANEL-PORT-FREE');
    expect(['DEVICES', 'RACK-CAD-FRAME', 'PANEL-PORT-FREE'].every((layer) => whole.includes(layer))).toBe(true);
  });

  it('disables the cables CSV without cables', () => {
    mount('schematic', { devices, connections: [] });
    const csv = within(openMenu()).getByRole('menuitem', { name: '⬇ Esporta CSV cavi' });
    expect(csv.hasAttribute('data-disabled')).toBe(true);
  });

  it('stores a print option in the title block', () => {
    mount('schematic', { devices });
    fireEvent.click(within(openMenu()).getByRole('menuitemcheckbox', { name: /Dispositivi senza colori/ }));
    expect(within(screen.getByRole('menu')).getByRole('menuitemcheckbox', { name: /Dispositivi senza colori/ }).getAttribute('aria-checked')).toBe('true');
  });

  it('lists the floor plans\' entries and asks for them under their file name, with or without a project name', () => {
    const setPrintRequest = mount('deviceLayout', { devices, titleBlock: { projectName: 'Teatro Nuovo' } });
    const menu = openMenu();
    expect(rowTexts(menu).slice(0, 3)).toEqual(['☐Includi tabella dispositivi per area', '[Piani e zone]', '📐 PDF multi-foglio…']);
    fireEvent.click(within(menu).getByRole('menuitem', { name: 'Esporta PDF: piani e zone' }));
    expect(setPrintRequest).toHaveBeenCalledWith('deviceLayout', { format: 'pdf', filename: 'Teatro Nuovo_piani-e-zone.pdf' });
    cleanup();
    const unnamed = mount('deviceLayout', { devices });
    fireEvent.click(within(openMenu()).getByRole('menuitem', { name: 'Esporta PDF: piani e zone' }));
    expect(unnamed).toHaveBeenCalledWith('deviceLayout', { format: 'pdf', filename: 'device-layout_piani-e-zone.pdf' });
  });

  it('stores the floor plans\' device table option in the title block', () => {
    mount('deviceLayout', { devices });
    fireEvent.click(within(openMenu()).getByRole('menuitemcheckbox', { name: /Includi tabella dispositivi per area/ }));
    expect(within(screen.getByRole('menu')).getByRole('menuitemcheckbox', { name: /Includi tabella dispositivi per area/ }).getAttribute('aria-checked')).toBe('true');
  });

  it('asks for a print area as PDF under its file name', () => {
    const setPrintRequest = mount('schematic', { devices, captureWindows: [area] });
    fireEvent.click(within(openMenu()).getByRole('menuitem', { name: 'Esporta PDF: area di stampa "Palco nord"' }));
    expect(setPrintRequest).toHaveBeenCalledWith('captureWindow', { format: 'pdf', filename: 'schema_Palco-nord.pdf', window: area });
  });

  it('saves the schematic as DXF and the project as JSON under the names of the unnamed project', async () => {
    const project = { devices, connections: [cable('c1', ['a', 'p1'], ['b', 'p1'], { code: 'C-1' })] };
    mount('schematic', project);
    const dxf = within(openMenu()).getByRole('menuitem', { name: '⬇ Esporta DXF' });
    await act(async () => fireEvent.click(dxf));
    await vi.waitFor(() => expect(saved).toHaveLength(1));
    const json = within(openMenu()).getByRole('menuitem', { name: '⬇ Esporta progetto (.json)' });
    await act(async () => fireEvent.click(json));
    await vi.waitFor(() => expect(saved).toHaveLength(2));
    expect(saved.map((s) => [s.name, s.type])).toEqual([
      ['schema.dxf', 'application/dxf'],
      ['progetto.json', 'application/json'],
    ]);
    expect(await saved[0].text).toContain('C-1');
    expect(JSON.parse(await saved[1].text).devices).toHaveLength(2);
  });
});

describe('the full backup', () => {
  beforeEach(() => {
    freshStorageEnvironment();
    setLocalDataOwner('user-a');
  });

  it('keeps the project\'s name when the title block has none, and an import brings the project back under it', async () => {
    const bundle = { devices, connections: [], titleBlock: { projectName: '' } };
    const projectId = await createProject('Impianto Rossi', bundle);
    mount('schematic', bundle, { projectId, binding: binding({ currentBundle: () => bundle as never }) });
    const backup = within(openMenu()).getByRole('menuitem', { name: '⬇ Backup completo (.quorl)' });
    await act(async () => fireEvent.click(backup));
    await vi.waitFor(() => expect(saved).toHaveLength(1));
    expect(saved[0].name).toBe('Impianto Rossi.quorl');
    const text = await saved[0].text;
    expect(JSON.parse(text).project).toEqual({ name: 'Impianto Rossi' });

    const outcome = await importProjectFile(new File([text], saved[0].name, { type: 'application/json' }));
    expect(outcome.ok).toBe(true);
    const imported = (await listProjects()).find((p) => outcome.ok && p.id === outcome.projectId);
    expect(imported?.name).toBe('Impianto Rossi');
  });
});

describe('the zone picker', () => {
  const zoned = (id: string, zoneId: string, zone: string) => device(id, 'test-box-1u', { zone, zoneId });
  const project = {
    devices: [zoned('a', 'z1', 'Sala'), zoned('b', 'z1', 'Sala'), zoned('c', 'z2', 'Atrio')],
    connections: [cable('c1', ['a', 'p1'], ['b', 'p1'])],
  };

  it('ticks the zones that draw cables, counts them, and exports the ticked ones as PDF', () => {
    hydrateCatalogueStores({ zones: [{ id: 'z1', name: 'Sala' }, { id: 'z2', name: 'Atrio' }] });
    const setPrintRequest = mount('schematic', project);
    fireEvent.click(within(openMenu()).getByRole('menuitem', { name: 'Seleziona zone…' }));
    const dialog = screen.getByRole('dialog', { name: 'Seleziona zone da esportare' });
    expect(within(dialog).getByText('1 di 2 zone selezionate')).toBeTruthy();
    const atrio = within(dialog).getByRole('checkbox', { name: 'Atrio' });
    expect([(atrio as HTMLInputElement).checked, atrio.closest('li')!.title]).toEqual([false, 'Nessun cavo collegato a questa zona.']);
    const pdf = within(dialog).getByRole('button', { name: '⬇ Esporta PDF' });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Nessuna' }));
    expect([within(dialog).getByText('0 di 2 zone selezionate') !== null, pdf.hasAttribute('disabled')]).toEqual([true, true]);
    fireEvent.click(within(dialog).getByRole('button', { name: 'Tutte' }));
    fireEvent.click(pdf);
    expect(setPrintRequest).toHaveBeenCalledWith('allZones', { format: 'pdf', filename: 'schema_zone-selezionate.pdf', zoneKeys: ['z2', 'z1'], choices: null });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('says "zona" for a single zone', () => {
    mount('schematic', { devices: [zoned('a', 'z1', 'Sala')] });
    fireEvent.click(within(openMenu()).getByRole('menuitem', { name: 'Seleziona zone…' }));
    expect(screen.getByText('1 di 1 zona selezionata')).toBeTruthy();
  });
});

describe('the project as JSON', () => {
  it('lists a type used twice once, leaves unknown types out, and indents by two spaces', async () => {
    const state = { ...initialProjectState, devices: [...devices, device('c', 'tipo-sconosciuto')] } as ProjectState;
    const text = await projectJsonText(state);
    const json = JSON.parse(text);
    expect(Object.keys(json.deviceTypeManifest)).toEqual(['test-box-1u']);
    expect(json.deviceTypeManifest['test-box-1u'].id).toBe('test-box-1u');
    expect(text.split('\n')[1]).toMatch(/^ {2}"/);
  });
});
