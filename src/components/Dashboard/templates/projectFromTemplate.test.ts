import { describe, expect, it } from 'vitest';
import { emptyProjectBundle } from '../../../storage';
import { applyOrganizationDefaults, projectFromTemplate } from './projectFromTemplate';

const actor = { kind: 'user' as const, id: 'u1', name: 'Ada' };
const NOW = Date.UTC(2024, 2, 1, 9, 30);
const base = emptyProjectBundle();
const part = (i: number) => ({ source: `s${i}`, style: 'initials' });

describe('applyOrganizationDefaults', () => {
  it.each<[string, unknown, Record<string, unknown>]>([
    ['a block size of 0 is ignored', { tricicloBlockSize: 0 }, { tricicloBlockSize: 50 }],
    ['a block size of 10001 is ignored', { tricicloBlockSize: 10001 }, { tricicloBlockSize: 50 }],
    ['a block size of 2.5 is ignored', { tricicloBlockSize: 2.5 }, { tricicloBlockSize: 50 }],
    ['a valid block size applies', { tricicloBlockSize: 10000, localCableTagEnabled: false }, { tricicloBlockSize: 10000, localCableTagEnabled: false }],
    ['a code format with a part lacking its style is ignored', { codeFormat: [part(1), { source: 'zone' }] }, { codeFormat: base.codeFormat }],
    ['nine code format parts keep eight', { codeFormat: Array.from({ length: 9 }, (_, i) => part(i)) }, { codeFormat: Array.from({ length: 8 }, (_, i) => part(i)) }],
    ['title block defaults merge over the project\'s', { titleBlock: { drawnBy: ' Studio Neri ', notes: '' } }, { titleBlock: { ...(base.titleBlock as object), drawnBy: 'Studio Neri' } }],
  ])('%s', (_name, defaults, expected) => {
    expect(applyOrganizationDefaults(base, defaults)).toMatchObject(expected);
  });
});

describe('projectFromTemplate', () => {
  // A template that sets the numbering mode and who draws, and leaves the rest to the standards.
  const template = {
    id: 'tpl-7',
    name: 'Hotel',
    version: 1,
    content: { zones: [{ id: 'z1', name: 'Hall' }], cableNumberingMode: 'triciclo', titleBlock: { drawnBy: 'Ufficio tecnico', client: '', scale: ' ', notes: '' } },
  };

  it('lays the template over the organization\'s standards, which only fill what the template leaves unset', () => {
    const bundle = projectFromTemplate(template, {
      name: '  Hotel Milano ',
      now: NOW,
      actor,
      organizationDefaults: { cableNumberingMode: 'zone', tricicloBlockSize: 20, titleBlock: { drawnBy: 'Org', scale: '1:50' } },
      // The template's blank scale and notes leave the organization's scale, and the empty notes, in place.
    });
    expect(bundle).toMatchObject({
      zones: [{ id: 'z1', name: 'Hall' }],
      cableNumberingMode: 'triciclo',
      tricicloBlockSize: 20,
      titleBlock: { projectName: 'Hotel Milano', drawnBy: 'Ufficio tecnico', scale: '1:50', client: '', notes: '' },
      lifecycle: { state: 'draft', since: '2024-03-01T09:30:00.000Z', by: actor, note: null },
      revisions: [],
      issues: [],
      attachments: [],
    });
    expect(Object.keys(bundle)).toEqual(Object.keys(base));
  });

  it('starts a log of exactly one event that names the template', () => {
    const bundle = projectFromTemplate(template, { name: 'A', now: NOW, actor });
    expect(bundle.auditEvents).toEqual([
      {
        id: `evt-${NOW.toString(36)}-tpl`,
        at: '2024-03-01T09:30:00.000Z',
        actor,
        type: 'project_created_from_template',
        domain: 'project',
        target: { type: 'project', id: null, label: 'Hotel' },
        summary: 'Progetto creato dal modello "Hotel"',
        meta: { templateId: 'tpl-7', templateVersion: 1 },
      },
    ]);
    expect((projectFromTemplate(template, { name: 'A', actor, seed: 'abc' }).auditEvents as Array<{ id: string }>)[0].id).toBe('evt-abc-tpl');
  });

  it('takes from outside content only the keys a project has, and never its history', () => {
    const content = JSON.parse('{"__proto__": {"polluted": true}, "foo": 1, "issues": [{"id": "i"}], "revisions": [{"id": "r"}], "lifecycle": {"state": "as_built"}, "floors": [{"id": "f1"}]}');
    const bundle = projectFromTemplate({ id: null, name: 'X', version: 1, content }, { name: 'B', now: NOW, actor });
    expect([bundle.foo, (bundle as { polluted?: boolean }).polluted, bundle.issues, bundle.revisions, (bundle.lifecycle as { state: string }).state, bundle.floors]).toEqual([
      undefined, undefined, [], [], 'draft', [{ id: 'f1' }],
    ]);
    expect(Object.getPrototypeOf(bundle)).toBe(Object.prototype);
  });
});
