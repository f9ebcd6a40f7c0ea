import { afterEach, describe, expect, it } from 'vitest';
import { deleteSupportDraft, draftFromQuestion, getSupportDraft, saveSupportDraft, type SupportDraft } from './supportDrafts';

afterEach(() => localStorage.clear());

const draft = (fields: Record<string, string> = {}): SupportDraft => ({ clientKey: 'k-1', fields, includeDiagnostics: true, pending: false });

describe('support drafts', () => {
  it('keeps one draft per user and category, and drops the key without a user', () => {
    localStorage.setItem('quorl-support-drafts', '{"help":{"clientKey":"old"}}');
    saveSupportDraft('u1', 'help', { ...draft({ title: 'Ciao' }), pending: true });
    saveSupportDraft('u1', 'problem', draft());
    saveSupportDraft('u2', 'help', draft({ title: 'Altro' }));
    expect(localStorage.getItem('quorl-support-drafts')).toBeNull();
    expect(getSupportDraft('u1', 'help')).toEqual({ clientKey: 'k-1', fields: { title: 'Ciao' }, includeDiagnostics: true, pending: true });
    expect(getSupportDraft('u2', 'help').fields).toEqual({ title: 'Altro' });
    deleteSupportDraft('u1', 'help');
    expect(getSupportDraft('u1', 'help').clientKey).not.toBe('k-1');
    expect(getSupportDraft('u1', 'problem').clientKey).toBe('k-1');
  });

  it.each([
    ['not JSON', '{'],
    ['a list', '[]'],
    ['no client key', '{"help":{"fields":{"title":"x"}}}'],
  ])('reads an unreadable store (%s) as a fresh draft', (_case, stored) => {
    localStorage.setItem('quorl-support-drafts:u1', stored);
    const fresh = getSupportDraft('u1', 'help');
    expect(fresh).toEqual({ clientKey: expect.any(String), fields: {}, includeDiagnostics: false, pending: false });
  });

  it('takes fields that are not text as empty and flags as false unless stored true', () => {
    localStorage.setItem('quorl-support-drafts:u1', '{"help":{"clientKey":"k","fields":{"title":3,"description":"d"},"pending":"yes"}}');
    expect(getSupportDraft('u1', 'help')).toEqual({ clientKey: 'k', fields: { description: 'd' }, includeDiagnostics: false, pending: false });
  });
});

describe('a question handed to a draft', () => {
  it('keeps a question of 160 characters as the whole title', () => {
    const question = 'a'.repeat(160);
    expect(draftFromQuestion(draft({ steps: 's' }), `  ${question} `)).toEqual({ clientKey: 'k-1', fields: { steps: 's', title: question, description: '' }, includeDiagnostics: false, pending: false });
  });

  it('cuts a longer question at its last space after position 80, and keeps it whole as the description', () => {
    const question = `${'parola '.repeat(42)}fine`.slice(0, 300);
    const { fields } = draftFromQuestion(draft(), question);
    expect(fields.title.length).toBeLessThanOrEqual(160);
    expect(fields.title).toBe(`${question.slice(0, 159).slice(0, question.slice(0, 159).lastIndexOf(' '))}…`);
    expect(fields.description).toBe(question);
    const unbroken = 'x'.repeat(300);
    expect(draftFromQuestion(draft(), unbroken).fields.title).toBe(`${'x'.repeat(159)}…`);
  });
});
