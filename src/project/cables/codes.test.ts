import { describe, expect, it } from 'vitest';
import type { Connection } from '../records';
import { cable, device } from '../testFixtures';
import { DEFAULT_CODE_FORMAT } from '../records';
import {
  applyCableCodePlan,
  applyLocalCableTag,
  codeForNewCable,
  codeFormatExample,
  makeCodeTemplate,
  nextCableCode,
  nextTemplateProgressive,
  planCableCodeRegeneration,
  previewCodeTemplate,
  validateCodeTemplate,
  zoneInitials,
} from './codes';

const coded = (...codes: string[]) => codes.map((code, i) => ({ ...cable(`c${i}`, ['a', 'p'], ['b', 'p']), code }));
const zones = [{ id: 'z1', name: 'Sala Regia', floor: 'Piano 1' }];

describe('classic codes', () => {
  it.each([
    ['Sala Regia', 'SR'],
    ['Piano 1', 'P1'],
    ['Magazzino', 'MA'],
  ])('initials of %s are %s', (name, initials) => expect(zoneInitials(name)).toBe(initials));

  it('numbers per prefix, local and plain codes sharing one sequence', () => {
    const first = nextCableCode([], '', 'Sala Regia', 'zone', zones);
    expect(first).toBe('P1SR-01');
    expect(nextCableCode(coded('P1SR-01'), '', 'Sala Regia', 'zone', zones)).toBe('P1SR-02');
    expect(nextCableCode(coded('P1SR-01', 'P1SR-02'), 'Sala Regia', 'Sala Regia', 'zone', zones)).toBe('P1SR-S-03');
  });

  it.each([
    [{ cableStartNumber: 20 }, ['TEC-03', 'TEC-05'], 'TEC-20'],
    [{ cableStartNumber: 20 }, ['TEC-03', 'TEC-21'], 'TEC-22'],
    [{ cableStartNumber: 0 }, [], 'TEC-00'],
    [{ cableStartNumber: 0 }, ['TEC-00'], 'TEC-01'],
    [{}, ['TEC-99'], 'TEC-100'],
    [{}, ['TEC-06', 'TEC-S-02'], 'TEC-07'],
  ])('zone %j with %j gives %s', (extra, existing, expected) => {
    const zone = [{ id: 'zt', name: 'Tecnico', cablePrefix: ' tec ', ...extra }];
    expect(nextCableCode(coded(...existing), '', 'Tecnico', 'zone', zone)).toBe(expected);
  });

  it('starts a zone in its triciclo block', () => {
    expect(nextCableCode(coded('A-01', 'B-51'), '', 'C', 'triciclo', [{ id: 'c', name: 'C', cablePrefix: 'C' }], true, undefined, [], null, null, 50)).toBe('C-101');
    expect(nextCableCode(coded('A-01', 'B-51'), '', 'A', 'triciclo', [{ id: 'a', name: 'A', cablePrefix: 'A' }])).toBe('A-02');
  });

  // The zone editor shows the next code of its zone with the values as typed, over every cable.
  it.each([
    ['a typed prefix and start above the used numbers', { cablePrefix: 'vap', cableStartNumber: 5 }, ['VAP-03'], 'VAP-05'],
    ['a typed start below the used numbers', { cablePrefix: 'vap', cableStartNumber: 5 }, ['VAP-03', 'VAP-S-07'], 'VAP-08'],
    ['no prefix: the code format, in the zone\'s triciclo block', {}, ['A-01', 'P1HA-S-02', 'B-51'], 'P1HA-03'],
    ['no prefix and no cable of the zone yet: its triciclo block', {}, ['A-01', 'B-11'], 'P1HA-21'],
  ])('the zone editor preview with %s', (_name, typed, existing, expected) => {
    const edited = [{ id: 'z1', name: 'Hall', floor: 'Piano 1', ...typed }, { id: 'z2', name: 'Bar' }];
    expect(nextCableCode(coded(...existing), '', 'Hall', 'triciclo', edited, true, DEFAULT_CODE_FORMAT, [{ id: 'f1', name: 'Piano 1' }], null, 'z1', 10)).toBe(expected);
  });

  it.each([
    [DEFAULT_CODE_FORMAT, 'P1SR-01'],
    [[], '-01'],
    [[{ source: 'zone', style: 'firstLetter' }], 'S-01'],
    [[{ source: 'zone', style: 'manual' }, { source: 'floor', style: 'manual' }], 'SRP1-01'],
  ] as const)('the example of format %j is %s', (format, example) => {
    expect(codeFormatExample(format)).toBe(example);
  });

  it('re-tags local codes and leaves hand-typed ones alone', () => {
    const devices = [device('a', 'x', { zone: 'Sala Regia' }), device('b', 'x', { zone: 'Sala Regia' })];
    const cables: Connection[] = [
      { ...cable('c1', ['a', 'p'], ['b', 'p']), code: 'P1SR-S-03' },
      { ...cable('c2', ['a', 'q'], ['b', 'q']), code: 'XYZ' },
    ];
    const out = applyLocalCableTag(cables, devices, false, zones, [{ source: 'floor', style: 'initials' }, { source: 'zone', style: 'initials' }], []);
    expect(out.map((c) => c.code)).toEqual(['P1SR-03', 'XYZ']);
    expect(out[1]).toBe(cables[1]);
  });
});

describe('template codes', () => {
  const t = makeCodeTemplate(['SRC_ZONE', 'TYPE', 'N']);
  it('continues the progressive of its series and ignores non-numbers', () => {
    const values = { SRC_ZONE: 'CTR', TYPE: 'LAN' };
    expect(nextTemplateProgressive(['CTR-LAN-01', 'CTR-LAN-7', 'CTR-LAN-X1'], t, values)).toBe(8);
  });

  it('previews a template with progressive 4 on sample values', () => {
    expect(previewCodeTemplate(t)).toMatchObject({ ok: true, code: 'CTR-LAN-04', progressive: 4, series: 'CTR-LAN' });
    expect(previewCodeTemplate(makeCodeTemplate(['DST_DEVICE', 'N', 'SRC_DEVICE'], '', 3))).toMatchObject({ ok: true, code: 'SW01004CAM01' });
    expect(previewCodeTemplate(makeCodeTemplate(['DST_ZONE']))).toMatchObject({ ok: true, code: 'TEC', progressive: null });
  });

  it.each([
    [[], 'empty-template'],
    [['TYPE', 'TYPE'], 'duplicate-token'],
    [['WHAT'], 'unknown-token'],
  ])('template %j is %s', (tokens, code) => {
    expect(validateCodeTemplate({ tokens }).errors[0].code).toBe(code);
  });
  it('refuses a separator it does not know', () => {
    expect(validateCodeTemplate({ tokens: ['TYPE'], separator: '+' }).errors[0].code).toBe('bad-separator');
  });

  it('fails without the device code a token needs, and on a duplicate code without progressive', () => {
    const devices = [device('a', 'x'), device('b', 'x', { uniqueCode: 'SW01' })];
    const c = cable('c1', ['a', 'p'], ['b', 'p']);
    const missing = codeForNewCable(makeCodeTemplate(['SRC_DEVICE']), c, devices, [], [], []);
    expect(missing).toMatchObject({ ok: false, reason: 'missing-token-value', token: 'SRC_DEVICE' });
    const dup = codeForNewCable(makeCodeTemplate(['DST_DEVICE']), c, devices, [], [], ['SW01']);
    expect(dup).toMatchObject({ ok: false, reason: 'duplicate-code', collisionCode: 'SW01' });
  });

  it('a regeneration plan with a cable lacking a zone code is not ok and applies nothing', () => {
    const devices = [device('a', 'x', { zoneId: 'z1' }), device('b', 'x', { zoneId: 'z2' })];
    const zoneList = [{ id: 'z1', name: 'A', code: 'AA' }, { id: 'z2', name: 'B' }];
    const cables = [cable('c1', ['a', 'p'], ['b', 'p']), cable('c2', ['b', 'q'], ['a', 'q'])];
    const plan = planCableCodeRegeneration(cables, devices, zoneList, [], [], { cableCodeTemplate: t });
    expect(plan.ok).toBe(false);
    expect(plan.missing.map((m) => m.connectionId)).toEqual(['c2']);
    expect(applyCableCodePlan(cables, plan)).toEqual({ ok: false, reason: 'plan-not-applicable' });
  });
});
