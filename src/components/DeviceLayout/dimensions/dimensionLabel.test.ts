import { afterEach, describe, expect, it } from 'vitest';
import { setTranslationRuntime } from '../../../i18n/translate';
import { dimensionLabel, normalizeDimension } from '../../../project/catalogue/dimensions';

afterEach(() => setTranslationRuntime({ languageId: 'it', table: null, english: {} }));

describe('dimension labels', () => {
  const horizontal = (text: string | null) => normalizeDimension({ id: 'dim-1', drawingId: 'dw', kind: 'horizontal', a: { x: 0, y: 0 }, b: { x: 300, y: 40 }, unit: 'm', precision: 2, text })!;
  it.each([
    ['it', null, 10, '3,00 m'],
    ['en', null, 10, '3.00 m'],
    ['it', 'L = <>', 10, 'L = 3,00 m'],
    ['it', 'Porta', 10, 'Porta'],
    ['it', null, null, '300,00 u'],
  ])('%s, text %s, %s mm per unit: %s', (language, text, mmPerUnit, label) => {
    setTranslationRuntime({ languageId: language, table: null, english: {} });
    expect(dimensionLabel(horizontal(text), mmPerUnit)).toBe(label);
  });
});
