// The help texts against the program they describe: every area's three modules agree, each
// control a feature names exists in the source file its map points to, and the names quoted in a
// `where` line are the labels the user actually sees in that language.
import fs from 'node:fs';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { EN_MESSAGES } from '../../locales/en';
import { HELP_AREAS, loadHelpCatalogue, type HelpAreaContent, type HelpFeatureMap } from './catalogue';
import { FIRST_USE_GUIDES } from './guides/guides';
import { allowedSteps } from './guides/FirstUseGuide';

const repoRoot = path.resolve(__dirname, '../..');
const contents = import.meta.glob<HelpAreaContent>('./content/*/*.ts', { eager: true, import: 'default' });
const maps = import.meta.glob<HelpFeatureMap>('./map/*.ts', { eager: true, import: 'default' });
const written = HELP_AREAS.filter(({ id }) => maps[`./map/${id}.ts`]);
const quoted = (where: string) => [...where.matchAll(/“([^”]+)”/g)].map((match) => match[1]);

function holdsLiteral(file: string, text: string): boolean {
  const source = fs.readFileSync(path.join(repoRoot, file), 'utf8');
  return [`'${text.replace(/'/g, "\\'")}'`, `"${text}"`, `\`${text}\``, `>${text}<`].some((form) => source.includes(form));
}

describe.each(written.map(({ id }) => id))('the %s help area', (area) => {
  const map = maps[`./map/${area}.ts`];
  const it_ = contents[`./content/it/${area}.ts`];
  const en = contents[`./content/en/${area}.ts`];
  const ids = map.features.map((feature) => feature.id);

  it('has the same feature ids in Italian, English and its map, each named after the area', () => {
    expect(Object.keys(it_.features)).toEqual(ids);
    expect(Object.keys(en.features)).toEqual(ids);
    expect(new Set(ids).size).toBe(ids.length);
    for (const id of ids) expect(id).toMatch(new RegExp(`^${area}\\.[a-z0-9]+(-[a-z0-9]+)*$`));
  });

  it('gives every feature a title, a where line, a text and 4 to 11 distinct keywords in each language', () => {
    for (const content of [it_, en]) {
      expect(content.title && content.intro).toBeTruthy();
      for (const id of ids) {
        const { title, where, text, keywords } = content.features[id];
        expect([title, where, text].every((part) => part.trim().length > 0), id).toBe(true);
        expect(keywords.length, id).toBeGreaterThanOrEqual(4);
        expect(keywords.length, id).toBeLessThanOrEqual(11);
        expect(new Set(keywords.map((k) => k.toLowerCase())).size, id).toBe(keywords.length);
      }
    }
  });

  it('ties every feature to controls that exist, and quotes only their labels', () => {
    for (const { id, refs } of map.features) {
      expect(refs.length, id).toBeGreaterThan(0);
      for (const ref of refs) {
        expect(fs.existsSync(path.join(repoRoot, ref.file)), `${id}: ${ref.file}`).toBe(true);
        expect(holdsLiteral(ref.file, ref.text), `${id}: “${ref.text}” in ${ref.file}`).toBe(true);
      }
      const italian = refs.map((ref) => ref.text);
      const english = refs.map((ref) => {
        const entry = EN_MESSAGES[ref.text];
        return typeof entry === 'string' ? entry : ref.text;
      });
      for (const name of quoted(it_.features[id].where)) expect(italian, `${id}: “${name}”`).toContain(name);
      for (const name of quoted(en.features[id].where)) expect(english, `${id}: “${name}”`).toContain(name);
    }
  });
});

describe('the catalogue as written', () => {
  const entry = (id: string) => Object.values(maps).flatMap((map) => map.features).find((feature) => feature.id === id);
  const english = (id: string) => contents[`./content/en/${id.split('.')[0]}.ts`]?.features[id];

  it('keeps the named rows and their requirements', () => {
    expect(english('about.version')).toMatchObject({ title: 'See which version of Quorl you are using', where: 'Start page › account menu › “About Quorl”' });
    expect(english('search.open-dashboard')).toMatchObject({ title: 'Open search from the start page', where: 'Start page › top bar › “Search”' });
    expect(english('export.undo-redo')).toMatchObject({ title: 'Undoing and redoing changes', where: 'Top bar › Undo / Redo' });
    expect(english('proposals.approve-reject')).toMatchObject({ title: 'Approving or rejecting a proposal', where: 'Project › Pending proposals' });
    expect(entry('projects.move')?.requires).toEqual(expect.arrayContaining(['signed-in', 'project-owner']));
  });

  // The catalogue's size per area: a feature dropped from a map, or an area that silently loses
  // its module, shows here by name.
  it('holds every area’s full set of features', () => {
    const expected = {
      search: 12, account: 8, preferences: 10, about: 4, updates: 8, projects: 16, library: 14, organizations: 13,
      clients: 10, support: 9, overview: 16, field: 12, history: 13, proposals: 7, schematic: 50, frontPanel: 14,
      network: 21, equipmentSchedule: 9, deviceLayout: 18, rack: 10, dinPanels: 7, cableList: 14, commissioning: 12, export: 16,
    };
    const counts = Object.fromEntries(HELP_AREAS.map(({ id }) => [id, maps[`./map/${id}.ts`]?.features.length ?? 0]));
    expect(counts).toEqual(expected);
    expect(Object.values(counts).reduce((sum, n) => sum + n, 0)).toBe(323);
  });

  // How many features carry each requirement in their own map entry (an area's own requirement
  // is not counted): a tag added where the code does not ask for it, or lost where it does, shows
  // here.
  it('carries each requirement on its full set of features', () => {
    const totals: Record<string, number> = {};
    for (const map of Object.values(maps)) {
      for (const feature of map.features) for (const tag of feature.requires ?? []) totals[tag] = (totals[tag] ?? 0) + 1;
    }
    expect(totals).toEqual({
      desktop: 14,
      'not-store-build': 7,
      'signed-in': 39,
      'cloud-project': 10,
      organization: 23,
      'owner-or-admin': 9,
      'project-owner': 2,
      'can:edit': 92,
      'can:revision.create': 3,
      'can:lifecycle.change': 2,
      'can:revision.restore': 1,
    });
  });

  it('has every step of the written areas’ guides', () => {
    for (const guide of FIRST_USE_GUIDES.filter((g) => maps[`./map/${g.id}.ts`])) {
      for (const step of guide.steps) expect(entry(step), step).toBeDefined();
    }
  });

  // Without edit rights the schematic still has two steps to show; the floor plans keep only the
  // measuring step, too few for a card.
  it.each([
    ['schematic', ['schematic.cable-properties', 'schematic.export-print']],
    ['deviceLayout', ['deviceLayout.calibration-measure']],
  ])('a project role without edit keeps only the %s guide’s steps that need no edit', (area, kept) => {
    const guide = FIRST_USE_GUIDES.find((g) => g.id === area)!;
    const requires = Object.fromEntries(maps[`./map/${area}.ts`].features.map((f) => [f.id, [...(f.requires ?? [])]]));
    const content = contents[`./content/it/${area}.ts`];
    const steps = allowedSteps(guide, { language: 'it', content, requires }, (permission) => permission !== 'edit');
    expect(steps?.map((step) => step.title)).toEqual(kept.map((id) => content.features[id].title));
    expect(allowedSteps(guide, { language: 'it', content, requires }, () => true)).toHaveLength(guide.steps.length);
  });

  it('loads in Italian without fallback, the written areas in table order', async () => {
    const catalogue = await loadHelpCatalogue('it');
    expect(catalogue.areas.map((area) => area.id)).toEqual(written.map((area) => area.id));
    expect(catalogue.fallbackLanguages).toEqual([]);
  });
});
