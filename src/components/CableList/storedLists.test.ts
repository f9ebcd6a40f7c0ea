import { beforeEach, describe, expect, it, vi } from 'vitest';

// Each case starts from a fresh module, as a page load does.
async function load(stored: Record<string, string>) {
  localStorage.clear();
  for (const [key, value] of Object.entries(stored)) localStorage.setItem(key, value);
  vi.resetModules();
  return { views: await import('./cableListViews'), rules: await import('./rowRules') };
}

beforeEach(() => localStorage.clear());

describe('saved views', () => {
  it.each([
    ['absent', {}],
    ['unreadable', { 'ra-rivedirud-cable-list-views': '{not json' }],
    ['not a list', { 'ra-rivedirud-cable-list-views': '{"a":1}' }],
  ])('offers the five built-in views when the stored list is %s', async (_name, stored) => {
    const { views } = await load(stored);
    expect(views.getCableListViews().map((v) => [v.id, v.groupBy])).toEqual([
      ['view-installazione', 'zoneRoute'], ['view-collaudo', 'none'], ['view-engineering', 'signalType'], ['view-etichette', 'none'], ['view-revisione', 'none'],
    ]);
  });

  it('saves a new view after the built-in ones and replaces a view of the same id', async () => {
    const { views } = await load({});
    views.saveCableListView('view-1', { name: 'Mia', visibleColumns: ['code', 'notes'], groupBy: 'zone' });
    views.saveCableListView('view-etichette', { name: 'Etichette', visibleColumns: ['code'], groupBy: 'none' });
    const stored = JSON.parse(localStorage.getItem('ra-rivedirud-cable-list-views')!);
    expect(stored.map((v: { id: string }) => v.id)).toEqual(['view-installazione', 'view-collaudo', 'view-engineering', 'view-etichette', 'view-revisione', 'view-1']);
    expect(stored[3].visibleColumns).toEqual(['code']);
  });
});

describe('row colour rules', () => {
  it('offers 35 fields, the four selects first', async () => {
    const { rules } = await load({});
    expect(rules.RULE_FIELDS).toHaveLength(35);
    expect(rules.RULE_FIELDS.slice(0, 5).map((f) => [f.key, f.options?.length ?? 0])).toEqual([
      ['distanceType', 2], ['installStatus', 3], ['terminationStatus', 3], ['testStatus', 4], ['signalLabel', 0],
    ]);
    expect(rules.RULE_FIELDS.some((f) => f.key === 'distanceLabel')).toBe(false);
  });

  it('keeps junk out, adds, moves within the ends and removes', async () => {
    const { rules } = await load({ 'ra-rivedirud-cable-list-row-rules': '[1, {"id":"rule-1","field":"code","value":"X","effect":"glow"}]' });
    expect(rules.getRowRules()).toEqual([{ id: 'rule-1', field: 'code', operator: 'equals', value: 'X', color: '#ef4444', effect: 'underline', enabled: true }]);
    const added = rules.addRowRule();
    expect(added).toMatchObject({ field: 'distanceType', operator: 'equals', value: '', effect: 'underline', enabled: true });
    rules.moveRowRule(added.id, 1);
    expect(rules.getRowRules().map((r) => r.id)).toEqual(['rule-1', added.id]);
    rules.moveRowRule(added.id, -1);
    expect(rules.getRowRules().map((r) => r.id)).toEqual([added.id, 'rule-1']);
    rules.removeRowRule('rule-1');
    expect(JSON.parse(localStorage.getItem('ra-rivedirud-cable-list-row-rules')!).map((r: { id: string }) => r.id)).toEqual([added.id]);
  });
});
