import { beforeAll, describe, expect, it } from 'vitest';
import type { SupabaseClient } from '@supabase/supabase-js';
import { backend, firstRow, must, readAllPages, serviceClient, writerClient } from './support';

const PROFILE = 'legal_name,vat_number,tax_code,country,address_line1,address_line2,postal_code,city,province_or_region,contact_email,contact_phone,website,pec,logo_asset_id';
const CLIENT_COLUMNS =
  'id,organization_id,display_name,legal_name,logo_asset_id,vat_number,tax_code,address_line1,address_line2,postal_code,city,province_or_region,country,email,phone,website,contact_name,contact_email,contact_phone,notes,archived_at,created_by,created_at,updated_at';

type Writer = Awaited<ReturnType<typeof writerClient>>;

interface Team {
  organizationId: string;
  owner: Writer;
  admin: Writer;
  member: Writer;
  outsider: Writer;
}

async function createOrganization(client: SupabaseClient, name: string): Promise<string> {
  const row = firstRow(must(await client.rpc('create_organization', { p_name: name }), 'create_organization')) as { id: string };
  return row.id;
}

async function addMember(by: SupabaseClient, organizationId: string, email: string, role: 'member' | 'admin') {
  return firstRow(must(await by.rpc('add_existing_org_member_by_email', { p_org_id: organizationId, p_email: email, p_role: role }), 'add member')) as {
    member_user_id: string;
    member_role: string;
  };
}

/** An organization with an owner, an admin and a plain member, and someone outside it. */
async function team(name: string): Promise<Team> {
  const [owner, admin, member, outsider] = await Promise.all(['owner', 'admin', 'member', 'outsider'].map((r) => writerClient(`${name.toLowerCase()}-${r}`)));
  const organizationId = await createOrganization(owner.client, name);
  await addMember(owner.client, organizationId, admin.email, 'admin');
  await addMember(owner.client, organizationId, member.email, 'member');
  return { organizationId, owner, admin, member, outsider };
}

let acme: Team;
beforeAll(async () => {
  acme = await team('Acme');
});

describe('organizations', () => {
  it('creates an organization owned by its creator, listed with the profile and the role', async () => {
    const { client, user } = await writerClient('creator');
    const created = firstRow(must(await client.rpc('create_organization', { p_name: 'Zeta Impianti' }))) as Record<string, unknown>;
    expect(created).toMatchObject({ name: 'Zeta Impianti', created_by: user.id });
    expect(Object.keys(created).sort()).toEqual(['created_at', 'created_by', 'id', 'name']);

    const [organizations, roles] = await Promise.all([
      client.from('organizations').select(`id,name,created_by,created_at,${PROFILE}`).order('name', { ascending: true }),
      client.from('organization_members').select('organization_id,role').eq('user_id', user.id),
    ]);
    expect(must(organizations)).toEqual([expect.objectContaining({ id: created.id, name: 'Zeta Impianti', city: null, logo_asset_id: null })]);
    expect(must(roles)).toEqual([{ organization_id: created.id, role: 'owner' }]);
    const membership = await client.from('organization_members').select('role').eq('organization_id', created.id).eq('user_id', user.id).maybeSingle();
    expect(must(membership)).toEqual({ role: 'owner' });
  });

  it('lets managers rename and edit the profile; anyone else gets no row back and changes nothing', async () => {
    const { organizationId, owner, admin, member, outsider } = acme;
    const renamed = await admin.client.from('organizations').update({ name: 'Acme Srl' }).eq('id', organizationId).select('id,name').maybeSingle();
    expect(must(renamed)).toEqual({ id: organizationId, name: 'Acme Srl' });
    const profile = await owner.client
      .from('organizations')
      .update({ city: 'Torino', pec: 'acme@pec.test' })
      .eq('id', organizationId)
      .select(`id,name,${PROFILE}`)
      .maybeSingle();
    expect(must(profile)).toMatchObject({ name: 'Acme Srl', city: 'Torino', pec: 'acme@pec.test' });

    for (const stranger of [member, outsider]) {
      const refused = await stranger.client.from('organizations').update({ name: 'Presa' }).eq('id', organizationId).select('id,name');
      expect(refused.error).toBeNull();
      expect(refused.data).toEqual([]);
    }
    const after = await owner.client.from('organizations').select('name').eq('id', organizationId).single();
    expect(must(after)).toEqual({ name: 'Acme Srl' });
  });

  it('lists the members in a stable order with their addresses, and adds people by address', async () => {
    const { organizationId, owner, admin, member } = acme;
    const late = await writerClient('late-joiner');
    const added = await addMember(admin.client, organizationId, `  ${late.email.toUpperCase()} `, 'member');
    expect(added).toEqual({ member_user_id: late.user.id, member_role: 'member' });
    // Adding someone who is a member already answers the membership as it is.
    expect(await addMember(owner.client, organizationId, member.email, 'admin')).toEqual({ member_user_id: member.user.id, member_role: 'member' });
    const unknown = await admin.client.rpc('add_existing_org_member_by_email', { p_org_id: organizationId, p_email: 'nobody@contract.test', p_role: 'member' });
    expect(unknown.error?.message).toBe('NOT_FOUND: Nessun account registrato con questa email.');
    const byMember = await member.client.rpc('add_existing_org_member_by_email', { p_org_id: organizationId, p_email: late.email, p_role: 'admin' });
    expect(byMember.error?.message).toMatch(/^FORBIDDEN: /);

    const listed = must(await member.client.rpc('list_organization_members', { p_org_id: organizationId })) as {
      user_id: string;
      email: string;
      role: string;
      created_at: string;
    }[];
    // Times come as PostgreSQL writes them (UTC, trailing zeros dropped), which sort as text.
    const key = (m: (typeof listed)[0]) => [m.created_at, m.user_id];
    const byTimeThenId = (a: (typeof listed)[0], b: (typeof listed)[0]) => (key(a) < key(b) ? -1 : key(a) > key(b) ? 1 : 0);
    const sorted = [...listed].sort(byTimeThenId);
    expect(listed).toEqual(sorted);
    expect(listed.map((m) => [m.email, m.role])).toEqual(
      expect.arrayContaining([
        [owner.email, 'owner'],
        [admin.email, 'admin'],
        [member.email, 'member'],
        [late.email, 'member'],
      ]),
    );
    const outsider = await acme.outsider.client.rpc('list_organization_members', { p_org_id: organizationId });
    expect(outsider.error?.message).toBe('NOT_FOUND: Organizzazione non trovata (o non hai i permessi).');
  });

  it('keeps an owner: admins cannot touch owners and the last owner stays', async () => {
    const { organizationId, owner, admin } = await team('Owners');
    const promote = await admin.client.from('organization_members').update({ role: 'owner' }).eq('organization_id', organizationId).eq('user_id', admin.user.id);
    expect(promote.error?.message).toBe('FORBIDDEN: Solo un proprietario può assegnare o togliere il ruolo di proprietario.');
    const removeOwner = await admin.client.from('organization_members').delete().eq('organization_id', organizationId).eq('user_id', owner.user.id);
    expect(removeOwner.error?.message).toMatch(/^FORBIDDEN: /);
    const leave = await owner.client.from('organization_members').delete().eq('organization_id', organizationId).eq('user_id', owner.user.id);
    expect(leave.error?.message).toBe('CONFLICT: L’organizzazione deve avere sempre almeno un proprietario.');

    must(await owner.client.from('organization_members').update({ role: 'owner' }).eq('organization_id', organizationId).eq('user_id', admin.user.id));
    must(await owner.client.from('organization_members').delete().eq('organization_id', organizationId).eq('user_id', owner.user.id));
    const left = must(await admin.client.rpc('list_organization_members', { p_org_id: organizationId })) as { role: string }[];
    expect(left.filter((m) => m.role === 'owner')).toHaveLength(1);
  });

  it('refuses to delete an organization that has projects, and deletes an empty one with all it holds', async () => {
    const { organizationId, owner, admin } = await team('Deleting');
    const projectId = crypto.randomUUID();
    must(await owner.client.from('projects').insert({ id: projectId, owner_id: owner.user.id, name: 'Tenuto', project_bundle: {}, schema_version: 2, organization_id: organizationId }));
    must(await owner.client.from('clients').insert({ organization_id: organizationId, display_name: 'Cliente' }));

    const byAdmin = await admin.client.from('organizations').delete().eq('id', organizationId).select('id');
    expect(byAdmin.data).toEqual([]);
    const withProjects = await owner.client.from('organizations').delete().eq('id', organizationId);
    expect(withProjects.error?.message).toBe('CONFLICT: L’organizzazione ha ancora dei progetti: spostali o eliminali prima di eliminarla.');

    must(await owner.client.from('projects').delete().eq('id', projectId));
    expect(must(await owner.client.from('organizations').delete().eq('id', organizationId).select('id'))).toEqual([{ id: organizationId }]);
    const service = serviceClient();
    for (const table of ['organization_members', 'clients']) {
      expect(must(await service.from(table).select('organization_id').eq('organization_id', organizationId))).toEqual([]);
    }
  });

  it('ends the shares of someone who leaves, while an owner who left still sees the organization and client of the project', async () => {
    const { organizationId, owner, member } = await team('Leaving');
    const clientId = (must(await owner.client.from('clients').insert({ organization_id: organizationId, display_name: 'Cliente Fedele' }).select('id').single()) as { id: string }).id;
    const ownProject = crypto.randomUUID();
    must(await member.client.from('projects').insert({ id: ownProject, owner_id: member.user.id, name: 'Suo', project_bundle: {}, schema_version: 2, organization_id: organizationId, client_id: clientId }));
    const sharedProject = crypto.randomUUID();
    must(await owner.client.from('projects').insert({ id: sharedProject, owner_id: owner.user.id, name: 'Condiviso', project_bundle: {}, schema_version: 2, organization_id: organizationId }));
    must(await owner.client.from('project_members').upsert({ project_id: sharedProject, user_id: member.user.id, role: 'editor' }));

    must(await owner.client.from('organization_members').delete().eq('organization_id', organizationId).eq('user_id', member.user.id));

    expect(must(await owner.client.rpc('list_project_members', { p_project_id: sharedProject }))).toEqual([]);
    expect(must(await member.client.from('projects').select('id').eq('id', sharedProject))).toEqual([]);
    expect(must(await member.client.from('projects').select('id').eq('id', ownProject))).toEqual([{ id: ownProject }]);
    expect(must(await member.client.from('organizations').select('id,name'))).toEqual([{ id: organizationId, name: 'Leaving' }]);
    expect(must(await member.client.from('clients').select('id,display_name,archived_at'))).toEqual([{ id: clientId, display_name: 'Cliente Fedele', archived_at: null }]);
  });
});

describe('clients', () => {
  it('are created by managers, trimmed and stamped by the server, and edited only by managers', async () => {
    const { organizationId, admin, member } = acme;
    const created = must(
      await admin.client
        .from('clients')
        .insert({ organization_id: organizationId, display_name: '  Rossi Spa  ', city: 'Genova', notes: 'Due\nrighe' })
        .select(CLIENT_COLUMNS)
        .single(),
    ) as Record<string, string | null>;
    expect(created).toMatchObject({ display_name: 'Rossi Spa', city: 'Genova', created_by: admin.user.id, archived_at: null });
    expect(Object.keys(created)).toEqual(CLIENT_COLUMNS.split(','));

    const refused = await member.client.from('clients').update({ city: 'Pisa' }).eq('id', created.id).select(CLIENT_COLUMNS);
    expect(refused).toMatchObject({ error: null, data: [] });
    const archivedAt = new Date().toISOString();
    const archived = must(await admin.client.from('clients').update({ archived_at: archivedAt }).eq('id', created.id).select('archived_at,updated_at,created_at,city').maybeSingle()) as Record<string, string>;
    expect(new Date(archived.archived_at).toISOString()).toBe(archivedAt);
    expect(archived.city).toBe('Genova');
    expect(archived.updated_at > archived.created_at).toBe(true);
    const reactivated = must(await admin.client.from('clients').update({ archived_at: null }).eq('id', created.id).select('archived_at').maybeSingle());
    expect(reactivated).toEqual({ archived_at: null });
  });

  it('are listed active by name, then archived by archiving time, page by page past the row cap', async () => {
    const { organizationId, owner } = await team('Rubrica');
    const names = Array.from({ length: backend.rowCap + 10 }, (_, i) => `Cliente ${String(i).padStart(3, '0')}`);
    must(await owner.client.from('clients').insert(names.map((display_name) => ({ organization_id: organizationId, display_name }))));
    for (const [name, at] of [['Cliente 007', '2026-01-02T00:00:00Z'], ['Cliente 003', '2026-01-01T00:00:00Z']]) {
      must(await owner.client.from('clients').update({ archived_at: at }).eq('organization_id', organizationId).eq('display_name', name));
    }
    const read = (from: number, to: number) =>
      owner.client
        .from('clients')
        .select('display_name,archived_at')
        .eq('organization_id', organizationId)
        .order('archived_at', { ascending: true, nullsFirst: true })
        .order('display_name', { ascending: true })
        .range(from, to);
    expect(must(await read(0, 10_000))).toHaveLength(backend.rowCap);
    const all = await readAllPages<{ display_name: string }>(read);
    const active = names.filter((n) => n !== 'Cliente 003' && n !== 'Cliente 007');
    expect(all.map((c) => c.display_name)).toEqual([...active, 'Cliente 003', 'Cliente 007']);
  });
});

describe('standards and templates', () => {
  it('are read by members and written by managers; deleting the default template clears it', async () => {
    const { organizationId, admin, member } = acme;
    const template = { name: 'Base', zones: ['A', 'B'] };
    const summary = must(
      await admin.client
        .from('organization_project_templates')
        .insert({ organization_id: organizationId, name: 'Base', description: null, template })
        .select('id,organization_id,name,description,size_bytes,created_by,created_at,updated_at')
        .single(),
    ) as { id: string; size_bytes: number; created_by: string };
    expect(summary.created_by).toBe(admin.user.id);
    // The stored JSON text, as the server writes it, in bytes.
    expect(summary.size_bytes).toBe(Buffer.byteLength('{"name": "Base", "zones": ["A", "B"]}'));

    const saved = await admin.client
      .from('organization_standards')
      .upsert({ organization_id: organizationId, defaults: { cableNumberingMode: 'zone' }, default_template_id: summary.id }, { onConflict: 'organization_id' })
      .select('organization_id')
      .maybeSingle();
    expect(must(saved)).toEqual({ organization_id: organizationId });
    const byMember = await member.client
      .from('organization_standards')
      .upsert({ organization_id: organizationId, defaults: {}, default_template_id: null }, { onConflict: 'organization_id' })
      .select('organization_id')
      .maybeSingle();
    expect(byMember.data).toBeNull();
    expect(byMember.error?.code).toBe('42501');

    const read = () =>
      member.client.from('organization_standards').select('organization_id,defaults,default_template_id,updated_at').eq('organization_id', organizationId).maybeSingle();
    expect(must(await read())).toMatchObject({ defaults: { cableNumberingMode: 'zone' }, default_template_id: summary.id });
    expect(must(await member.client.from('organization_project_templates').select('id,template').eq('id', summary.id).maybeSingle())).toEqual({ id: summary.id, template });

    const refused = await member.client.from('organization_project_templates').delete().eq('id', summary.id).select('id');
    expect(refused).toMatchObject({ error: null, data: [] });
    expect(must(await admin.client.from('organization_project_templates').delete().eq('id', summary.id).select('id'))).toEqual([{ id: summary.id }]);
    expect(must(await read())).toMatchObject({ defaults: { cableNumberingMode: 'zone' }, default_template_id: null });
  });

  it('refuse a template over the cloud bundle limit, measured on the JSON text as the client writes it', async () => {
    const { organizationId, owner } = acme;
    const limit = 52_428_800;
    const templateOf = (length: number) => {
      const shell = JSON.stringify({ name: 'Grande', pad: '' });
      return { name: 'Grande', pad: 'x'.repeat(length - shell.length) };
    };
    for (const [length, accepted] of [[limit, true], [limit + 1, false]] as const) {
      const template = templateOf(length);
      expect(JSON.stringify(template)).toHaveLength(length);
      const answer = await owner.client.from('organization_project_templates').insert({ organization_id: organizationId, name: `Grande ${length}`, template }).select('id');
      if (accepted) expect(answer.error).toBeNull();
      else expect(answer.error?.message).toBe('TOO_LARGE: Il modello supera il limite di 50 MB del cloud.');
    }
  }, 120_000);
});
