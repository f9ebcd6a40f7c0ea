import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { setActiveCloudClient } from '../../../src/storage/cloud/activeClient';
import { CloudError } from '../../../src/storage/cloud/cloudError';
import { submitSupportReport } from '../../../src/help/support/submitSupportReport';
import { asWriter, failureOf } from './frontEndCalls';
import { newClient, serviceClient, writerClient } from './support';

// Support requests through the front end's call over the pinned client library: a draft sent again
// keeps its reference, bad requests are refused with a reason, a burst meets the hourly limit, and
// nobody reads requests back through the API.

type Writer = Awaited<ReturnType<typeof writerClient>>;
let user: Writer;
let other: Writer;

beforeAll(async () => {
  [user, other] = await Promise.all([writerClient('support-user'), writerClient('support-other')]);
});
afterAll(() => setActiveCloudClient(null));

describe('support requests', () => {
  it('records a draft once: a retry with the same key gets the same reference, another user gets their own', async () => {
    const key = crypto.randomUUID();
    const first = await asWriter(user, () => submitSupportReport(key, 'problem', '  Stampa vuota  ', { description: 'Il PDF è bianco', steps: '', expected: '', actual: '' }, { app: { version: 'x' } }));
    expect(first.reference).toMatch(/^QS-\d{8}-[0-9A-F]{8}$/);
    expect(first.existed).toBe(false);
    const again = await asWriter(user, () => submitSupportReport(key, 'problem', 'Stampa vuota', { description: 'Il PDF è bianco' }, null));
    expect(again).toEqual({ ...first, existed: true });
    const theirs = await asWriter(other, () => submitSupportReport(key, 'help', 'Domanda', { description: 'Come si divide un cavo?' }, null));
    expect(theirs.reference).not.toBe(first.reference);

    const stored = await serviceClient().from('support_reports').select('title,category,diagnostics').eq('reference', first.reference).single();
    expect(stored.data).toEqual({ title: 'Stampa vuota', category: 'problem', diagnostics: { app: { version: 'x' } } });
  });

  it.each([
    ['an unknown category', 'bug', 'Titolo', { description: 'x' }, null],
    ['an empty title', 'help', '   ', { description: 'x' }, null],
    ['a title over 160 characters', 'help', 'x'.repeat(161), { description: 'x' }, null],
    ['a body that is not an object', 'help', 'Titolo', ['x'], null],
    ['a body over the limit', 'feature', 'Titolo', { description: 'x'.repeat(40_001) }, null],
    ['diagnostics that are not an object', 'problem', 'Titolo', { description: 'x' }, 'tutto'],
  ])('refuses %s and records nothing', async (_name, category, title, body, diagnostics) => {
    const key = crypto.randomUUID();
    const error = await failureOf<CloudError>(() =>
      asWriter(user, () => submitSupportReport(key, category as never, title, body as never, diagnostics as never)),
    );
    expect(error).toBeInstanceOf(CloudError);
    const stored = await serviceClient().from('support_reports').select('id').eq('client_key', key);
    expect(stored.data).toEqual([]);
  });

  it('answers a burst past the hourly limit with the server\'s own words, and a retry of a recorded draft still gets its reference', async () => {
    const burst = await writerClient('support-burst');
    const keys = Array.from({ length: 10 }, () => crypto.randomUUID());
    const references = await Promise.all(keys.map((key) => asWriter(burst, () => submitSupportReport(key, 'feature', 'Idea', { description: 'x' }, null))));
    expect(new Set(references.map((r) => r.reference)).size).toBe(10);
    const refused = await failureOf<CloudError>(() => asWriter(burst, () => submitSupportReport(crypto.randomUUID(), 'feature', 'Idea', { description: 'x' }, null)));
    expect(refused.kind).toBe('rate_limit');
    expect(refused.message).toBe('Hai inviato molte richieste nell’ultima ora. Riprova più tardi.');
    const retried = await asWriter(burst, () => submitSupportReport(keys[0], 'feature', 'Idea', { description: 'x' }, null));
    expect(retried).toEqual({ ...references[0], existed: true });
  });

  it('lets nobody read or write requests through the tables, and nobody send without signing in', async () => {
    expect((await user.client.from('support_reports').select('id')).error).not.toBeNull();
    expect((await user.client.from('support_reports').insert({ client_key: 'k', category: 'help', title: 't', body: {}, reference: 'QS-1' })).error).not.toBeNull();
    const anonymous = await newClient().rpc('submit_support_report', { p_client_key: 'k', p_category: 'help', p_title: 't', p_body: {}, p_diagnostics: null });
    expect(anonymous.error).not.toBeNull();
  });
});
