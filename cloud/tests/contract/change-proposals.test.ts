import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { setActiveCloudClient } from '../../../src/storage/cloud/activeClient';
import { createChangeProposal, listChangeProposals, resolveChangeProposal } from '../../../src/storage/cloud/changeProposals';
import { CloudError } from '../../../src/storage/cloud/cloudError';
import { firstRow, must, writerClient } from './support';

// Who may propose changes to a cloud project and who sees the proposals: technicians and those who
// may edit propose in their own name, everyone who reaches the project reads, nobody else.

type Writer = Awaited<ReturnType<typeof writerClient>>;
const PEOPLE = ['owner', 'admin', 'editor', 'viewer', 'technician', 'member', 'outsider'] as const;
type Person = (typeof PEOPLE)[number];

let people: Record<Person, Writer>;
let projectId = '';
let otherProjectId = '';

const proposal = (by: Writer, overrides: Record<string, unknown> = {}) => ({
  project_id: projectId,
  proposed_by: by.user.id,
  category: 'commissioning',
  target_id: 'cbl-1',
  summary: 'Cavo PA-01: stato posa "Da posare" → "Posato"',
  changes: { installStatus: { from: 'da_posare', to: 'posato' } },
  note: null,
  ...overrides,
});

beforeAll(async () => {
  const list = await Promise.all(PEOPLE.map((p) => writerClient(`proposals-${p}`)));
  people = Object.fromEntries(PEOPLE.map((p, i) => [p, list[i]])) as Record<Person, Writer>;
  const { owner, admin } = people;
  const organizationId = (firstRow(must(await admin.client.rpc('create_organization', { p_name: 'Proposte' }))) as { id: string }).id;
  for (const p of ['owner', 'editor', 'viewer', 'technician', 'member'] as const) {
    must(await admin.client.rpc('add_existing_org_member_by_email', { p_org_id: organizationId, p_email: people[p].email, p_role: 'member' }));
  }
  projectId = crypto.randomUUID();
  otherProjectId = crypto.randomUUID();
  for (const id of [projectId, otherProjectId]) {
    must(await owner.client.from('projects').insert({ id, owner_id: owner.user.id, name: 'Impianto', project_bundle: { devices: [] }, schema_version: 2, organization_id: organizationId }));
  }
  for (const p of ['editor', 'viewer', 'technician'] as const) {
    must(await owner.client.from('project_members').insert({ project_id: projectId, user_id: people[p].user.id, role: p }));
  }
});
afterAll(() => setActiveCloudClient(null));

describe('change proposals', () => {
  it('are written by technicians and by those who may edit, in their own name and only as pending', async () => {
    const cases: Array<[Person, boolean]> = [
      ['technician', true],
      ['editor', true],
      ['owner', true],
      ['admin', true],
      ['viewer', false],
      ['member', false],
      ['outsider', false],
    ];
    for (const [who, allowed] of cases) {
      const answer = await people[who].client.from('project_change_proposals').insert(proposal(people[who])).select('id,status,proposed_by');
      if (allowed) expect(must(answer, who), who).toEqual([{ id: expect.any(String), status: 'pending', proposed_by: people[who].user.id }]);
      else expect(answer.error?.code, who).toBe('42501');
    }

    const { technician, editor } = people;
    const refused: Array<[string, Record<string, unknown>]> = [
      ['in another name', proposal(technician, { proposed_by: editor.user.id })],
      ['for a project not shared with them', proposal(technician, { project_id: otherProjectId })],
      ['already approved', { ...proposal(technician), status: 'approved' }],
      ['with a resolution', { ...proposal(technician), resolved_by: editor.user.id }],
      ['of an unknown category', proposal(technician, { category: 'devices' })],
      ['whose changes are not an object', proposal(technician, { changes: ['posato'] })],
    ];
    for (const [what, row] of refused) {
      const answer = await technician.client.from('project_change_proposals').insert(row).select('id');
      expect(answer.error, what).not.toBeNull();
    }
  });

  it('are read by everyone who reaches the project and by nobody else; only those who may edit decide, and nobody deletes them', async () => {
    const { technician, owner, editor } = people;
    const id = (must(await technician.client.from('project_change_proposals').insert(proposal(technician, { target_id: 'cbl-read' })).select('id').single()) as { id: string }).id;
    for (const who of PEOPLE) {
      const rows = must(await people[who].client.from('project_change_proposals').select('id').eq('id', id), who);
      expect(rows.length, who).toBe(['member', 'outsider'].includes(who) ? 0 : 1);
    }
    for (const who of ['technician', 'owner'] as const) {
      const deleted = await people[who].client.from('project_change_proposals').delete().eq('id', id).select('id');
      expect(deleted.error?.code, who).toBe('42501');
    }
    // A technician reaches no row to decide on; a decision in another's name is refused.
    expect(must(await technician.client.from('project_change_proposals').update({ status: 'approved', resolved_by: technician.user.id }).eq('id', id).select('id'))).toEqual([]);
    const forged = await editor.client.from('project_change_proposals').update({ status: 'approved', resolved_by: owner.user.id }).eq('id', id).select('id');
    expect(forged.error?.code).toBe('42501');
    const rewritten = await owner.client.from('project_change_proposals').update({ summary: 'altro', status: 'approved', resolved_by: owner.user.id }).eq('id', id).select('id');
    expect(rewritten.error?.code).toBe('42501');

    const decided = await owner.client.from('project_change_proposals').update({ status: 'approved', resolved_by: owner.user.id, resolved_at: '2000-01-01T00:00:00Z' }).eq('id', id).select('status,resolved_by,resolved_at');
    const [row] = must(decided) as Array<{ status: string; resolved_by: string; resolved_at: string }>;
    expect(row).toMatchObject({ status: 'approved', resolved_by: owner.user.id });
    expect(Date.parse(row.resolved_at)).toBeGreaterThan(Date.parse('2020-01-01'));
    // Final: a second decision reaches nothing.
    expect(must(await owner.client.from('project_change_proposals').update({ status: 'rejected', resolved_by: owner.user.id }).eq('id', id).select('id'))).toEqual([]);
  });

  it('are listed newest first and decided by the page in the signed-in user\'s name; a decision not reached is a failure', async () => {
    const { technician, editor, viewer } = people;
    const ids: string[] = [];
    for (const target of ['cbl-list-1', 'cbl-list-2']) {
      ids.push((must(await technician.client.from('project_change_proposals').insert(proposal(technician, { target_id: target })).select('id').single()) as { id: string }).id);
    }
    setActiveCloudClient(viewer.client);
    const listed = await listChangeProposals(projectId);
    expect(listed.filter((p) => ids.includes(p.id)).map((p) => p.targetId)).toEqual(['cbl-list-2', 'cbl-list-1']);
    expect(listed.find((p) => p.id === ids[0])).toMatchObject({ proposedBy: technician.user.id, status: 'pending', category: 'commissioning', changes: { installStatus: { from: 'da_posare', to: 'posato' } } });

    const refused = await resolveChangeProposal(ids[0], 'approved').catch((e: unknown) => e);
    expect(refused).toBeInstanceOf(CloudError);

    setActiveCloudClient(editor.client);
    await resolveChangeProposal(ids[0], 'rejected');
    const again = await resolveChangeProposal(ids[0], 'approved').catch((e: unknown) => e);
    expect(again).toBeInstanceOf(CloudError);
    const after = (await listChangeProposals(projectId)).find((p) => p.id === ids[0]);
    expect(after).toMatchObject({ status: 'rejected', resolvedBy: editor.user.id, resolutionNote: null });
  });

  it('are sent by the page as the signed-in user, and a refusal comes back as a CloudError', async () => {
    const { technician, viewer, owner } = people;
    setActiveCloudClient(technician.client);
    const created = await createChangeProposal({ projectId, category: 'connections', targetId: 'cbl-2', summary: 'Cavo SA-02: destinazione', changes: { end: 'to' }, note: '' });
    const row = must(await owner.client.from('project_change_proposals').select('proposed_by,category,target_id,note,status').eq('id', created.id).single());
    expect(row).toEqual({ proposed_by: technician.user.id, category: 'connections', target_id: 'cbl-2', note: null, status: 'pending' });

    setActiveCloudClient(viewer.client);
    const failure = await createChangeProposal({ projectId, category: 'commissioning', targetId: 'cbl-1', summary: 'x', changes: {} }).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(CloudError);
    expect((failure as CloudError).kind).toBe('rls');
  });
});
