import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { renderSignedIn } from '../../../App/testing/SignedIn';
import { layOutScrollArea } from '../testing/layOutScrollArea';
import type { Organization } from '../organizations/organizationsApi';
import type { Client } from './clientsApi';

const api = vi.hoisted(() => ({
  listClients: vi.fn(),
  archiveClient: vi.fn(),
  reactivateClient: vi.fn(),
  createClientRecord: vi.fn(),
  updateClientRecord: vi.fn(),
}));
const logos = vi.hoisted(() => ({ uploadBrandLogo: vi.fn(), loadBrandLogo: vi.fn(async () => null) }));
vi.mock('./clientsApi', async (original) => ({ ...(await original<object>()), ...api }));
vi.mock('../brand/brandLogos', () => logos);

const { ClientsView } = await import('./ClientsView');

const acme = { id: 'org-1', name: 'Acme', myRole: 'admin' } as Organization;
function client(id: string, name: string, extra: Partial<Client> = {}): Client {
  return { id, organizationId: 'org-1', displayName: name, archivedAt: null, notes: null, logoAssetId: null, createdBy: null, createdAt: null, updatedAt: null, ...extra } as Client;
}

let restoreLayout: () => void = () => {};
beforeEach(() => {
  for (const mock of Object.values(api)) mock.mockReset();
  logos.uploadBrandLogo.mockReset();
  restoreLayout = layOutScrollArea(800) || (() => {});
});
afterEach(() => {
  cleanup();
  restoreLayout();
  vi.restoreAllMocks();
});

async function openBook(clients: Client[], cloudProjects?: Array<{ id: string; name: string; clientId: string | null; updatedAt?: string }>) {
  api.listClients.mockResolvedValue(clients);
  const rendered = await renderSignedIn(
    <main className="dashboard-content">
      <ClientsView myOrganizations={[acme]} cloudProjects={cloudProjects} />
    </main>,
  );
  fireEvent.click(screen.getByRole('button', { name: 'Acme' }));
  await screen.findByRole('heading', { name: 'Clienti — Acme' });
  return rendered;
}

const rowTexts = () => [...document.querySelectorAll('.client-list > li')].map((li) => li.textContent);

describe('the clients section', () => {
  it('lists active clients with their project counts, then the archived ones under their heading without counts', async () => {
    await openBook(
      [client('c1', 'Bianchi'), client('c2', 'Rossi'), client('c3', 'Verdi', { archivedAt: '2026-01-01T00:00:00Z' }), client('c4', 'Azzurri', { archivedAt: '2026-02-01T00:00:00Z' })],
      [
        { id: 'p1', name: 'Teatro', clientId: 'c1' },
        { id: 'p2', name: 'Museo', clientId: 'c1' },
        { id: 'p3', name: 'Villa', clientId: 'c3' },
      ],
    );
    await screen.findByRole('button', { name: 'Bianchi' });
    expect(rowTexts()).toEqual(['Bianchi2 progetti', 'Rossi0 progetti', 'Archiviati', 'Verdi', 'Azzurri']);
  });

  it('without organizations points to the organization section', async () => {
    await renderSignedIn(<ClientsView myOrganizations={[]} />);
    expect(screen.getByText(/^Nessuna organizzazione ancora\. I clienti appartengono/)).toBeTruthy();
  });

  it('archives only after the question, reactivates without one, and reloads the list each time', async () => {
    api.archiveClient.mockResolvedValue(client('c1', 'Bianchi', { archivedAt: '2026-03-27T10:00:00Z' }));
    api.reactivateClient.mockResolvedValue(client('c1', 'Bianchi'));
    await openBook([client('c1', 'Bianchi')]);
    fireEvent.click(await screen.findByRole('button', { name: 'Bianchi' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Archivia' }));
    const question = await screen.findByRole('alertdialog');
    expect(question.textContent).toContain('Archiviare "Bianchi"? Rimarrà visibile sui progetti già assegnati, ma non sarà più selezionabile per i nuovi.');
    await act(async () => fireEvent.click(within(question).getByRole('button', { name: 'Annulla' })));
    expect(api.archiveClient).not.toHaveBeenCalled();

    fireEvent.click(screen.getByRole('button', { name: 'Archivia' }));
    api.listClients.mockResolvedValue([client('c1', 'Bianchi', { archivedAt: '2026-03-27T10:00:00Z' })]);
    await act(async () => fireEvent.click(within(await screen.findByRole('alertdialog')).getByRole('button', { name: 'Conferma' })));
    expect(api.archiveClient).toHaveBeenCalledWith('c1');
    expect(await screen.findByText(/^Archiviato il .*2026/)).toBeTruthy();

    api.listClients.mockResolvedValue([client('c1', 'Bianchi')]);
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Riattiva' })));
    expect(api.reactivateClient).toHaveBeenCalledWith('c1');
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(api.listClients).toHaveBeenCalledTimes(3);
  });

  it('shows that a client has no other data, its notes with their line breaks, and the projects assigned to it', async () => {
    await openBook([client('c1', 'Bianchi', { notes: 'Prima riga\nSeconda riga' })], [{ id: 'p1', name: 'Teatro', clientId: 'c1', updatedAt: '2026-03-27T10:00:00Z' }]);
    fireEvent.click(await screen.findByRole('button', { name: 'Bianchi' }));
    expect(await screen.findByText('Nessun altro dato ancora.')).toBeTruthy();
    expect(screen.getByText((_text, node) => node?.textContent === 'Prima riga\nSeconda riga')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Teatro' })).toBeTruthy();
    expect(screen.getByText(/^Modificato .*2026/)).toBeTruthy();
  });
});

/** The browser's file picker answers with this file. */
function pickerChooses(file: File) {
  vi.spyOn(HTMLInputElement.prototype, 'click').mockImplementation(function (this: HTMLInputElement) {
    Object.defineProperty(this, 'files', { configurable: true, value: [file] });
    this.dispatchEvent(new Event('change'));
  });
}

describe('the client form', () => {
  const png = new File([new Uint8Array([0x89, 0x50])], 'logo.png', { type: 'image/png' });

  it('for a new client uploads the logo under the organization, cannot save a blank name, and saves the name trimmed', async () => {
    logos.uploadBrandLogo.mockResolvedValue('asset-7');
    api.createClientRecord.mockResolvedValue(client('c9', 'Neri'));
    await openBook([]);
    // The heading comes before the list has loaded.
    expect(await screen.findByText('Nessun cliente ancora per questa organizzazione.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '+ Nuovo cliente' }));
    const form = await screen.findByRole('dialog', { name: 'Nuovo cliente' });
    expect(document.activeElement).toBe(within(form).getByRole('textbox', { name: 'Nome cliente *' }));
    pickerChooses(png);
    await act(async () => fireEvent.click(within(form).getByRole('button', { name: 'Carica logo' })));
    expect(logos.uploadBrandLogo).toHaveBeenCalledWith('org:org-1', png);

    fireEvent.change(within(form).getByRole('textbox', { name: 'Nome cliente *' }), { target: { value: '   ' } });
    expect(within(form).getByRole('button', { name: 'Salva' })).toHaveProperty('disabled', true);
    fireEvent.change(within(form).getByRole('textbox', { name: 'Nome cliente *' }), { target: { value: '  Neri  ' } });
    fireEvent.change(within(form).getByRole('textbox', { name: 'Città' }), { target: { value: ' Pisa ' } });
    await act(async () => fireEvent.click(within(form).getByRole('button', { name: 'Salva' })));
    expect(api.createClientRecord).toHaveBeenCalledWith('org-1', expect.objectContaining({ displayName: 'Neri', city: ' Pisa ', vatNumber: '', notes: '', logoAssetId: 'asset-7' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('for an existing client uploads under the client, and keeps the form open with the failure', async () => {
    logos.uploadBrandLogo.mockResolvedValue('asset-8');
    api.updateClientRecord.mockRejectedValue(new Error('Cliente non trovato (o non hai i permessi).'));
    await openBook([client('c1', 'Bianchi', { city: 'Genova' })]);
    fireEvent.click(await screen.findByRole('button', { name: 'Bianchi' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Modifica' }));
    const form = await screen.findByRole('dialog', { name: 'Modifica cliente' });
    expect(within(form).getByRole('textbox', { name: 'Città' })).toHaveProperty('value', 'Genova');
    pickerChooses(png);
    await act(async () => fireEvent.click(within(form).getByRole('button', { name: 'Carica logo' })));
    expect(logos.uploadBrandLogo).toHaveBeenCalledWith('client:c1', png);
    await act(async () => fireEvent.click(within(form).getByRole('button', { name: 'Salva' })));
    expect(api.updateClientRecord).toHaveBeenCalledWith('c1', expect.objectContaining({ displayName: 'Bianchi', logoAssetId: 'asset-8' }));
    expect(within(form).getByRole('alert').textContent).toBe('Cliente non trovato (o non hai i permessi).');
  });
});
