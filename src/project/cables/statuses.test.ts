import { afterEach, describe, expect, it } from 'vitest';
import { EN_MESSAGES } from '../../../locales/en';
import { setTranslationRuntime } from '../../i18n';
import { CODE_PART_STYLES, CODE_TEMPLATE_SEPARATORS } from './codes';
import { INSTALL_STATUSES } from './segments';
import {
  CODE_PART_SOURCE_OPTIONS,
  CODE_PART_STYLE_OPTIONS,
  COMMISSIONING_STATUS_OPTIONS,
  INSTALL_STATUS_OPTIONS,
  LABEL_STATUS_OPTIONS,
  MIXED_STATUS_OPTION,
  SEPARATOR_LABELS,
  TERMINATION_STATUS_OPTIONS,
  TEST_STATUS_OPTIONS,
  installStatusLabel,
} from './statuses';

const pairs = (options: ReadonlyArray<{ value: string; label: string; tone?: string }>) => options.map((o) => (o.tone ? [o.value, o.label, o.tone] : [o.value, o.label]));

afterEach(() => setTranslationRuntime({ languageId: 'it', table: null, english: {} }));

describe('status vocabularies', () => {
  it.each([
    ['install', INSTALL_STATUS_OPTIONS, [['', 'Non specificato', 'Not specified'], ['da_posare', 'Da posare', 'To install'], ['posato', 'Posato', 'Installed']]],
    ['termination', TERMINATION_STATUS_OPTIONS, [['', 'Non specificato', 'Not specified'], ['da_terminare', 'Da terminare', 'To terminate'], ['terminato', 'Terminato', 'Terminated']]],
    ['label', LABEL_STATUS_OPTIONS, [['', 'Non specificato', 'Not specified'], ['da_etichettare', 'Da etichettare', 'To label'], ['etichettato', 'Etichettato', 'Labeled']]],
    ['test', TEST_STATUS_OPTIONS, [['', 'Non specificato', 'Not specified'], ['da_testare', 'Da testare', 'To test'], ['pass', 'PASS', 'PASS'], ['fail', 'FAIL', 'FAIL']]],
    ['code part source', CODE_PART_SOURCE_OPTIONS, [['zone', 'Zona', 'Zone'], ['floor', 'Piano', 'Floor']]],
  ])('%s options in order, in Italian and, once the language is loaded, in English', (_name, options, expected) => {
    expect(pairs(options)).toEqual(expected.map(([value, it]) => [value, it]));
    setTranslationRuntime({ languageId: 'en', table: EN_MESSAGES, english: EN_MESSAGES });
    expect(pairs(options)).toEqual(expected.map(([value, , en]) => [value, en]));
  });

  it('device commissioning statuses carry their tones', () => {
    expect(pairs(COMMISSIONING_STATUS_OPTIONS)).toEqual([
      ['', 'Non specificato', 'none'],
      ['planned', 'Pianificato', 'neutral'],
      ['installed', 'Installato', 'progress'],
      ['connected', 'Collegato', 'progress'],
      ['configured', 'Configurato', 'progress'],
      ['tested', 'Testato', 'progress'],
      ['passed', 'Superato', 'ok'],
      ['issue', 'Issue', 'bad'],
    ]);
  });

  it('the install list is the set segments accept, and unknown values read as not specified', () => {
    expect(INSTALL_STATUS_OPTIONS.map((o) => o.value)).toEqual([...INSTALL_STATUSES]);
    expect([installStatusLabel('posato'), installStatusLabel('foo'), installStatusLabel(undefined), installStatusLabel('mixed')]).toEqual(['Posato', 'Non specificato', 'Non specificato', 'Non specificato']);
    expect([MIXED_STATUS_OPTION.value, MIXED_STATUS_OPTION.label]).toEqual(['mixed', 'Misto']);
  });

  it('code dialog labels follow the styles and separators in their order', () => {
    expect(CODE_PART_STYLE_OPTIONS.map((o) => o.value)).toEqual([...CODE_PART_STYLES]);
    expect(CODE_PART_STYLE_OPTIONS.map((o) => o.label)).toEqual(['Iniziali (fino a 3 parole)', 'Solo prima lettera', 'Codice manuale (se impostato)']);
    expect(Object.keys(SEPARATOR_LABELS)).toEqual([...CODE_TEMPLATE_SEPARATORS]);
    expect(Object.values(SEPARATOR_LABELS)).toEqual(['trattino  -', 'underscore  _', 'barra  /', 'punto  .', 'nessuno']);
  });
});
