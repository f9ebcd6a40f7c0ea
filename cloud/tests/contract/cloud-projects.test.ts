import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { RealtimeChannel, SupabaseClient } from '@supabase/supabase-js';
import { seededRandom } from '../../../src/utils/seededRandom';
import { backend, firstRow, must, newClient, serviceClient, writerClient } from './support';

// Cloud projects through the pinned client: the rows, the revision procedures, moves, change
// events and presence, as the front end calls them.

type Writer = Awaited<ReturnType<typeof writerClient>>;
type Bundle = Record<string, unknown>;

interface Team {
  organizationId: string;
  clientId: string;
  admin: Writer;
  owner: Writer;
  member: Writer;
  editor: Writer;
  viewer: Writer;
  technician: Writer;
  outsider: Writer;
}

const INSTALLATION = crypto.randomUUID();
const LIMIT = 52_428_800;
const channels: SupabaseClient[] = [];

afterAll(async () => {
  await Promise.all(channels.map((c) => c.removeAllChannels()));
});

async function team(name: string): Promise<Team> {
  const labels = ['admin', 'owner', 'member', 'editor', 'viewer', 'technician', 'outsider'] as const;
  const people = await Promise.all(labels.map((l) => writerClient(`${name}-${l}`)));
  const [admin, owner, member, editor, viewer, technician, outsider] = people;
  const organizationId = (firstRow(must(await admin.client.rpc('create_organization', { p_name: name }))) as { id: string }).id;
  for (const person of [owner, member, editor, viewer, technician]) {
    must(await admin.client.rpc('add_existing_org_member_by_email', { p_org_id: organizationId, p_email: person.email, p_role: 'member' }));
  }
  const clientId = (must(await admin.client.from('clients').insert({ organization_id: organizationId, display_name: `${name} cliente` }).select('id').single()) as { id: string }).id;
  return { organizationId, clientId, admin, owner, member, editor, viewer, technician, outsider };
}

/** A project of the team's owner, shared with its editor, viewer and technician. */
async function sharedProject(t: Team, bundle: Bundle = { devices: [] }): Promise<string> {
  const id = crypto.randomUUID();
  const created = await t.owner.client
    .from('projects')
    .insert({ id, owner_id: t.owner.user.id, name: 'Impianto', project_bundle: bundle, schema_version: 2, organization_id: t.organizationId, client_id: t.clientId, last_saved_at: new Date().toISOString() })
    .select('id,cloud_revision,updated_at')
    .single();
  expect(must(created)).toMatchObject({ id, cloud_revision: 1 });
  for (const [person, role] of [[t.editor, 'editor'], [t.viewer, 'viewer'], [t.technician, 'technician']] as const) {
    must(await t.owner.client.from('project_members').upsert({ project_id: id, user_id: person.user.id, role }, { onConflict: 'project_id,user_id' }));
  }
  return id;
}

interface SaveOptions {
  operations?: unknown[] | null;
  schemaVersion?: number;
  name?: string;
}

function save(client: SupabaseClient, projectId: string, expectedRevision: number, bundle: Bundle, options: SaveOptions = {}) {
  const operations = options.operations ?? null;
  return client.rpc('save_project_revision', {
    p_project_id: projectId,
    p_expected_revision: expectedRevision,
    p_project_bundle: bundle,
    p_schema_version: options.schemaVersion ?? 2,
    p_project_name: options.name ?? 'Impianto',
    p_client_id: INSTALLATION,
    p_client_type: 'web',
    p_change_source: 'manual_save',
    p_change_summary: { categories: ['devices'] },
    p_patch_schema_version: operations ? 1 : null,
    p_patch_operations: operations,
  });
}

interface MergeContext {
  current_revision: number;
  schema_version: number;
  bundle: Bundle;
  change_sets: { revision: number; patchSchemaVersion: number; operations: unknown[] }[];
  history_incomplete: boolean;
}

async function mergeContext(client: SupabaseClient, projectId: string, base: number): Promise<MergeContext> {
  return must(await client.rpc('get_project_merge_context', { p_project_id: projectId, p_base_revision: base })) as MergeContext;
}

/** A bundle whose JSON text, as the client writes it, has exactly `length` characters, `twoByte` of them two bytes long in UTF-8. */
function bundleOf(length: number, twoByte = 0): Bundle {
  const shell = JSON.stringify({ devices: [], pad: '' });
  return { devices: [], pad: 'è'.repeat(twoByte) + 'x'.repeat(length - shell.length - twoByte) };
}

let acme: Team;
beforeAll(async () => {
  acme = await team('cloud-acme');
});

describe('project rows', () => {
  it('are created at revision 1 and read back as the client reads them, the lifecycle record taken from the bundle', async () => {
    const lifecycle = { state: 'engineering', since: null, by: null, note: null };
    const id = await sharedProject(acme, { devices: [{ id: 'd1' }], lifecycle });
    const { owner, viewer } = acme;
    const listed = must(await viewer.client.from('projects').select('id,name,owner_id,organization_id,client_id,cloud_revision,schema_version,created_at,updated_at,last_saved_at').order('updated_at', { ascending: false })) as { id: string }[];
    expect(listed.map((p) => p.id)).toContain(id);
    const loaded = await viewer.client
      .from('projects')
      .select('id,owner_id,organization_id,client_id,name,project_bundle,lifecycle,cloud_revision,updated_at,schema_version')
      .eq('id', id)
      .maybeSingle();
    expect(must(loaded)).toMatchObject({ owner_id: owner.user.id, client_id: acme.clientId, lifecycle, cloud_revision: 1, schema_version: 2 });
    expect(must(await viewer.client.from('project_members').select('project_id,role').eq('user_id', viewer.user.id))).toContainEqual({ project_id: id, role: 'viewer' });
    const context = await mergeContext(owner.client, id, 0);
    expect(context.change_sets).toEqual([{ revision: 1, patchSchemaVersion: 1, operations: [{ op: 'project_initialization' }] }]);
  });

  it('are renamed and given a client by editors; a viewer gets no row back and changes nothing', async () => {
    const id = await sharedProject(acme);
    const other = (must(await acme.admin.client.from('clients').insert({ organization_id: acme.organizationId, display_name: 'Altro cliente' }).select('id').single()) as { id: string }).id;
    expect(must(await acme.editor.client.from('projects').update({ name: 'Rinominato' }).eq('id', id).select('id,name').maybeSingle())).toEqual({ id, name: 'Rinominato' });
    expect(must(await acme.editor.client.from('projects').update({ client_id: other }).eq('id', id).select('id,client_id').maybeSingle())).toEqual({ id, client_id: other });
    const refused = await acme.viewer.client.from('projects').update({ name: 'Vietato' }).eq('id', id).select('id,name');
    expect(refused).toMatchObject({ error: null, data: [] });
    expect(must(await acme.owner.client.from('projects').select('name,client_id,cloud_revision').eq('id', id).single())).toEqual({ name: 'Rinominato', client_id: other, cloud_revision: 1 });
  });
});

describe('saving revisions', () => {
  it('measures the bundle limit on the JSON text as the client sends it, creating and saving', async () => {
    // Characters, not bytes: at the limit with more bytes than characters, still accepted.
    for (const [length, twoByte, accepted] of [[LIMIT, 0, true], [LIMIT + 1, 0, false], [LIMIT, 500_000, true]] as const) {
      const bundle = bundleOf(length, twoByte);
      expect(JSON.stringify(bundle)).toHaveLength(length);
      const id = crypto.randomUUID();
      const created = await acme.owner.client.from('projects').insert({ id, owner_id: acme.owner.user.id, name: 'Grande', project_bundle: bundle, schema_version: 2 }).select('id');
      const saved = await save(acme.owner.client, await sharedProject(acme), 1, bundle);
      if (accepted) {
        expect(created.error).toBeNull();
        expect(must(saved)).toMatchObject({ status: 'ok', new_revision: 2 });
      } else {
        for (const answer of [created, saved]) expect(answer.error?.message).toBe('TOO_LARGE: Il progetto supera il limite di 50 MB del salvataggio cloud.');
      }
    }
  }, 300_000);

  it('keeps revisions in order: a stale save answers the conflict row, and each revision keeps what it changed', async () => {
    const id = await sharedProject(acme);
    const { editor, viewer, owner } = acme;
    const upsert = { op: 'upsert', entityType: 'device', entityId: 'd1', value: { id: 'd1', label: 'TV' } };
    const first = must(await save(editor.client, id, 1, { devices: [{ id: 'd1', label: 'TV' }] }, { operations: [upsert] })) as Record<string, unknown>;
    expect(first).toMatchObject({ status: 'ok', new_revision: 2 });
    expect(typeof first.event_id).toBe('string');

    const stale = must(await save(owner.client, id, 1, { devices: [] }, { name: 'Perdente' })) as Record<string, unknown>;
    const row = must(await owner.client.from('projects').select('updated_at,name').eq('id', id).single()) as { updated_at: string; name: string };
    expect(stale).toEqual({ status: 'conflict', current_revision: 2, current_updated_at: row.updated_at, current_name: 'Impianto' });

    // Without operations: the same bundle changed nothing, another one replaced the project.
    expect(must(await save(editor.client, id, 2, { devices: [{ id: 'd1', label: 'TV' }] }))).toMatchObject({ new_revision: 3 });
    expect(must(await save(editor.client, id, 3, { devices: [] }, { name: 'Nuovo nome' }))).toMatchObject({ new_revision: 4 });
    const context = await mergeContext(viewer.client, id, 1);
    expect(context).toEqual({
      current_revision: 4,
      schema_version: 2,
      bundle: { devices: [] },
      history_incomplete: false,
      change_sets: [
        { revision: 2, patchSchemaVersion: 1, operations: [upsert] },
        { revision: 3, patchSchemaVersion: 1, operations: [] },
        { revision: 4, patchSchemaVersion: 1, operations: [{ op: 'project_replace' }] },
      ],
    });

    const events = must(await viewer.client.from('project_change_events').select('event_type,project_revision,previous_revision,client_id,client_type,change_source,change_summary,actor_id').eq('project_id', id).order('created_at', { ascending: false }).order('id', { ascending: false }).limit(50)) as Record<string, unknown>[];
    expect(events.map((e) => e.project_revision)).toEqual([4, 3, 2]);
    expect(events[2]).toEqual({ event_type: 'project_saved', project_revision: 2, previous_revision: 1, client_id: INSTALLATION, client_type: 'web', change_source: 'manual_save', change_summary: { categories: ['devices'] }, actor_id: editor.user.id });
    // The installation id never becomes the project's customer, and the lifecycle stays the server's.
    expect(must(await viewer.client.from('projects').select('client_id,lifecycle,name').eq('id', id).single())).toEqual({ client_id: acme.clientId, lifecycle: null, name: 'Nuovo nome' });

    const schema3 = await save(editor.client, id, 4, { devices: [] }, { schemaVersion: 3 });
    expect(schema3.error?.message).toMatch(/^UNSUPPORTED_SCHEMA: /);
    expect((await save(viewer.client, id, 4, { devices: [] })).error?.message).toMatch(/^FORBIDDEN: /);
  });
});

describe('revision snapshots', () => {
  it('are registered once, numbered around collisions, logged under the client event id and read back', async () => {
    const id = await sharedProject(acme);
    const { editor, viewer } = acme;
    const revision = (revisionId: string, number: number, name: string) => ({
      id: revisionId, number, kind: 'named', name, note: '', createdAt: '2026-05-01T10:00:00.000Z', createdBy: { kind: 'user', id: editor.user.id, name: 'Eddy' },
      lifecycleState: 'engineering', schemaVersion: 1, stats: { devices: 1, connections: 0, issues: 0 }, contentHash: '0badcafe', auditEventId: `evt-${revisionId}`,
    });
    const snapshot = { devices: [{ id: 'd1' }] };
    const register = (rev: ReturnType<typeof revision>) =>
      editor.client.rpc('create_revision_snapshot', { p_project_id: id, p_revision: rev, p_snapshot: snapshot, p_event_id: rev.auditEventId });
    expect(must(await register(revision('rev-a', 1, 'Gara')))).toMatchObject({ display_number: 1 });
    expect(must(await register(revision('rev-a', 1, 'Gara')))).toMatchObject({ display_number: 1 });
    // Another device numbered its revision 1 too: it gets the next free number.
    expect(must(await register(revision('rev-b', 1, 'Esecutivo')))).toMatchObject({ display_number: 2 });

    const rows = must(await viewer.client.from('project_revision_snapshots').select('revision_id,display_number,kind,name,created_by,creator_name,content_hash,size_bytes').eq('project_id', id).order('created_at', { ascending: true })) as Record<string, unknown>[];
    expect(rows).toEqual([
      { revision_id: 'rev-a', display_number: 1, kind: 'named', name: 'Gara', created_by: editor.user.id, creator_name: editor.email, content_hash: '0badcafe', size_bytes: JSON.stringify(snapshot).length },
      { revision_id: 'rev-b', display_number: 2, kind: 'named', name: 'Esecutivo', created_by: editor.user.id, creator_name: editor.email, content_hash: '0badcafe', size_bytes: JSON.stringify(snapshot).length },
    ]);
    const audit = must(await viewer.client.from('project_audit_events').select('event_id,event_type,domain,summary,actor_id,event_count').eq('project_id', id).order('seq', { ascending: false }).limit(200));
    expect(audit).toEqual([
      { event_id: 'evt-rev-b', event_type: 'revision_created', domain: 'revision', summary: 'Revisione creata: R2 — Esecutivo', actor_id: editor.user.id, event_count: 1 },
      { event_id: 'evt-rev-a', event_type: 'revision_created', domain: 'revision', summary: 'Revisione creata: R1 — Gara', actor_id: editor.user.id, event_count: 1 },
    ]);
    expect(must(await viewer.client.rpc('get_revision_snapshot', { p_project_id: id, p_revision_id: 'rev-b' }))).toEqual({ schema_version: 1, snapshot });
    expect(must(await viewer.client.rpc('get_revision_snapshot', { p_project_id: id, p_revision_id: 'rev-none' }))).toBeNull();
    // A safety copy before a restore needs the right to restore.
    const preRestore = { ...revision('rev-c', 3, ''), kind: 'pre_restore' };
    expect((await editor.client.rpc('create_revision_snapshot', { p_project_id: id, p_revision: preRestore, p_snapshot: snapshot, p_event_id: null })).error?.message).toMatch(/^FORBIDDEN: /);
  });
});

describe('checkpoints and restores', () => {
  it('refuse a stale copy; a restore keeps a safety copy, makes a new revision and announces it', async () => {
    const id = await sharedProject(acme, { devices: [{ id: 'old' }] });
    const { editor, owner, viewer } = acme;
    const checkpoint = (expected: number) =>
      editor.client.rpc('create_project_checkpoint', { p_project_id: id, p_expected_revision: expected, p_name: ' Prima consegna ', p_description: null, p_client_id: INSTALLATION, p_client_type: 'desktop' });
    expect((await checkpoint(7)).error?.message).toMatch(/^CONFLICT: /);
    const made = firstRow(must(await checkpoint(1))) as { version_id: string; event_id: string; source_revision: number; created_at: string };
    expect(made.source_revision).toBe(1);
    must(await save(editor.client, id, 1, { devices: [{ id: 'new' }] }));

    const restore = (expected: number) =>
      editor.client.rpc('restore_project_version', { p_project_id: id, p_version_id: made.version_id, p_expected_revision: expected, p_client_id: INSTALLATION, p_client_type: 'desktop', p_client_schema_version: 2 });
    expect(must(await restore(1))).toMatchObject({ status: 'conflict', current_revision: 2 });
    const restored = must(await restore(2)) as Record<string, unknown>;
    expect(restored).toMatchObject({ status: 'ok', new_revision: 3, restored_bundle: { devices: [{ id: 'old' }] }, restored_schema_version: 2 });

    const versions = must(await viewer.client.from('project_versions').select('id,source_revision,name,version_type,created_by').eq('project_id', id).order('created_at', { ascending: false }).order('id', { ascending: false }).limit(50)) as Record<string, unknown>[];
    expect(versions).toEqual([
      { id: restored.safety_version_id, source_revision: 2, name: null, version_type: 'pre_restore', created_by: editor.user.id },
      { id: made.version_id, source_revision: 1, name: 'Prima consegna', version_type: 'manual', created_by: editor.user.id },
    ]);
    const events = must(await viewer.client.from('project_change_events').select('id,event_type,project_revision,metadata').eq('project_id', id).order('created_at', { ascending: true }).order('id', { ascending: true }));
    expect(events).toEqual([
      { id: made.event_id, event_type: 'checkpoint_created', project_revision: 1, metadata: { name: 'Prima consegna', version_id: made.version_id } },
      expect.objectContaining({ event_type: 'project_saved', project_revision: 2 }),
      { id: restored.event_id, event_type: 'project_restored', project_revision: 3, metadata: { version_id: made.version_id } },
    ]);
    expect((await mergeContext(owner.client, id, 2)).change_sets).toEqual([{ revision: 3, patchSchemaVersion: 1, operations: [{ op: 'project_replace' }] }]);

    // Managers delete manual versions; safety copies stay; an editor's delete reaches nothing.
    expect(must(await editor.client.from('project_versions').delete().eq('id', made.version_id).select('id'))).toEqual([]);
    expect((await owner.client.from('project_versions').delete().eq('id', restored.safety_version_id as string)).error?.message).toMatch(/^FORBIDDEN: /);
    expect(must(await owner.client.from('project_versions').delete().eq('id', made.version_id).select('id'))).toEqual([{ id: made.version_id }]);
  });
});

describe('moving projects', () => {
  it('moves with the destination client, ends shares outside the destination, and refuses a foreign client writing nothing', async () => {
    const id = await sharedProject(acme);
    const { owner, editor } = acme;
    const destination = (firstRow(must(await owner.client.rpc('create_organization', { p_name: 'Destinazione' }))) as { id: string }).id;
    must(await owner.client.rpc('add_existing_org_member_by_email', { p_org_id: destination, p_email: editor.email, p_role: 'member' }));
    const destinationClient = (must(await owner.client.from('clients').insert({ organization_id: destination, display_name: 'Cliente D' }).select('id').single()) as { id: string }).id;

    const foreign = await owner.client.rpc('move_project_atomic', { p_project_id: id, p_organization_id: destination, p_client_id: acme.clientId });
    expect(foreign.error?.message).toBe('CONFLICT: Il cliente scelto non appartiene all’organizzazione di destinazione.');
    expect(must(await owner.client.from('projects').select('organization_id,client_id').eq('id', id).single())).toEqual({ organization_id: acme.organizationId, client_id: acme.clientId });
    expect(must(await owner.client.rpc('list_project_members', { p_project_id: id }))).toHaveLength(3);

    expect((await acme.admin.client.rpc('move_project_atomic', { p_project_id: id, p_organization_id: null })).error?.message).toMatch(/^FORBIDDEN: /);
    const moved = must(await owner.client.rpc('move_project_atomic', { p_project_id: id, p_organization_id: destination, p_client_id: destinationClient })) as { removed_members: string[] };
    expect([...moved.removed_members].sort()).toEqual([acme.viewer.user.id, acme.technician.user.id].sort());
    expect(must(await owner.client.from('projects').select('organization_id,client_id,cloud_revision').eq('id', id).single())).toEqual({ organization_id: destination, client_id: destinationClient, cloud_revision: 1 });
    const personal = must(await owner.client.rpc('move_project_atomic', { p_project_id: id, p_organization_id: null })) as { removed_members: string[] };
    expect(personal.removed_members).toEqual([editor.user.id]);
    expect(must(await owner.client.from('projects').select('organization_id,client_id').eq('id', id).single())).toEqual({ organization_id: null, client_id: null });
  });
});

/** Resolves with the channel's first settled status. */
function subscribed(channel: RealtimeChannel): Promise<string> {
  return new Promise((resolve) => channel.subscribe((status) => status !== 'CLOSED' && resolve(status)));
}

async function until(condition: () => boolean, what: string, ms = 5000) {
  const started = Date.now();
  while (!condition()) {
    if (Date.now() - started > ms) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

describe('realtime', () => {
  it('delivers change events to the project readers only, one who left included among the excluded', async () => {
    const t = await team('cloud-rt');
    const id = await sharedProject(t);
    const leaver = await writerClient('cloud-rt-leaver');
    must(await t.admin.client.rpc('add_existing_org_member_by_email', { p_org_id: t.organizationId, p_email: leaver.email, p_role: 'member' }));
    must(await t.owner.client.from('project_members').upsert({ project_id: id, user_id: leaver.user.id, role: 'editor' }));
    must(await t.admin.client.from('organization_members').delete().eq('organization_id', t.organizationId).eq('user_id', leaver.user.id));

    const heard = new Map<string, number[]>();
    const listeners = { viewer: t.viewer, technician: t.technician, member: t.member, outsider: t.outsider, leaver };
    for (const [label, person] of Object.entries(listeners)) {
      heard.set(label, []);
      channels.push(person.client);
      const channel = person.client
        .channel(`project-events:${id}`)
        .on('postgres_changes', { event: 'INSERT', schema: 'public', table: 'project_change_events', filter: `project_id=eq.${id}` }, (payload) =>
          heard.get(label)!.push((payload.new as { project_revision: number }).project_revision),
        );
      expect(await subscribed(channel)).toBe('SUBSCRIBED');
    }
    must(await save(t.editor.client, id, 1, { devices: [{ id: 'd1' }] }));
    must(await save(t.editor.client, id, 2, { devices: [] }));
    await until(() => heard.get('viewer')!.length === 2 && heard.get('technician')!.length === 2, 'the readers to hear both saves');
    // Events are sent in commit order to every subscriber together; give stragglers a moment anyway.
    await new Promise((r) => setTimeout(r, 300));
    expect(Object.fromEntries(heard)).toEqual({ viewer: [2, 3], technician: [2, 3], member: [], outsider: [], leaver: [] });
  });

  it('lets readers join the presence channel and only editors and up announce what they edit', async () => {
    const t = await team('cloud-presence');
    const id = await sharedProject(t);
    const topic = `project-presence:${id}`;
    const join = (person: Writer) => {
      channels.push(person.client);
      return person.client
        .channel(topic, { config: { private: true, presence: { key: person.user.id }, broadcast: { self: false, ack: false } } })
        .on('presence', { event: 'sync' }, () => undefined);
    };
    const viewerChannel = join(t.viewer);
    const editorChannel = join(t.editor);
    const intents: { by: string; entityId: string }[] = [];
    viewerChannel.on('broadcast', { event: 'edit_intent_start' }, (m) => intents.push({ by: 'viewer heard', entityId: m.payload.entityId }));
    editorChannel.on('broadcast', { event: 'edit_intent_start' }, (m) => intents.push({ by: 'editor heard', entityId: m.payload.entityId }));
    expect(await subscribed(viewerChannel)).toBe('SUBSCRIBED');
    expect(await subscribed(editorChannel)).toBe('SUBSCRIBED');
    expect(await subscribed(join(t.member))).toBe('CHANNEL_ERROR');
    expect(await subscribed(join(t.outsider))).toBe('CHANNEL_ERROR');

    expect(await viewerChannel.track({ userId: t.viewer.user.id, accessRole: 'viewer' })).toBe('ok');
    await until(() => Object.keys(editorChannel.presenceState()).includes(t.viewer.user.id), 'the viewer to show up');

    await viewerChannel.send({ type: 'broadcast', event: 'edit_intent_start', payload: { entityType: 'device', entityId: 'from-viewer' } });
    await editorChannel.send({ type: 'broadcast', event: 'edit_intent_start', payload: { entityType: 'device', entityId: 'from-editor' } });
    await until(() => intents.length > 0, 'the editor intent');
    await new Promise((r) => setTimeout(r, 300));
    expect(intents).toEqual([{ by: 'viewer heard', entityId: 'from-editor' }]);
  });

  it('keeps the presence channel to the project\'s readers whatever a client says of the channel', async () => {
    const t = await team('cloud-presence-flag');
    const id = await sharedProject(t);
    const topic = `project-presence:${id}`;
    const heard: string[] = [];
    channels.push(t.viewer.client);
    const viewerChannel = t.viewer.client
      .channel(topic, { config: { private: true, presence: { key: t.viewer.user.id } } })
      .on('broadcast', { event: 'edit_intent_start' }, (m) => heard.push(m.payload.entityId));
    expect(await subscribed(viewerChannel)).toBe('SUBSCRIBED');
    expect(await viewerChannel.track({ userId: t.viewer.user.id, accessRole: 'viewer' })).toBe('ok');

    // Joining the same topic as an open channel: a signed-in stranger, a member of the organization
    // the project is not shared with, and an anonymous client are all refused.
    const anonymous = newClient();
    channels.push(anonymous);
    for (const client of [t.outsider.client, t.member.client, anonymous]) {
      channels.push(client);
      const open = client.channel(topic, { config: { private: false, presence: { key: 'listener' } } });
      expect(await subscribed(open)).toBe('CHANNEL_ERROR');
      expect(open.presenceState()).toEqual({});
    }

    // Broadcast over HTTP as to an open topic, it reaches no one; the project's editor still reaches its readers.
    const broadcast = async (token: string | null, entityId: string) => {
      const headers: Record<string, string> = { apikey: backend.publishableKey, 'content-type': 'application/json' };
      if (token) headers.authorization = `Bearer ${token}`;
      const message = { topic, event: 'edit_intent_start', payload: { entityType: 'device', entityId }, private: false };
      const response = await fetch(`${backend.url}realtime/v1/api/broadcast`, { method: 'POST', headers, body: JSON.stringify({ messages: [message] }) });
      expect(response.status).toBe(202);
    };
    const tokenOf = async (writer: Writer) => (await writer.client.auth.getSession()).data.session!.access_token;
    await broadcast(null, 'from-anonymous');
    await broadcast(await tokenOf(t.outsider), 'from-outsider');
    await broadcast(await tokenOf(t.viewer), 'from-viewer');
    await broadcast(await tokenOf(t.editor), 'from-editor');
    await until(() => heard.includes('from-editor'), 'the editor intent');
    expect(heard).toEqual(['from-editor']);
  });
});

describe('concurrent saves', () => {
  it('give every revision once, in a row, with one event and one change set, and merge contexts cover exactly (base, current]', async () => {
    const seed = 4242;
    const random = seededRandom(seed);
    const id = await sharedProject(acme);
    const writers = await Promise.all(Array.from({ length: 5 }, (_, i) => writerClient(`saver-${i}`)));
    for (const w of writers) {
      must(await acme.admin.client.rpc('add_existing_org_member_by_email', { p_org_id: acme.organizationId, p_email: w.email, p_role: 'member' }));
      must(await acme.owner.client.from('project_members').upsert({ project_id: id, user_id: w.user.id, role: 'editor' }));
    }
    const sent = new Map<number, unknown[]>();
    let known = 1;
    const contexts: Promise<void>[] = [];

    await Promise.all(
      writers.map(async (w, i) => {
        for (let round = 0; round < 12; round++) {
          const expectedRevision = Math.max(1, known - Math.floor(random() * 3));
          const operations = [{ op: 'upsert', entityType: 'device', entityId: `w${i}-r${round}`, value: { id: `w${i}-r${round}` } }];
          const answer = must(await save(w.client, id, expectedRevision, { devices: [{ id: `w${i}-r${round}` }] }, { operations })) as { status: string; new_revision: number; current_revision: number };
          if (answer.status === 'ok') {
            expect(sent.has(answer.new_revision), `seed ${seed}: revision ${answer.new_revision} given twice`).toBe(false);
            sent.set(answer.new_revision, operations);
            known = Math.max(known, answer.new_revision);
          } else {
            expect(answer.status).toBe('conflict');
            known = Math.max(known, answer.current_revision);
          }
          if (random() < 0.3) {
            const base = Math.max(0, known - 1 - Math.floor(random() * 4));
            contexts.push(
              mergeContext(w.client, id, base).then((context) => {
                const revisions = context.change_sets.map((s) => s.revision);
                const wanted = Array.from({ length: context.current_revision - base }, (_, k) => base + k + 1);
                expect(revisions, `seed ${seed}: context from ${base}`).toEqual(wanted);
                expect(context.history_incomplete).toBe(false);
              }),
            );
          }
        }
      }),
    );
    await Promise.all(contexts);

    const revisions = [...sent.keys()].sort((a, b) => a - b);
    expect(revisions).toEqual(Array.from({ length: revisions.length }, (_, k) => k + 2));
    const events = must(await serviceClient().from('project_change_events').select('project_revision').eq('project_id', id).eq('event_type', 'project_saved').order('project_revision'));
    expect(events).toEqual(revisions.map((r) => ({ project_revision: r })));
    const context = await mergeContext(acme.owner.client, id, 1);
    expect(context.current_revision).toBe(revisions.at(-1));
    expect(context.change_sets).toEqual(revisions.map((r) => ({ revision: r, patchSchemaVersion: 1, operations: sent.get(r) })));
  }, 120_000);
});
