import { describe, expect, it } from 'vitest';
import type { Connection } from '../records';
import { cable, device } from '../testFixtures';
import { applyLocalCableTag, codeForNewCable, makeCodeTemplate, nextCableCode, nextTemplateProgressive, planCableCodeRegeneration, applyCableCodePlan, validateCodeTemplate, zoneInitials } from './codes';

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
  ])('zone %j with %j gives %s', (extra, existing, expected) => {
    const zone = [{ id: 'zt', name: 'Tecnico', cablePrefix: ' tec ', ...extra }];
    expect(nextCableCode(coded(...existing), '', 'Tecnico', 'zone', zone)).toBe(expected);
  });

  it('starts a zone in its triciclo block', () => {
    expect(nextCableCode(coded('A-01', 'B-51'), '', 'C', 'triciclo', [{ id: 'c', name: 'C', cablePrefix: 'C' }], true, undefined, [], null, null, 50)).toBe('C-101');
    expect(nextCableCode(coded('A-01', 'B-51'), '', 'A', 'triciclo', [{ id: 'a', name: 'A', cablePrefix: 'A' }])).toBe('A-02');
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
