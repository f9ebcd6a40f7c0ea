import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { renderSignedIn } from '../../../App/testing/SignedIn';
import { createProject, listProjects, loadProjectBundle } from '../../../storage';
import { freshStorageEnvironment } from '../../../storage/testing/storageTestEnv';
import { listLocalTemplates, loadLocalTemplate, saveLocalTemplate } from './localTemplateStore';
import type { OrganizationTemplateStore } from './organizationTemplates';
import { buildProjectTemplate, validateProjectTemplate } from './projectTemplate';
import { NewProjectFromTemplateDialog } from './NewProjectFromTemplateDialog';
import { SaveAsTemplateDialog } from './SaveAsTemplateDialog';

beforeEach(() => {
  freshStorageEnvironment();
});
afterEach(cleanup);

const organizations = [
  { id: 'o-10', name: 'Studio 10', myRole: 'admin' },
  { id: 'o-2', name: 'Studio 2', myRole: 'owner' },
  { id: 'o-m', name: 'Altro studio', myRole: 'member' },
];

function fakeStore(overrides: Partial<OrganizationTemplateStore> = {}): OrganizationTemplateStore {
  const orgTemplate = buildProjectTemplate({ zones: [{ id: 'z-org', name: 'Reception' }], cableNumberingMode: 'zone' }, { id: 'row-1', name: 'Standard hotel', include: { structure: true, layouts: false, equipment: false, network: false, conventions: true, printAreas: false, titleBlock: false } });
  return {
    listOrganizationTemplates: vi.fn(async () => [
      { id: 'row-2', name: 'Uffici', description: '' },
      { id: 'row-1', name: 'Standard hotel', description: 'tre stelle' },
    ]),
    getOrganizationStandards: vi.fn(async () => ({ defaults: { tricicloBlockSize: 20, cableNumberingMode: 'triciclo' as const, titleBlock: { scale: '1:50' } }, defaultTemplateId: 'row-1' })),
    getOrganizationTemplate: vi.fn(async (_id: string, validate: typeof validateProjectTemplate) => validate(JSON.parse(JSON.stringify(orgTemplate)))),
    createOrganizationTemplate: vi.fn(async () => ({})),
    ...overrides,
  };
}

describe('saving a project as a template', () => {
  async function openSave(store?: OrganizationTemplateStore) {
    const signedIn = await renderSignedIn(<div />);
    const id = await createProject('Villa', {
      devices: [{ id: 'd1', commissioningStatus: 'ok' }],
      connections: [],
      zones: [{ id: 'z1', name: 'Sala' }, { id: 'z2', name: 'Cucina' }],
      titleBlock: { drawnBy: 'Studio Neri', client: 'Rossi' },
    });
    const onClose = vi.fn();
    signedIn.view.rerender(<SaveAsTemplateDialog project={{ id, name: 'Villa' }} organizations={organizations} onClose={onClose} organizationStore={store} />);
    await screen.findByText('2 zone · 0 piani · 0 rack · 0 quadri');
    return { onClose, id };
  }

  it('saves on this device what the chosen groups hold, scrubbed, and tells that the template is a copy', async () => {
    await openSave(fakeStore());
    expect((screen.getByLabelText('Nome del modello') as HTMLInputElement).value).toBe('Modello da Villa');
    const destinations = screen.getAllByRole('radio').map((radio) => radio.closest('label')!.textContent);
    expect(destinations).toEqual(['Su questo dispositivo (personale, disponibile offline)', 'Organizzazione: Studio 2 (visibile ai membri)', 'Organizzazione: Studio 10 (visibile ai membri)']);
    expect(screen.getByText('Solo proprietari e amministratori possono salvare modelli di un’organizzazione.')).toBeTruthy();
    fireEvent.click(screen.getByRole('checkbox', { name: /Struttura/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Salva modello' }));
    await screen.findByText('Modello salvato su questo dispositivo.');
    expect(screen.getByText('Il modello è una copia: modifiche future a “Villa” non lo cambiano, e i progetti creati dal modello sono indipendenti.')).toBeTruthy();
    const [summary] = await listLocalTemplates();
    const loaded = await loadLocalTemplate(summary.id);
    expect(loaded.ok && [loaded.template.name, loaded.template.sourceName, loaded.template.include.structure, loaded.template.content]).toEqual([
      'Modello da Villa', 'Villa', false, expect.objectContaining({ devices: [{ id: 'd1' }], titleBlock: { drawnBy: 'Studio Neri', client: '' } }),
    ]);
  });

  it('saves in an organization the user manages, and shows a refusal as it comes', async () => {
    const createOrganizationTemplate = vi.fn().mockRejectedValueOnce(new Error('Non hai i permessi per questa operazione.')).mockResolvedValue({});
    await openSave(fakeStore({ createOrganizationTemplate }));
    fireEvent.click(screen.getByRole('radio', { name: 'Organizzazione: Studio 10 (visibile ai membri)' }));
    fireEvent.click(screen.getByRole('button', { name: 'Salva modello' }));
    await screen.findByText('Non hai i permessi per questa operazione.');
    fireEvent.click(screen.getByRole('button', { name: 'Salva modello' }));
    await screen.findByText('Modello salvato nell’organizzazione Studio 10.');
    expect(createOrganizationTemplate).toHaveBeenLastCalledWith('o-10', expect.objectContaining({ format: 'quorl-project-template', sourceName: 'Villa' }));
    expect(await listLocalTemplates()).toEqual([]);
  });

  it('cannot save without a name, without a group or without a readable project', async () => {
    await openSave();
    const save = () => screen.getByRole('button', { name: 'Salva modello' }) as HTMLButtonElement;
    fireEvent.change(screen.getByLabelText('Nome del modello'), { target: { value: '   ' } });
    expect(save().disabled).toBe(true);
    fireEvent.change(screen.getByLabelText('Nome del modello'), { target: { value: 'Uno' } });
    for (const box of screen.getAllByRole('checkbox')) fireEvent.click(box);
    expect(save().disabled).toBe(true);
    cleanup();

    const signedIn = await renderSignedIn(<div />);
    signedIn.view.rerender(<SaveAsTemplateDialog project={{ id: 'proj-missing', name: 'X' }} organizations={[]} onClose={() => {}} />);
    await screen.findByText('Progetto non leggibile.');
    expect(save().disabled).toBe(true);
  });
});

describe('a new project from a template', () => {
  async function openNew(store: OrganizationTemplateStore = fakeStore()) {
    const onCreated = vi.fn();
    await renderSignedIn(<NewProjectFromTemplateDialog organizations={organizations} onClose={() => {}} onCreated={onCreated} organizationStore={store} />);
    return onCreated;
  }
  const created = async (onCreated: ReturnType<typeof vi.fn>) => {
    await waitFor(() => expect(onCreated).toHaveBeenCalled());
    const id = onCreated.mock.calls.at(-1)![0] as string;
    return { bundle: (await loadProjectBundle(id)) as Record<string, any>, meta: (await listProjects()).find((p) => p.id === id)! };
  };
  const options = () => within(document.querySelector('.template-choices') as HTMLElement).getAllByRole('radio').map((r) => r.closest('label')!.textContent);

  it('with an organization\'s standards: its default template is chosen, and the template\'s settings win over the standards', async () => {
    const onCreated = await openNew();
    fireEvent.change(screen.getByLabelText('Standard da applicare'), { target: { value: 'o-10' } });
    await screen.findByText('Le impostazioni predefinite dell’organizzazione valgono dove il modello non ne indica di proprie.');
    expect(options()).toEqual([
      'Progetto vuotoCon gli standard dell’organizzazione scelta',
      'Standard hotelOrganizzazione · predefinito · tre stelle',
      'UfficiOrganizzazione',
    ]);
    expect((screen.getByRole('radio', { name: /Standard hotel/ }) as HTMLInputElement).checked).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Crea progetto' }));
    const { bundle, meta } = await created(onCreated);
    expect(meta.name).toBe('Nuovo da Standard hotel');
    expect([bundle.cableNumberingMode, bundle.tricicloBlockSize, bundle.titleBlock.scale, bundle.zones]).toEqual(['zone', 20, '1:50', [{ id: 'z-org', name: 'Reception' }]]);
    expect(bundle.auditEvents.map((e: { type: string }) => e.type)).toEqual(['project_created_from_template']);
  });

  it('an empty project carries the standards but no event; an organization that fails leaves this device\'s templates', async () => {
    const onCreated = await openNew();
    fireEvent.change(screen.getByLabelText('Standard da applicare'), { target: { value: 'o-2' } });
    await screen.findByText('Le impostazioni predefinite dell’organizzazione valgono dove il modello non ne indica di proprie.');
    fireEvent.click(screen.getByRole('radio', { name: /Progetto vuoto/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Crea progetto' }));
    const { bundle, meta } = await created(onCreated);
    expect([meta.name, bundle.cableNumberingMode, bundle.tricicloBlockSize, bundle.auditEvents, bundle.lifecycle.state]).toEqual(['Progetto senza nome', 'triciclo', 20, [], 'draft']);
    cleanup();

    const failing = fakeStore({ getOrganizationStandards: vi.fn().mockRejectedValue(new Error('Sei offline.')) });
    await openNew(failing);
    await saveLocalTemplate(buildProjectTemplate({ zones: [] }, { id: 'tpl-1', name: 'Mio', description: 'personale' }));
    fireEvent.change(screen.getByLabelText('Standard da applicare'), { target: { value: 'o-2' } });
    await screen.findByText('Sei offline. Puoi comunque usare i modelli di questo dispositivo.');
    // The device's templates are read apart from the organization's answer; wait for them too.
    await waitFor(() => expect(options()).toEqual(['Progetto vuotoImpostazioni predefinite', 'MioSu questo dispositivo · personale']));
    fireEvent.click(screen.getByRole('radio', { name: /Mio/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Elimina' }));
    await waitFor(() => expect(options()).toEqual(['Progetto vuotoImpostazioni predefinite']));
    expect((screen.getByRole('radio', { name: /Progetto vuoto/ }) as HTMLInputElement).checked).toBe(true);
  });

  it('names the project as typed, and keeps the dialog open with the message when the template cannot be loaded', async () => {
    const store = fakeStore({ getOrganizationTemplate: vi.fn(async () => ({ ok: false as const, error: 'Modello non trovato o non più accessibile.' })) });
    const onCreated = await openNew(store);
    fireEvent.change(screen.getByLabelText('Standard da applicare'), { target: { value: 'o-10' } });
    await screen.findByRole('radio', { name: /Standard hotel/ });
    fireEvent.change(screen.getByPlaceholderText('Nome progetto…'), { target: { value: '  Hotel Roma ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Crea progetto' }));
    await screen.findByText('Modello non trovato o non più accessibile.');
    expect(onCreated).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('radio', { name: /Progetto vuoto/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Crea progetto' }));
    const { meta, bundle } = await created(onCreated);
    expect([meta.name, bundle.titleBlock.projectName]).toEqual(['Hotel Roma', 'Hotel Roma']);
  });
});

describe('creating from the template dialogs once per request', () => {
  const twice = (button: HTMLElement) =>
    act(() => {
      fireEvent.click(button);
      fireEvent.click(button);
    });

  it('two clicks on "Crea progetto" in the same moment make one project', async () => {
    const onCreated = vi.fn();
    await renderSignedIn(<NewProjectFromTemplateDialog organizations={[]} onClose={() => {}} onCreated={onCreated} />);
    twice(screen.getByRole('button', { name: 'Crea progetto' }));
    await waitFor(() => expect(onCreated).toHaveBeenCalled());
    expect((await listProjects()).length).toBe(1);
    expect(onCreated).toHaveBeenCalledTimes(1);
  });

  it('two clicks on "Salva modello" in the same moment save one template', async () => {
    const signedIn = await renderSignedIn(<div />);
    const id = await createProject('Villa', { devices: [], connections: [], zones: [{ id: 'z1', name: 'Sala' }] });
    signedIn.view.rerender(<SaveAsTemplateDialog project={{ id, name: 'Villa' }} organizations={[]} onClose={() => {}} />);
    await screen.findByText('1 zona · 0 piani · 0 rack · 0 quadri');
    twice(screen.getByRole('button', { name: 'Salva modello' }));
    await screen.findByText('Modello salvato su questo dispositivo.');
    expect((await listLocalTemplates()).length).toBe(1);
  });
});
