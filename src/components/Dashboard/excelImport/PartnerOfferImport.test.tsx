import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { renderSignedIn } from '../../../App/testing/SignedIn';
import { getProjectMeta, loadProjectBundle } from '../../../storage';
import { freshStorageEnvironment } from '../../../storage/testing/storageTestEnv';
import { PartnerOfferImport, type PartnerOfferServices } from './PartnerOfferImport';
import { xlsxFile } from './testing/workbooks';

beforeEach(() => {
  freshStorageEnvironment();
});
afterEach(cleanup);

const offer = {
  'Dettaglio aree': [['CODE'], ['intestazione'], ['', 'Deck 3', 'R301', '', '', '', '', 'Cabina', ''], ['SPK-10', '', '', '', '', '', 'S1', 'Diffusore', ''], ['NEW-1', '', '', '', '', '', '', 'Altro', '']],
  listino: [['CODICE'], ['NEW-1', 'Amplificatore', '', '', '', 'Audio', '', '', '', '20 x 10']],
};

function services(overrides: Partial<PartnerOfferServices> = {}): PartnerOfferServices {
  return {
    listOrganizationCatalog: vi.fn(async () => [{ entry_kind: 'custom_device', entry_id: 'org-spk', partNumber: 'spk-10', name: 'Diffusore di bordo' }]),
    saveToOrganization: vi.fn(async () => {}),
    localProjectName: async (id) => (await getProjectMeta(id))?.name ?? null,
    library: {
      recordImportedTypes: vi.fn(async (types) => types.length),
      syncLibrary: vi.fn(async () => {}),
      carryOverLibrary: vi.fn(async () => ({ presentTypeIds: [] })),
    },
    ...overrides,
  };
}

async function runImport(given: PartnerOfferServices) {
  const onOpenProject = vi.fn();
  const reloadLists = vi.fn(async () => {});
  await renderSignedIn(<PartnerOfferImport organization={{ id: 'o1', name: 'Studio Brelvon' }} canManage userId="u1" services={given} reloadLists={reloadLists} onOpenProject={onOpenProject} />);
  fireEvent.click(screen.getByRole('button', { name: 'Importa da Excel' }));
  fireEvent.drop(screen.getByRole('button', { name: /Trascina qui/ }), { dataTransfer: { files: [await xlsxFile(offer, 'Offerta Nave.xlsx')], types: ['Files'] } });
  await screen.findByText('1 zona, 2 dispositivi (1 già in libreria), 1 nuovo codice prodotto da creare.');
  fireEvent.click(screen.getByRole('button', { name: 'Crea progetto' }));
  return { onOpenProject, reloadLists };
}

describe('the partner offer import', () => {
  it.each<[string, boolean, boolean]>([
    ['Studio Brelvon', true, true],
    ['Studio Brelvon', false, false],
    ['Brelvonia', true, false],
  ])('for %j, managed %s, is offered: %s', async (name, canManage, offered) => {
    await renderSignedIn(<PartnerOfferImport organization={{ id: 'o1', name }} canManage={canManage} userId="u1" services={services()} reloadLists={async () => {}} onOpenProject={() => {}} />);
    expect(screen.queryByText('Importa offerta Brelvon') !== null).toBe(offered);
  });

  it('matches through the organization\'s codes, brings the user\'s types along, creates the rest there and saves the project in the organization', async () => {
    const given = services();
    const { onOpenProject, reloadLists } = await runImport(given);
    await waitFor(() => expect(onOpenProject).toHaveBeenCalled());
    const localId = onOpenProject.mock.calls[0][0];
    expect(given.library.carryOverLibrary).toHaveBeenCalledWith({ typeIds: ['org-spk', 'imp-xls-new-1'], sourceScope: 'acct:u1', destScope: 'org:o1' });
    expect(given.library.recordImportedTypes).toHaveBeenCalledWith([expect.objectContaining({ id: 'imp-xls-new-1', name: 'Amplificatore', width: 20, height: 10, category: 'av' })], 'org:o1');
    expect(given.saveToOrganization).toHaveBeenCalledWith({ localId, organizationId: 'o1', name: 'Offerta Nave' });
    expect(reloadLists).toHaveBeenCalled();
    const bundle = (await loadProjectBundle(localId)) as Record<string, any>;
    expect(bundle.devices.map((d: { typeId: string; label: string }) => [d.typeId, d.label])).toEqual([['org-spk', 'Diffusore di bordo'], ['imp-xls-new-1', 'Amplificatore']]);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('keeps the local project after a failed cloud save and says where it is', async () => {
    const { onOpenProject } = await runImport(services({ saveToOrganization: vi.fn().mockRejectedValue(new Error('Impossibile contattare il server.')) }));
    await screen.findByText(
      'Progetto importato in locale ma non salvato in "Studio Brelvon": Impossibile contattare il server. Lo trovi nell\'elenco Progetti (locali) del menu laterale: usa "Salva nel cloud" per riprovare.',
    );
    expect(onOpenProject).not.toHaveBeenCalled();
  });

  it('types the carry-over already put in the organization are not created again', async () => {
    const given = services();
    given.library.carryOverLibrary = vi.fn(async () => ({ presentTypeIds: ['org-spk', 'imp-xls-new-1'] }));
    const { onOpenProject } = await runImport(given);
    await waitFor(() => expect(onOpenProject).toHaveBeenCalled());
    expect(given.library.recordImportedTypes).not.toHaveBeenCalled();
  });
});
