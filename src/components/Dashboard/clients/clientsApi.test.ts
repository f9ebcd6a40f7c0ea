import { afterEach, describe, expect, it, vi } from 'vitest';
import { fakeRest, pageOf, type FakeHandler } from '../../../storage/cloud/testing/fakeRest';
import { CLIENT_SELECT, CLIENT_WRITABLE_COLUMNS, clientFromRow, createClientsApi } from './clientsApi';

const api = (handle: FakeHandler) => {
  const rest = fakeRest(handle);
  return { ...rest, clients: createClientsApi(rest.client) };
};

const row = (i: number, archived: string | null = null) => ({ id: `c${i}`, organization_id: 'org-1', display_name: `Cliente ${i}`, archived_at: archived, city: null });

afterEach(() => vi.useRealTimers());

describe('the clients address book', () => {
  it('lists the whole book in the backend order, page by page', async () => {
    const book = Array.from({ length: 2345 }, (_, i) => row(i, i > 2340 ? '2026-01-01T00:00:00Z' : null));
    const { clients, to } = api((request) => ({ body: pageOf(book, request.params), total: book.length }));
    const list = await clients.listClients('org-1');
    expect(list.map((c) => c.id)).toEqual(book.map((c) => c.id));
    expect(list[2344]).toMatchObject({ organizationId: 'org-1', displayName: 'Cliente 2344', archivedAt: '2026-01-01T00:00:00Z', city: null });
    const first = to('clients')[0].params;
    expect(first.get('select')).toBe(CLIENT_SELECT.replaceAll(' ', ''));
    expect(first.get('organization_id')).toBe('eq.org-1');
    expect(first.get('order')).toBe('archived_at.asc.nullsfirst,display_name.asc,id.asc');
    expect(to('clients')).toHaveLength(3);
  });

  it('writes only the writable fields, the name trimmed, and reads the saved row back', async () => {
    const { clients, to } = api((request) => ({ body: { ...row(1), ...(request.body as object), id: 'c1', organization_id: 'org-1' } }));
    const created = await clients.createClientRecord('org-1', { displayName: '  Rossi Spa ', city: ' Genova ', notes: '', id: 'x', createdBy: 'me' } as never);
    expect(to('clients')[0].body).toEqual({ organization_id: 'org-1', display_name: 'Rossi Spa', city: ' Genova ', notes: '' });
    expect(created).toMatchObject({ id: 'c1', displayName: 'Rossi Spa', city: ' Genova ' });

    await clients.updateClientRecord('c1', { phone: '010', organizationId: 'other', updatedAt: 'now' } as never);
    expect(to('clients')[1]).toMatchObject({ method: 'PATCH', body: { phone: '010' } });
    expect(to('clients')[1].params.get('id')).toBe('eq.c1');
  });

  it('archives with the current time and reactivates with no time', async () => {
    vi.useFakeTimers({ now: new Date('2026-03-27T10:00:00.000Z'), toFake: ['Date'] });
    const { clients, to } = api((request) => ({ body: { ...row(1), ...(request.body as object) } }));
    expect((await clients.archiveClient('c1')).archivedAt).toBe('2026-03-27T10:00:00.000Z');
    expect((await clients.reactivateClient('c1')).archivedAt).toBeNull();
    expect(to('clients').map((r) => r.body)).toEqual([{ archived_at: '2026-03-27T10:00:00.000Z' }, { archived_at: null }]);
  });

  it('reads every selected column into its field', () => {
    const row = Object.fromEntries(CLIENT_SELECT.split(', ').map((column) => [column, `value of ${column}`]));
    const client = clientFromRow(row) as unknown as Record<string, unknown>;
    for (const [field, column] of Object.entries({ ...CLIENT_WRITABLE_COLUMNS, id: 'id', organizationId: 'organization_id', createdBy: 'created_by', createdAt: 'created_at', updatedAt: 'updated_at' })) {
      expect(client[field], field).toBe(`value of ${column}`);
    }
    expect(Object.keys(client)).toHaveLength(CLIENT_SELECT.split(', ').length);
    expect(clientFromRow({ id: 'c', organization_id: 'o', display_name: 7 })).toMatchObject({ displayName: '', city: null });
  });

  it('an update the row rules hide is not found', async () => {
    const { clients } = api(() => ({ body: [] }));
    await expect(clients.archiveClient('c1')).rejects.toMatchObject({ kind: 'not_found', message: 'Cliente non trovato (o non hai i permessi).' });
  });
});
