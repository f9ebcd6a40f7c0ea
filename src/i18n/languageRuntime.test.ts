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
import { currentLanguage, currentMessages, translate } from './translate';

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
  it('reads English until the table of the current language has loaded', async () => {
    initialiseInterfaceLanguage('de');
    expect(currentMessages()).toBe(EN_MESSAGES);
    const table = { 'Apri {0}': '{0} öffnen' };
    await loadInterfaceLanguage('de', async () => ({ default: table }));
    expect(currentLanguage()).toBe('de');
    expect(translate('Apri {0}', ['Rack 1'])).toBe('Rack 1 öffnen');
  });

  it('falls back to English and says so when a table cannot be loaded', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    initialiseInterfaceLanguage('fr');
    await expect(loadInterfaceLanguage('fr', () => Promise.reject(new Error('offline')))).resolves.toBeUndefined();
    expect(currentMessages()).toBe(EN_MESSAGES);
    expect(error).toHaveBeenCalledWith('Interface language "fr" could not be loaded', expect.any(Error));
  });

  it('loads nothing for Italian or unregistered ids, and a loaded id only once', async () => {
    const importer = vi.fn(async () => ({ default: {} }));
    await loadInterfaceLanguage('it', importer);
    await loadInterfaceLanguage('de-CH', importer);
    initialiseInterfaceLanguage('sv');
    await loadInterfaceLanguage('sv', importer);
    await loadInterfaceLanguage('sv', importer);
    expect(importer).toHaveBeenCalledTimes(1);
  });

  it('has a bundled module for every language but Italian and English', async () => {
    initialiseInterfaceLanguage('ja');
    const error = vi.spyOn(console, 'error');
    await loadInterfaceLanguage('ja');
    expect(error).not.toHaveBeenCalled();
    expect(currentMessages()).not.toBe(EN_MESSAGES);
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
