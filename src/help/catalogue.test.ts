import { describe, expect, it } from 'vitest';
import { HELP_AREAS, HELP_CATALOGUE_UNAVAILABLE, contentPath, helpLanguages, loadHelpArea, loadHelpCatalogue, mapPath, type HelpModuleSource } from './catalogue';

// A small module table in the shape of the real one: every area has one feature in each language.
function source(overrides: Record<string, (() => Promise<unknown>) | undefined> = {}): HelpModuleSource {
  const modules: Record<string, () => Promise<unknown>> = {};
  for (const { id } of HELP_AREAS) {
    for (const language of ['it', 'en']) {
      const feature = { title: `${id} ${language}`, where: 'w', text: 't', keywords: ['k'] };
      modules[contentPath(language, id)] = async () => ({ default: { title: `${id}:${language}`, intro: 'i', features: { [`${id}.one`]: feature, [`${id}.two`]: feature } } });
    }
    modules[mapPath(id)] = async () => ({ default: { features: [{ id: `${id}.one`, refs: [] }, { id: `${id}.two`, requires: ['signed-in', 'cloud-project'], refs: [] }] } });
  }
  for (const [path, load] of Object.entries(overrides)) {
    if (load) modules[path] = load;
    else delete modules[path];
  }
  return modules;
}

const failing = async () => {
  throw new Error('chunk failed');
};

describe('help languages', () => {
  it.each([
    ['fr', ['fr', 'en', 'it']],
    ['it', ['it', 'en']],
    ['en', ['en', 'it']],
  ])('%s reads %j', (language, expected) => expect(helpLanguages(language)).toEqual(expected));
});

describe('loading the catalogue', () => {
  it('reads every area in English for a third language and names English as the only fallback', async () => {
    const catalogue = await loadHelpCatalogue('de', source());
    expect(catalogue.areas.map((area) => area.id)).toEqual(HELP_AREAS.map((area) => area.id));
    expect(catalogue.areas.every((area) => area.language === 'en')).toBe(true);
    expect(catalogue.fallbackLanguages).toEqual(['en']);
    expect(catalogue.failedAreas).toEqual([]);
  });

  it('falls back to English for the one Italian area that fails, and only for it', async () => {
    const catalogue = await loadHelpCatalogue('it', source({ [contentPath('it', 'rack')]: failing, [contentPath('it', 'field')]: async () => ({}) }));
    const languages = Object.fromEntries(catalogue.areas.map((area) => [area.id, area.language]));
    expect(languages.rack).toBe('en');
    expect(languages.field).toBe('en');
    expect(languages.schematic).toBe('it');
    expect(catalogue.fallbackLanguages).toEqual(['en']);
  });

  it('counts a map without a feature list, or a failing one, as a failed area while the rest load', async () => {
    const modules = source({ [mapPath('rack')]: async () => ({ default: { entries: [] } }), [mapPath('network')]: failing });
    const catalogue = await loadHelpCatalogue('it', modules);
    expect(catalogue.failedAreas).toEqual(['network', 'rack']);
    expect(catalogue.areas).toHaveLength(22);
    expect(await loadHelpArea('rack', 'it', modules)).toBeNull();
  });

  it('fails as unavailable when no map loads', async () => {
    const modules = source(Object.fromEntries(HELP_AREAS.map(({ id }) => [mapPath(id), failing])));
    await expect(loadHelpCatalogue('it', modules)).rejects.toThrow(HELP_CATALOGUE_UNAVAILABLE);
  });

  it('puts the area’s requirement first and once, and keeps a feature’s own destination', async () => {
    const catalogue = await loadHelpCatalogue('it', source());
    const proposals = catalogue.areas.find((area) => area.id === 'proposals')!;
    expect(proposals.features.map((feature) => feature.requires)).toEqual([['cloud-project'], ['cloud-project', 'signed-in']]);
    const withAsk = source({
      [mapPath('search')]: async () => ({ default: { features: [{ id: 'search.ask-quorl', destination: { scope: 'dashboard', section: 'support' }, refs: [] }] } }),
      [contentPath('it', 'search')]: async () => ({ default: { title: 's', intro: 'i', features: { 'search.ask-quorl': { title: 'Chiedi', where: 'w', text: 't', keywords: [] } } } }),
    });
    const search = (await loadHelpCatalogue('it', withAsk)).areas.find((area) => area.id === 'search')!;
    expect(search.features[0].destination).toEqual({ scope: 'dashboard', section: 'support' });
    expect(search.destination).toEqual({ scope: 'dashboard', section: 'projects' });
  });

  it('leaves out a feature with no text in the loaded language, and gives each feature only its own tags in an area load', async () => {
    const modules = source({ [contentPath('it', 'rack')]: async () => ({ default: { title: 'r', intro: 'i', features: { 'rack.two': { title: 'x', where: 'w', text: 't', keywords: [] } } } }) });
    const catalogue = await loadHelpCatalogue('it', modules);
    expect(catalogue.areas.find((area) => area.id === 'rack')!.features.map((feature) => feature.id)).toEqual(['rack.two']);
    const area = await loadHelpArea('proposals', 'it', modules);
    expect(area?.requires).toEqual({ 'proposals.one': [], 'proposals.two': ['signed-in', 'cloud-project'] });
  });
});
