import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { setActiveCloudClient } from '../../../src/storage/cloud/activeClient';
import { CloudError } from '../../../src/storage/cloud/cloudError';
import { appendProjectAuditEvents, fetchServerAuditEvents, transitionProjectLifecycle, type UploadedAuditEvent } from '../../../src/storage/cloud/governance';
import { asWriter, failureOf } from './frontEndCalls';
import { firstRow, must, writerClient } from './support';

// The phase change and the activity log's upload through the front end's calls over the pinned
// client library: the server signs every event with the login, keeps each id for its first sender,
// takes only higher counts, and refuses the events it records itself.

type Writer = Awaited<ReturnType<typeof writerClient>>;
let owner: Writer;
let editor: Writer;
let projectId = '';

const event = (id: string, fields: Partial<UploadedAuditEvent> = {}): UploadedAuditEvent => ({
  id,
  at: '2026-03-01T10:00:00.000Z',
  type: 'device_renamed',
  domain: 'device',
  target: { type: 'device', id: 'd1', label: 'Mixer' },
  summary: 'Dispositivo rinominato: A → B',
  meta: { before: { label: 'A' }, after: { label: 'B' } },
  coalesce: 'rename:d1',
  count: 1,
  ...fields,
});

async function serverRow(id: string) {
  const { data } = await owner.client.from('project_audit_events').select('*').eq('project_id', projectId).eq('event_id', id);
  return (data ?? [])[0];
}

beforeAll(async () => {
  [owner, editor] = await Promise.all([writerClient('governance-owner'), writerClient('governance-editor')]);
  const organizationId = (firstRow(must(await owner.client.rpc('create_organization', { p_name: 'Governo' }))) as { id: string }).id;
  must(await owner.client.rpc('add_existing_org_member_by_email', { p_org_id: organizationId, p_email: editor.email, p_role: 'member' }));
  projectId = crypto.randomUUID();
  must(await owner.client.from('projects').insert({ id: projectId, owner_id: owner.user.id, name: 'Teatro', project_bundle: { devices: [] }, schema_version: 2, organization_id: organizationId }));
  must(await owner.client.from('project_members').insert({ project_id: projectId, user_id: editor.user.id, role: 'editor' }));
});
afterAll(() => setActiveCloudClient(null));

describe('the activity log upload', () => {
  it('signs events with the login, ignores a re-send and takes a higher count', async () => {
    await asWriter(editor, () => appendProjectAuditEvents(projectId, [event('evt-r1')]));
    expect(await serverRow('evt-r1')).toMatchObject({ actor_id: editor.user.id, event_count: 1, summary: 'Dispositivo rinominato: A → B', client_at: expect.any(String) });
    await asWriter(editor, () => appendProjectAuditEvents(projectId, [event('evt-r1', { summary: 'altro' })]));
    expect(await serverRow('evt-r1')).toMatchObject({ event_count: 1, summary: 'Dispositivo rinominato: A → B', last_at: null });
    await asWriter(editor, () => appendProjectAuditEvents(projectId, [event('evt-r1', { count: 3, summary: 'Dispositivo rinominato: A → D' })]));
    expect(await serverRow('evt-r1')).toMatchObject({ event_count: 3, summary: 'Dispositivo rinominato: A → D', last_at: expect.any(String) });
  });

  it('keeps an event id for its first sender when another member re-sends it', async () => {
    await asWriter(editor, () => appendProjectAuditEvents(projectId, [event('evt-mine')]));
    await asWriter(owner, () => appendProjectAuditEvents(projectId, [event('evt-mine', { count: 9, summary: 'riscritto' })]));
    expect(await serverRow('evt-mine')).toMatchObject({ actor_id: editor.user.id, event_count: 1, summary: 'Dispositivo rinominato: A → B' });
  });

  it('refuses the whole call for an event the server records itself, and 201 events', async () => {
    for (const refused of [event('evt-phase', { type: 'lifecycle_changed', domain: 'lifecycle' }), event('evt-rev', { type: 'revision_created', domain: 'revision' }), event('evt-dom', { type: 'x', domain: 'lifecycle' })]) {
      const error = await failureOf<CloudError>(() => asWriter(editor, () => appendProjectAuditEvents(projectId, [event('evt-beside'), refused])));
      expect(error.kind).toBe('forbidden');
    }
    expect(await serverRow('evt-beside')).toBeUndefined();
    const many = Array.from({ length: 201 }, (_, i) => event(`evt-many-${i}`));
    await expect(asWriter(editor, () => appendProjectAuditEvents(projectId, many))).rejects.toBeInstanceOf(CloudError);
    await asWriter(editor, () => appendProjectAuditEvents(projectId, many.slice(0, 200)));
    expect(await serverRow('evt-many-199')).toBeDefined();
    // The server's order is the order of the call; the newest page comes first.
    const { events } = await asWriter(owner, () => fetchServerAuditEvents(projectId));
    expect(events.slice(0, 3).map((row) => row.event_id)).toEqual(['evt-many-199', 'evt-many-198', 'evt-many-197']);
  });
});

describe('the phase change', () => {
  it('is the owner\'s, recorded once under the client\'s event id from the phase a project without one is in, and refused to an editor', async () => {
    const refused = await failureOf<CloudError>(() => asWriter(editor, () => transitionProjectLifecycle(projectId, 'installation', null, 'evt-p0')));
    expect(refused.kind).toBe('forbidden');
    await asWriter(owner, () => transitionProjectLifecycle(projectId, 'installation', 'consegna', 'evt-p1'));
    await asWriter(owner, () => transitionProjectLifecycle(projectId, 'as_built', null, 'evt-p1'));
    const { data } = await owner.client.from('projects').select('lifecycle,cloud_revision').eq('id', projectId).single();
    expect(data).toMatchObject({ cloud_revision: 1, lifecycle: { state: 'installation', note: 'consegna', by: { kind: 'user', id: owner.user.id } } });
    expect(await serverRow('evt-p1')).toMatchObject({ event_type: 'lifecycle_changed', summary: 'Ciclo di vita: Bozza → Installazione', meta: { direction: 'skip', from: 'draft', to: 'installation' } });
  });
});
