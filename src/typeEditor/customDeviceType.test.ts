import { describe, expect, it } from 'vitest';
import { customDeviceDraftProblems, customDeviceFromDraft, emptyCustomDeviceDraft, type CustomDeviceDraft } from './customDeviceType';

const NOW = 1_700_000_000_000;
const draft = (patch: Partial<CustomDeviceDraft>): CustomDeviceDraft => ({ ...emptyCustomDeviceDraft(), name: 'Box', ...patch });

describe('the custom device type of the new-device form', () => {
  it('builds the id from the name’s words and numbers, the time and a counter, so two made at once differ', () => {
    const first = customDeviceFromDraft(draft({ name: '  Sala 1 / Switch PoE  ' }), NOW);
    const second = customDeviceFromDraft(draft({ name: 'Sala 1 / Switch PoE' }), NOW);
    expect(first.id).toMatch(new RegExp(`^custom-sala-1-switch-poe-${NOW.toString(36)}-\\d+$`));
    expect(second.id).not.toBe(first.id);
    expect(first.name).toBe('Sala 1 / Switch PoE');
    expect(customDeviceFromDraft(draft({ name: '//' }), NOW).id).toMatch(/^custom-device-/);
  });

  it('starts as a custom type of the default box with one generic port', () => {
    const type = customDeviceFromDraft(draft({}), NOW);
    expect(type).toMatchObject({ category: 'custom', manufacturer: 'Personalizzato', partNumber: '', width: 120, height: 60, color: '#334155', ru: 0, wattsMax: 0 });
    expect(type.ports).toEqual([{ id: 'p1', label: 'P1', type: 'any', side: 'right', offset: 0.5 }]);
    expect(Object.keys(type)).not.toContain('poeSupplyWatts');
  });

  it.each([
    { name: 'sides below 30 rise to 30, fractions round', patch: { width: '12', height: '60.6' }, expected: { width: 30, height: 61 } },
    { name: 'an emptied side keeps the default', patch: { width: '' }, expected: { width: 120 } },
    { name: 'negative figures become 0', patch: { wattsMax: '-5', ru: '-1' }, expected: { wattsMax: 0, ru: 0 } },
    { name: 'PoE figures are kept only above 0, rounded', patch: { poeSupplyWatts: '12.4', poeDrawWatts: '0' }, expected: { poeSupplyWatts: 12, poeDrawWatts: undefined } },
    { name: 'a free device keeps its three physical sizes', patch: { physicalWidthMm: '200', physicalHeightMm: '44.5', physicalDepthMm: '300' }, expected: { physicalWidthMm: 200, physicalHeightMm: 45, physicalDepthMm: 300 } },
    { name: 'a rack device keeps only its width', patch: { ru: '2', physicalWidthMm: '220', physicalHeightMm: '88', physicalDepthMm: '300' }, expected: { ru: 2, physicalWidthMm: 220, physicalHeightMm: undefined, physicalDepthMm: undefined } },
  ])('$name', ({ patch, expected }) => {
    const type = customDeviceFromDraft(draft(patch), NOW) as unknown as Record<string, unknown>;
    for (const [key, value] of Object.entries(expected)) expect([key, type[key]]).toEqual([key, value]);
  });
});

describe('what the new-device form refuses', () => {
  it.each([
    { name: 'the defaults', patch: {}, problems: [] },
    { name: 'a negative width', patch: { width: '-50' }, problems: ['Larghezza: scrivi un numero da 30 in su.'] },
    { name: 'an empty height', patch: { height: '' }, problems: ['Altezza: scrivi un numero da 30 in su.'] },
    { name: 'a side below 30 and one that is no number', patch: { width: '12', height: 'abc' }, problems: ['Larghezza: scrivi un numero da 30 in su.', 'Altezza: scrivi un numero da 30 in su.'] },
    { name: 'negative optional figures', patch: { ru: '-1', wattsMax: '-5', poeDrawWatts: 'x' }, problems: ['RU (rack): scrivi un numero da 0 in su, oppure lascia vuoto.', 'Watt max: scrivi un numero da 0 in su, oppure lascia vuoto.', 'PoE assorbito (W): scrivi un numero da 0 in su, oppure lascia vuoto.'] },
    { name: 'empty optional figures and a comma decimal', patch: { ru: '', wattsMax: '', physicalWidthMm: '200,5' }, problems: [] },
    { name: 'a negative size of a free device', patch: { physicalDepthMm: '-300' }, problems: ['Profondità fisica (mm): scrivi un numero da 0 in su, oppure lascia vuoto.'] },
    { name: 'a height and depth a rack device does not use', patch: { ru: '1', physicalHeightMm: '-1', physicalDepthMm: '-1' }, problems: [] },
    { name: 'a negative width of a rack device', patch: { ru: '1', physicalWidthMm: '-450' }, problems: ['Larghezza rack (mm): scrivi un numero da 0 in su, oppure lascia vuoto.'] },
  ])('$name', ({ patch, problems }) => {
    expect(customDeviceDraftProblems(draft(patch))).toEqual(problems);
  });
});
