import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { EN_MESSAGES } from '../../locales/en';
import {
  applyDocumentLanguage,
  detectInterfaceLanguage,
  initialiseInterfaceLanguage,
  languageFromWorkerName,
  languageWorkerName,
  loadInterfaceLanguage,
  setInterfaceLanguage,
} from './languageRuntime';
import { packTable } from './packedTable';
import { currentLanguage, currentMessages, translate, translatePlural } from './translate';

beforeEach(() => localStorage.clear());
afterEach(() => {
  vi.restoreAllMocks();
  initialiseInterfaceLanguage('it');
});

describe('detectInterfaceLanguage', () => {
  it.each([
    [null, 'it'],
    ['de-CH', 'it'],
    ['he', 'he'],
    ['zh-Hant', 'zh-Hant'],
  ])('stored %s gives %s', (stored, expected) => {
    if (stored !== null) localStorage.setItem('quorl-language', stored);
    expect(detectInterfaceLanguage()).toBe(expected);
  });

  it('gives Italian when storage cannot be read', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    expect(detectInterfaceLanguage()).toBe('it');
  });
});

describe('worker names', () => {
  it.each([
    ['quorl-lang:ja', 'ja'],
    ['quorl-lang:xx', null],
    ['other:ja', null],
    [undefined, null],
  ])('%s gives %s', (name, expected) => {
    expect(languageFromWorkerName(name)).toBe(expected);
  });

  it('names workers after the current language', () => {
    initialiseInterfaceLanguage('pt-BR');
    expect(languageWorkerName()).toBe('quorl-lang:pt-BR');
  });
});

describe('loadInterfaceLanguage', () => {
  // An importer of the language's own table that has the real English table beside it.
  const withEnglish = (table: Record<string, string>) => vi.fn(async (id: string) => ({ default: id === 'en' ? EN_MESSAGES : table }));

  it('loads English with the table of the language, for the texts that table lacks', async () => {
    initialiseInterfaceLanguage('de');
    const table = { 'Apri {0}': '{0} öffnen' };
    const importer = withEnglish(table);
    await loadInterfaceLanguage('de', importer);
    expect(importer.mock.calls.map(([id]) => id).sort()).toEqual(['de', 'en']);
    expect(currentLanguage()).toBe('de');
    expect(translate('Apri {0}', ['Rack 1'])).toBe('Rack 1 öffnen');
    expect(translate('Annulla')).toBe('Cancel');
    // Another language reads English until its own table has loaded.
    initialiseInterfaceLanguage('pt-BR');
    expect(currentMessages()).toBe(EN_MESSAGES);
  });

  it('reads a table a build packed against the English keys, and not without them', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const packed = packTable(Object.keys(EN_MESSAGES), { 'Apri {0}': '{0} åpne', 'plural|Aggiungi {n} cavi': { one: 'Legg til {n} kabel', other: 'Legg til {n} kabler' } });
    initialiseInterfaceLanguage('nb');
    await loadInterfaceLanguage('nb', async (id) => (id === 'en' ? { default: EN_MESSAGES } : { packed }));
    expect(translate('Apri {0}', ['Rack 1'])).toBe('Rack 1 åpne');
    expect(translatePlural(3, 'Aggiungi {n} cavo', 'Aggiungi {n} cavi')).toBe('Legg til 3 kabler');
    expect(translate('Annulla')).toBe('Cancel');

    vi.resetModules();
    const runtime = await import('./languageRuntime');
    const texts = await import('./translate');
    runtime.initialiseInterfaceLanguage('nb');
    await runtime.loadInterfaceLanguage('nb', async (id) => (id === 'en' ? Promise.reject(new Error('offline')) : { packed }));
    expect(texts.translate('Annulla')).toBe('Annulla');
    expect(error).toHaveBeenCalledWith('Interface language "nb" could not be loaded', expect.any(Error));
  });

  it('falls back to English and says so when a table cannot be loaded', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    initialiseInterfaceLanguage('fr');
    const importer = async (id: string) => (id === 'en' ? { default: EN_MESSAGES } : Promise.reject(new Error('offline')));
    await expect(loadInterfaceLanguage('fr', importer)).resolves.toBeUndefined();
    expect(currentMessages()).toBe(EN_MESSAGES);
    expect(error).toHaveBeenCalledWith('Interface language "fr" could not be loaded', expect.any(Error));
  });

  it('reads the Italian texts when not even English can be loaded', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.resetModules();
    const runtime = await import('./languageRuntime');
    const texts = await import('./translate');
    runtime.initialiseInterfaceLanguage('fr');
    await runtime.loadInterfaceLanguage('fr', () => Promise.reject(new Error('offline')));
    expect(texts.currentLanguage()).toBe('fr');
    expect(texts.translate('Annulla')).toBe('Annulla');
  });

  it('loads nothing for Italian or unregistered ids, and a loaded id only once', async () => {
    const importer = withEnglish({});
    await loadInterfaceLanguage('it', importer);
    await loadInterfaceLanguage('de-CH', importer);
    expect(importer).not.toHaveBeenCalled();
    initialiseInterfaceLanguage('sv');
    await loadInterfaceLanguage('sv', importer);
    await loadInterfaceLanguage('sv', importer);
    expect(importer.mock.calls.filter(([id]) => id === 'sv')).toHaveLength(1);
    expect(importer.mock.calls.filter(([id]) => id === 'en').length).toBeLessThanOrEqual(1);
  });

  it('has a bundled module for every language but Italian, English among them', async () => {
    vi.resetModules();
    const runtime = await import('./languageRuntime');
    const texts = await import('./translate');
    const { EN_MESSAGES: english } = await import('../../locales/en');
    const error = vi.spyOn(console, 'error');
    runtime.initialiseInterfaceLanguage('ja');
    await runtime.loadInterfaceLanguage('ja');
    expect(error).not.toHaveBeenCalled();
    expect(texts.currentMessages()).not.toBe(english);
    expect(texts.englishMessages()).toBe(english);
  });
});

describe('setInterfaceLanguage', () => {
  it('stores another language and reloads; the current one or an unknown id does nothing', () => {
    initialiseInterfaceLanguage('it');
    const reload = vi.fn();
    vi.spyOn(window, 'location', 'get').mockReturnValue({ reload } as unknown as Location);
    setInterfaceLanguage('it');
    setInterfaceLanguage('xx');
    expect(localStorage.getItem('quorl-language')).toBeNull();
    setInterfaceLanguage('ar');
    expect(localStorage.getItem('quorl-language')).toBe('ar');
    expect(reload).toHaveBeenCalledTimes(1);
    expect(currentLanguage()).toBe('it');
  });
});

describe('applyDocumentLanguage', () => {
  it.each([
    ['he', 'rtl'],
    ['ar', 'rtl'],
    ['fa', 'rtl'],
    ['hi', 'ltr'],
  ])('%s sets dir %s', (id, dir) => {
    initialiseInterfaceLanguage(id);
    applyDocumentLanguage();
    expect(document.documentElement.lang).toBe(id);
    expect(document.documentElement.dir).toBe(dir);
  });
});
