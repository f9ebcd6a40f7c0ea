import { beforeEach, describe, expect, it } from 'vitest';
import { seededRandom } from '../../utils/seededRandom';
import { setFloors, setZones } from '../catalogue/stores';
import type { Connection, ProjectState } from '../records';
import { reduceProjectStep as step } from '../reducer/index';
import { ProjectStoreCore } from '../storeCore';
import { buildOperations } from '../storeOperations';
import { project } from '../testFixtures';
import { buildCableContext, type CableZones } from '../zones';
import { CableCodeIndex, type UsedCodes } from './codeIndex';
import {
  CODE_TEMPLATE_SEPARATORS,
  classicCodeIn,
  generateTemplateCode,
  makeCodeTemplate,
  newCableCodeIn,
  nextCableCode,
  planCableCodeRegeneration,
  planCodesIn,
  regenerateCableCodes,
  renumberCablesIn,
  templateCodeIn,
  type ClassicCodeSettings,
} from './codes';
import { codeProject, type CodeProject } from './reference/codeProjects';
import { ListedCodes } from './reference/listedCodes';

const HAND_CODES = ['TEC-1-05', 'TEC-1-S-09', 'TEC-S-S-3', 'A--01', '-03', '-S-04', 'P1SR-S-7', 'CTR-LAN-7', 'CTR_LAN_012', 'CTRLAN08', 'X.5.Y', '12', '9'.repeat(40), 'AB' + '1'.repeat(30) + 'C'];

/** Questions worth asking of a set of codes: prefixes cut at their hyphens, slots around their digits. */
function questionsAbout(codes: string[], rand: () => number) {
  const prefixes = ['', 'TEC', 'TEC-1', 'NONE'];
  const slots: Array<[string, string, string]> = [['', '', '-'], ['CTR-LAN-', '', '-'], ['', '', '']];
  for (let k = 0; k < 12 && codes.length > 0; k += 1) {
    const code = codes[Math.floor(rand() * codes.length)];
    const hyphens = [...code].flatMap((c, i) => (c === '-' ? [i] : []));
    if (hyphens.length > 0) prefixes.push(code.slice(0, hyphens[Math.floor(rand() * hyphens.length)]));
    const digits = [...code].flatMap((c, i) => (/\d/.test(c) ? [i] : []));
    if (digits.length > 0) {
      const i = digits[Math.floor(rand() * digits.length)];
      let j = i + 1;
      while (j < code.length && /\d/.test(code[j]) && rand() < 0.7) j += 1;
      slots.push([code.slice(0, i), code.slice(j), CODE_TEMPLATE_SEPARATORS[Math.floor(rand() * CODE_TEMPLATE_SEPARATORS.length)]]);
    }
  }
  return { prefixes, slots };
}

function sameAnswers(index: UsedCodes, listed: UsedCodes, codes: string[], rand: () => number) {
  const { prefixes, slots } = questionsAbout(codes, rand);
  for (const p of prefixes) {
    expect([p, index.highestNumber(p)]).toEqual([p, listed.highestNumber(p)]);
    expect([p, index.prefixOrder(p)]).toEqual([p, listed.prefixOrder(p)]);
  }
  for (const [before, after, sep] of slots) {
    expect([before, after, sep, index.highestProgressive(before, after, sep)]).toEqual([before, after, sep, listed.highestProgressive(before, after, sep)]);
  }
  for (const code of [...codes.slice(0, 3), 'ABSENT']) expect(index.has(code)).toBe(listed.has(code));
}

describe('the code index', () => {
  it('answers as a plain search of the same codes, also after codes are added to a queried index', () => {
    for (let seed = 1; seed <= 400; seed += 1) {
      const rand = seededRandom(seed);
      const { connections } = codeProject(rand, { cables: 1 + Math.floor(rand() * 30), zones: 1 + Math.floor(rand() * 6) });
      const codes = [...connections.map((c) => c.code), ...HAND_CODES.filter(() => rand() < 0.3)];
      const half = Math.floor(codes.length / 2);
      const index = new CableCodeIndex(codes.slice(0, half));
      const listed = new ListedCodes(codes.slice(0, half));
      sameAnswers(index, listed, codes, rand);
      for (const code of codes.slice(half)) {
        index.add(code);
        listed.add(code);
      }
      sameAnswers(index, listed, codes, rand);
    }
  });

  it.each([
    ['a plain and a local code share one number sequence', ['P1SR-01', 'P1SR-S-07'], 'P1SR', 7],
    ['a prefix holding a hyphen', ['TEC-1-05', 'TEC-1-S-09', 'TEC-12'], 'TEC-1', 9],
    ['the shorter prefix reads the digits after the first hyphen', ['TEC-1-05', 'TEC-12'], 'TEC', 12],
    ['an empty prefix', ['-03', '-S-04', 'X-09'], '', 4],
    ['no digits after the prefix', ['TEC-S', 'TEC-X1'], 'TEC', null],
  ])('%s', (_name, codes, prefix, highest) => {
    expect(new CableCodeIndex(codes).highestNumber(prefix)).toBe(highest);
  });
});

const classic = (p: CodeProject): ClassicCodeSettings => ({
  mode: p.settings.cableNumberingMode,
  zones: p.zones,
  localTagEnabled: p.settings.localCableTagEnabled,
  codeFormat: p.settings.codeFormat,
  floors: p.floors,
  blockSize: p.settings.tricicloBlockSize,
});

const stateOf = (p: CodeProject): ProjectState =>
  project({
    devices: p.devices,
    connections: p.connections,
    cableNumberingMode: p.settings.cableNumberingMode as ProjectState['cableNumberingMode'],
    localCableTagEnabled: p.settings.localCableTagEnabled,
    codeFormat: [...p.settings.codeFormat],
    tricicloBlockSize: p.settings.tricicloBlockSize,
    cableCodeTemplate: p.settings.cableCodeTemplate,
  });

/** Numbers a batch one cable after another against a plain list that holds the earlier ones. */
function listedBatch(p: CodeProject, ends: CableZones[], given: unknown[] = []): string[] {
  const used = new ListedCodes(p.connections.map((c) => c.code));
  return ends.map((zones, i) => {
    const code = typeof given[i] === 'string' ? (given[i] as string) : classicCodeIn(used, zones, classic(p));
    used.add(code);
    return code;
  });
}

const added = (before: ProjectState, after: ProjectState) => after.connections.slice(before.connections.length).map((c) => c.code);

describe('numbering with the index gives the codes of a plain search', () => {
  beforeEach(() => {
    setZones([]);
    setFloors([]);
  });

  it('for renumbering, plans, single cables and template codes', () => {
    for (let seed = 1; seed <= 2000; seed += 1) {
      const rand = seededRandom(seed);
      const p = codeProject(rand, { cables: Math.floor(rand() * 25), zones: 1 + Math.floor(rand() * 8) });
      const s = classic(p);
      const tag = `seed ${seed}`;
      expect(regenerateCableCodes(p.connections, p.devices, s.mode, s.zones, s.localTagEnabled, s.codeFormat, s.floors, s.blockSize), tag).toEqual(
        renumberCablesIn(new ListedCodes(), p.connections, p.devices, s),
      );
      const plan = [p.connections, p.devices, p.zones, p.floors, p.cableTypes, p.settings] as const;
      expect(planCableCodeRegeneration(...plan), tag).toEqual(planCodesIn(new ListedCodes(), ...plan));
      const codes = p.connections.map((c) => c.code);
      for (const zone of [...p.zones.slice(0, 3), null]) {
        const ends = { fromZone: zone?.name ?? '', toZone: zone?.name ?? '', fromZoneId: zone?.id ?? null, toZoneId: zone?.id ?? null };
        expect(nextCableCode(p.connections, ends.fromZone, ends.toZone, s.mode, s.zones, s.localTagEnabled, s.codeFormat, s.floors, ends.fromZoneId, ends.toZoneId, s.blockSize), tag).toBe(
          classicCodeIn(new ListedCodes(codes), ends, s),
        );
      }
      const template = p.settings.cableCodeTemplate ?? makeCodeTemplate(['SRC_ZONE', 'TYPE', 'N'], '');
      const context = buildCableContext(p.devices, p.zones, p.cableTypes);
      for (const cable of p.connections.slice(0, 3)) {
        expect(newCableCodeIn(new CableCodeIndex(codes), template, cable, context), tag).toEqual(newCableCodeIn(new ListedCodes(codes), template, cable, context));
      }
      const sample = { cableType: { code: 'LAN' }, sourceZone: { code: 'Z1' }, destZone: { code: 'Z2' }, sourceDevice: { uniqueCode: 'D1' }, destDevice: { uniqueCode: 'D2' } };
      expect(generateTemplateCode(template, sample, codes.filter((c) => c !== '')), tag).toEqual(templateCodeIn(new ListedCodes(codes.filter((c) => c !== '')), template, sample));
    }
  });

  it('for spares, zone wiring copies, renumbering settings and template codes of a batch', () => {
    for (let seed = 1; seed <= 400; seed += 1) {
      const rand = seededRandom(seed * 7919);
      const p = codeProject(rand, { cables: Math.floor(rand() * 25), zones: 1 + Math.floor(rand() * 6) });
      const tag = `seed ${seed}`;
      setZones(p.zones);
      setFloors(p.floors);
      const state = stateOf(p);
      const zone = p.zones[Math.floor(rand() * p.zones.length)];
      const other = p.zones[Math.floor(rand() * p.zones.length)];
      const spareEnds = { fromZone: other.name, toZone: zone.name, fromZoneId: other.id, toZoneId: zone.id };
      const quantity = 1 + Math.floor(rand() * 12);
      const given = rand() < 0.3 ? ['HAND-01', 7, ''] : undefined;

      const spares = step(state, { type: 'ADD_SPARE_CONNECTION', ...spareEnds, signalType: 'lan', quantity, codes: given });
      expect(added(state, spares), tag).toEqual(listedBatch(p, Array(quantity).fill(spareEnds), given));

      // A copy of the zone's cables onto fresh devices: each copied cable numbered after the earlier ones.
      const fresh = Array.from({ length: 6 }, (_, i) => ({ ...p.devices[0], id: `copy-${i}`, zone: zone.name, zoneId: zone.id }));
      const withFresh = { ...state, devices: [...state.devices, ...fresh] };
      const copyEnds = [0, 2, 4].map((i) => ({ fromZone: zone.name, toZone: i === 2 ? other.name : zone.name, fromZoneId: zone.id, toZoneId: i === 2 ? other.id : zone.id }));
      const copy = copyEnds.map((ends, k) => ({ ...ends, fromDeviceId: `copy-${2 * k}`, fromPortId: 'p1', toDeviceId: `copy-${2 * k + 1}`, toPortId: 'p1', type: 'lan', code: k === 1 ? 'GIVEN-5' : undefined }));
      const copied = step(withFresh, { type: 'APPLY_ZONE_WIRING_COPY', connections: copy });
      expect(added(withFresh, copied), tag).toEqual(listedBatch(p, copyEnds, [undefined, 'GIVEN-5']));

      const renumbered = step(state, { type: 'SET_CODE_FORMAT', codeFormat: [{ source: 'zone', style: 'firstLetter' }], regenerateExisting: true });
      const listedRenumber = renumberCablesIn(new ListedCodes(), p.connections, p.devices, { ...classic(p), codeFormat: [{ source: 'zone', style: 'firstLetter' }] });
      expect(renumbered.connections.map((c) => c.code), tag).toEqual(listedRenumber.map((c) => c.code));

      const template = p.settings.cableCodeTemplate ?? makeCodeTemplate(['DST_ZONE', 'N']);
      const ops = buildOperations(new ProjectStoreCore({ ...state, cableCodeTemplate: template }));
      const drafts = Array.from({ length: quantity }, () => ({ spare: true, ...spareEnds, type: 'lan', physicalCableTypeId: 'pct-lan' }) as unknown as Connection);
      const listedCodes = new ListedCodes(p.connections.map((c) => c.code).filter((c) => c !== ''));
      const context = buildCableContext(p.devices, p.zones, []);
      const expected: string[] = [];
      let failure: object | null = null;
      for (const draft of drafts) {
        const r = newCableCodeIn(listedCodes, template, draft, context);
        if (!r.ok) {
          failure = r;
          break;
        }
        expected.push(r.code);
        listedCodes.add(r.code);
      }
      expect(ops.computeTemplateCodes(drafts, []), tag).toEqual(failure ?? { ok: true, codes: expected });
    }
  });
});
