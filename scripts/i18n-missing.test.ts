// @vitest-environment node
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { collectNeededKeys, collectServerTexts, extractTranslationKeys } from './i18n-missing.mjs';
import { EN_MESSAGES } from '../locales/en';

describe('extractTranslationKeys', () => {
  it('finds plain, context, plural and marked keys, and notes computed texts', () => {
    const code = `
      const a = translate('Apri {0}', [name]);
      const b = i18n.translate("Salva");
      const c = translateInContext('undo', 'Annulla');
      const d = translatePlural(n, '{n} cavo', '{n} cavi');
      const e = translatePlural(n, '{n} rack', \`{n} rack\`);
      const f = translateWithElements('Premi {0}', [kbd]);
      const g = translate(label);
      const h = <b>{translate('Nel markup')}</b>;
      const LABELS = { left: sourceText('Sinistra') };
      const i = translate(left ? 'Uno' : 'Due');
    `;
    const { keys, dynamic } = extractTranslationKeys('fixture.tsx', code);
    expect(keys.map((k) => k.key)).toEqual([
      'Apri {0}', 'Salva', 'undo|Annulla', '{n} cavo', '{n} cavi', '{n} rack', '{n} rack', 'plural|{n} rack', 'Premi {0}', 'Nel markup',
      'Sinistra', 'Uno', 'Due',
    ]);
    expect(dynamic).toEqual([{ call: 'translate', line: 8 }]);
  });
});

describe('the English table', () => {
  it('has an entry for every text the code shows', () => {
    const { needed } = collectNeededKeys([path.resolve(import.meta.dirname, '../src')]);
    const missing = [...needed].filter(([key]) => !Object.prototype.hasOwnProperty.call(EN_MESSAGES, key)).map(([key, where]) => `${where} ${key}`);
    expect(needed.size).toBeGreaterThan(100);
    expect(missing).toEqual([]);
  }, 120_000);
});

describe('the backend\'s texts', () => {
  const texts = collectServerTexts();

  it('are found in the migrations and the file service, prefixes left out', () => {
    expect(texts.get('L’organizzazione deve avere sempre almeno un proprietario.')).toMatch(/^cloud\/migrations\/app\/.*\.sql:\d+$/);
    expect(texts.get('Per usare il cloud accetta le Condizioni d’uso aggiornate.')).toBeDefined();
    expect(texts.get('Il logo deve essere un’immagine PNG o JPEG.')).toMatch(/^cloud\/files\/src\/messages\.h:\d+$/);
    expect([...texts.keys()].filter((t) => /^[A-Z_]+:/.test(t))).toEqual([]);
  });

  it('each have an English entry and never say what the client takes for a sign-in failure', () => {
    const missing = [...texts].filter(([text]) => !Object.prototype.hasOwnProperty.call(EN_MESSAGES, text)).map(([t, where]) => `${where} ${t}`);
    expect(missing).toEqual([]);
    expect([...texts.keys()].filter((t) => /session|jwt/i.test(t))).toEqual([]);
  });
});
