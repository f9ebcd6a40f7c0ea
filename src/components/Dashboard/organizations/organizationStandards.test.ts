import { describe, expect, it } from 'vitest';
import { fakeRest, pageOf, type FakeHandler } from '../../../storage/cloud/testing/fakeRest';
import { createOrganizationStandardsApi, templateSizeLabel } from './organizationStandards';

const OFFLINE = 'Sei offline: standard e modelli dell’organizzazione non sono disponibili (i modelli di questo dispositivo sì).';
const NO_TABLES = 'Standard e modelli di organizzazione non ancora disponibili su questo server.';

const standards = (handle: FakeHandler, online = true) => {
  const rest = fakeRest(handle);
  return { ...rest, api: createOrganizationStandardsApi(rest.client, () => online) };
};

type Api = ReturnType<typeof createOrganizationStandardsApi>;
const everyOperation: Array<[string, (api: Api) => Promise<unknown>]> = [
  ['reading the standards', (api) => api.getOrganizationStandards('org-1')],
  ['saving the standards', (api) => api.saveOrganizationStandards('org-1', {}, null)],
  ['listing the templates', (api) => api.listOrganizationTemplates('org-1')],
  ['reading a template', (api) => api.getOrganizationTemplate('t1', (value) => ({ ok: true, template: value }))],
  ['creating a template', (api) => api.createOrganizationTemplate('org-1', { name: 'Base' })],
  ['deleting a template', (api) => api.deleteOrganizationTemplate('t1')],
];

describe('the storage of standards and templates', () => {
  it.each(everyOperation)('%s offline fails at once without a request', async (_name, run) => {
    const { api, requests } = standards(() => ({ body: [] }), false);
    await expect(run(api)).rejects.toMatchObject({ kind: 'network', message: OFFLINE });
    expect(requests).toEqual([]);
  });

  it.each(everyOperation.flatMap(([name, run]) => [[name, run, 'PGRST205'] as const, [name, run, '42P01'] as const]))(
    '%s on a backend without the tables (%s) is not yet available',
    async (_name, run, code) => {
      const { api } = standards(() => ({ status: 404, body: { code, message: 'relation does not exist' } }));
      await expect(run(api)).rejects.toMatchObject({ kind: 'unsupported_schema', message: NO_TABLES });
    },
  );

  it('reads an organization without standards as empty ones, and passes stored defaults through the sanitiser', async () => {
    let stored: unknown = null;
    const { api } = standards(() => ({ body: stored }));
    expect(await api.getOrganizationStandards('org-1')).toEqual({ defaults: {}, defaultTemplateId: null, updatedAt: null });
    stored = { organization_id: 'org-1', defaults: { cableNumberingMode: 'zone', tricicloBlockSize: 0, extra: 1 }, default_template_id: 't1', updated_at: '2026-01-01' };
    expect(await api.getOrganizationStandards('org-1')).toEqual({ defaults: { cableNumberingMode: 'zone' }, defaultTemplateId: 't1', updatedAt: '2026-01-01' });
  });

  it('saves sanitised defaults as an upsert, and a save that gets no row back is refused', async () => {
    let answer: unknown = { organization_id: 'org-1' };
    const { api, to } = standards(() => ({ body: answer }));
    await api.saveOrganizationStandards('org-1', { cableNumberingMode: 'triciclo', tricicloBlockSize: 2.5 } as never, 't2');
    const sent = to('organization_standards')[0];
    expect(sent.body).toEqual({ organization_id: 'org-1', defaults: { cableNumberingMode: 'triciclo' }, default_template_id: 't2' });
    expect(sent.params.get('on_conflict')).toBe('organization_id');
    answer = null;
    await expect(api.saveOrganizationStandards('org-1', {}, null)).rejects.toMatchObject({
      kind: 'rls',
      message: 'Non hai i permessi per modificare gli standard di questa organizzazione.',
    });
  });

  it('lists every template summary by name, and refuses a deletion that removed nothing', async () => {
    const rows = Array.from({ length: 1001 }, (_, i) => ({ id: `t${i}`, organization_id: 'org-1', name: `M${i}`, description: i ? 'd' : null, size_bytes: 100 }));
    const { api, to } = standards((request) => (request.method === 'DELETE' ? { body: [] } : { body: pageOf(rows, request.params), total: rows.length }));
    const list = await api.listOrganizationTemplates('org-1');
    expect(list).toHaveLength(1001);
    expect(list[0]).toEqual({ id: 't0', organizationId: 'org-1', name: 'M0', description: '', sizeBytes: 100, createdAt: null, updatedAt: null });
    expect(to('organization_project_templates')[0].params.get('select')).toBe('id,organization_id,name,description,size_bytes,created_by,created_at,updated_at');
    await expect(api.deleteOrganizationTemplate('t1')).rejects.toMatchObject({ kind: 'rls', message: 'Non hai i permessi per eliminare questo modello (o non esiste più).' });
  });

  it('hands a stored template with its row id to the validation, and a missing one fails as a result', async () => {
    let row: unknown = null;
    const { api } = standards(() => ({ body: row }));
    const validate = (value: unknown) => ({ ok: true as const, template: value });
    expect(await api.getOrganizationTemplate('t9', validate)).toEqual({ ok: false, error: 'Modello non trovato o non più accessibile.' });
    row = { id: 't9', template: { id: 'old', name: 'Base' } };
    expect(await api.getOrganizationTemplate('t9', validate)).toEqual({ ok: true, template: { id: 't9', name: 'Base' } });
  });

  it.each([
    [100, '1 KB'],
    [0, '1 KB'],
    [1600, '2 KB'],
    [1535, '1 KB'],
    [10_240, '10 KB'],
  ])('a template of %i bytes is listed as %s', (bytes, label) => {
    expect(templateSizeLabel(bytes)).toBe(label);
  });
});
