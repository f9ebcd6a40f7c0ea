import { describe, expect, it } from 'vitest';
import { CloudError } from '../../../storage/cloud/cloudError';
import { FAKE_USER_ID, fakeRest, pageOf, type FakeHandler } from '../../../storage/cloud/testing/fakeRest';
import { createOrganizationsApi } from './organizationsApi';

const api = (handle: FakeHandler, options?: { signedIn?: boolean }) => {
  const rest = fakeRest(handle, options);
  return { ...rest, api: createOrganizationsApi(rest.client) };
};

const orgRow = (i: number) => ({ id: `org-${String(i).padStart(4, '0')}`, name: `Org ${String(i).padStart(4, '0')}`, created_by: 'u', created_at: '2026-01-01T00:00:00Z', city: null, logo_asset_id: null });

describe('listMyOrganizations', () => {
  it('reads every page even when the gateway caps pages below the page size, and takes the role from the membership rows', async () => {
    const organizations = Array.from({ length: 1203 }, (_, i) => orgRow(i));
    const memberships = [
      { organization_id: 'org-0000', role: 'owner' },
      { organization_id: 'org-1202', role: 'member' },
    ];
    const { api: orgs, to } = api((request) => {
      if (request.path === 'organizations') return { body: pageOf(organizations, request.params, 500), total: organizations.length };
      if (request.path === 'organization_members') return { body: pageOf(memberships, request.params), total: memberships.length };
      return undefined;
    });
    const list = await orgs.listMyOrganizations();
    expect(list).toHaveLength(1203);
    expect(new Set(list.map((o) => o.id)).size).toBe(1203);
    expect([list[0].myRole, list[1].myRole, list[1202].myRole]).toEqual(['owner', undefined, 'member']);
    expect('myRole' in list[1]).toBe(false);

    const first = to('organizations')[0].params;
    expect(first.get('select')).toBe(
      'id,name,created_by,created_at,legal_name,vat_number,tax_code,country,address_line1,address_line2,postal_code,city,province_or_region,contact_email,contact_phone,website,pec,logo_asset_id',
    );
    expect(first.get('order')).toBe('name.asc,id.asc');
    expect(to('organizations').map((r) => r.params.get('offset'))).toEqual(['0', '500', '1000']);
    expect(to('organization_members')[0].params.get('user_id')).toBe(`eq.${FAKE_USER_ID}`);
  });

  it('fails as a sign-in failure when nobody is signed in', async () => {
    const { api: orgs } = api(() => ({ body: [] }), { signedIn: false });
    await expect(orgs.listMyOrganizations()).rejects.toMatchObject({ kind: 'auth' });
    await expect(orgs.isOrganizationMember('org-1')).rejects.toMatchObject({ kind: 'auth', message: 'Accedi nuovamente per usare il cloud.' });
  });
});

describe('procedure answers', () => {
  const member = { member_user_id: 'user-7', member_role: 'admin' };
  it.each([
    ['one row', member],
    ['a list whose first row counts', [member, { member_user_id: 'other', member_role: 'member' }]],
  ])('adding a member by address reads %s', async (_name, answer) => {
    const { api: orgs, to } = api(() => ({ body: answer }));
    expect(await orgs.addOrganizationMemberByEmail('org-1', '  ada@b.it ', 'admin')).toEqual({ userId: 'user-7', role: 'admin' });
    expect(to('rpc/add_existing_org_member_by_email')[0].body).toEqual({ p_org_id: 'org-1', p_email: 'ada@b.it', p_role: 'admin' });
  });

  it.each([
    ['no removed_members', {}, []],
    ['removed_members that is not a list', { removed_members: 'u1' }, []],
    ['null', null, []],
    ['a list', { removed_members: ['u1', 'u2'] }, ['u1', 'u2']],
    ['a list answer', [{ removed_members: ['u3'] }], ['u3']],
  ])('a move answered with %s removes %j', async (_name, answer, removed) => {
    const { api: orgs, to } = api(() => ({ body: answer }));
    expect(await orgs.moveProjectAtomic('p1', null)).toEqual({ removedMemberIds: removed });
    expect(to('rpc/move_project_atomic')[0].body).toEqual({ p_project_id: 'p1', p_organization_id: null, p_client_id: null });
  });

  it('reads a member list whole when the procedure ignores the requested range', async () => {
    const everyone = Array.from({ length: 1000 }, (_, i) => ({ user_id: `u${i}`, email: `u${i}@b.it`, role: 'member', created_at: '2026-01-01' }));
    const { api: orgs, to } = api(() => ({ body: everyone }));
    const members = await orgs.listOrganizationMembers('org-1');
    expect(members).toHaveLength(1000);
    expect(members[3]).toEqual({ userId: 'u3', email: 'u3@b.it', role: 'member', createdAt: '2026-01-01' });
    expect(to('rpc/list_organization_members').length).toBeLessThanOrEqual(2);
  });

  it('pages a member list when the procedure honours the range', async () => {
    const everyone = Array.from({ length: 2100 }, (_, i) => ({ user_id: `u${i}`, email: `u${i}@b.it`, role: 'editor', created_at: '2026-01-01' }));
    const { api: orgs } = api((request) => ({ body: pageOf(everyone, request.params) }));
    expect((await orgs.listProjectMembers('p1')).map((m) => m.userId)).toEqual(everyone.map((m) => m.user_id));
  });
});

describe('writes', () => {
  it.each<[string, (orgs: ReturnType<typeof createOrganizationsApi>) => Promise<unknown>, string, string]>([
    ['deleting an organization', (o) => o.deleteOrganization('org-1'), 'DELETE', 'organizations'],
    ['changing a member role', (o) => o.setOrganizationMemberRole('org-1', 'u1', 'admin'), 'PATCH', 'organization_members'],
    ['removing a member', (o) => o.removeOrganizationMember('org-1', 'u1'), 'DELETE', 'organization_members'],
    ['adding a project member', (o) => o.addProjectMember('p1', 'u1', 'viewer'), 'POST', 'project_members'],
    ['changing a project member role', (o) => o.setProjectMemberRole('p1', 'u1', 'editor'), 'PATCH', 'project_members'],
    ['removing a project member', (o) => o.removeProjectMember('p1', 'u1'), 'DELETE', 'project_members'],
  ])('%s that changes no row fails as a permission error, and passes with its row back', async (_name, run, method, path) => {
    let rows: unknown[] = [];
    const { api: orgs, to } = api((request) => (request.method === method && request.path === path ? { body: rows } : undefined));
    const refused = await run(orgs).catch((error: unknown) => error);
    expect(refused).toBeInstanceOf(CloudError);
    expect(refused).toMatchObject({ kind: 'rls', message: 'Non hai i permessi per questa operazione.' });
    expect(to(path)[0].headers.get('prefer')).toContain('return=representation');

    rows = [{ id: 'x', user_id: 'u1' }];
    await expect(run(orgs)).resolves.toBeUndefined();
  });

  it('a profile update writes only profile fields and never the name', async () => {
    const { api: orgs, to } = api(() => ({ body: { id: 'org-1', name: 'Acme', city: 'Torino' } }));
    const updated = await orgs.updateOrganizationProfile('org-1', { name: 'Nuovo nome', city: 'Torino', id: 'other', createdBy: 'me' });
    expect(to('organizations')[0].body).toEqual({ city: 'Torino' });
    expect(updated).toMatchObject({ id: 'org-1', name: 'Acme', city: 'Torino', pec: null });
  });

  it.each([
    ['a rename', (o: ReturnType<typeof createOrganizationsApi>) => o.renameOrganization('org-1', 'Nuovo')],
    ['a profile update', (o: ReturnType<typeof createOrganizationsApi>) => o.updateOrganizationProfile('org-1', { city: 'Pisa' })],
  ])('%s that gets no row back is not found', async (_name, run) => {
    const { api: orgs } = api(() => ({ body: [] }));
    await expect(run(orgs)).rejects.toMatchObject({ kind: 'not_found', message: 'Organizzazione non trovata (o non hai i permessi).' });
  });

  it('a backend refusal keeps its prefix kind and text', async () => {
    const { api: orgs } = api(() => ({ status: 400, body: { code: 'P0001', message: 'CONFLICT: L’organizzazione deve avere sempre almeno un proprietario.' } }));
    await expect(orgs.removeOrganizationMember('org-1', 'u1')).rejects.toMatchObject({ kind: 'conflict', message: 'L’organizzazione deve avere sempre almeno un proprietario.' });
  });
});
