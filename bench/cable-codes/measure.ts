// Times cable numbering on a seeded project of 5,000 cables in 200 zones: classic renumbering, a
// template renumbering plan, and 500 spare cables (classic codes through the reducer, template
// codes through the store), each through the shipped code index and through the plain reference
// search, beside one natural-order sort of the 5,000 codes measured in the same run.

import { setFloors, setZones } from '../../src/project/catalogue/stores';
import { classicCodeIn, makeCodeTemplate, newCableCodeIn, planCableCodeRegeneration, planCodesIn, regenerateCableCodes, renumberCablesIn, type ClassicCodeSettings } from '../../src/project/cables/codes';
import { codeProject } from '../../src/project/cables/reference/codeProjects';
import { ListedCodes } from '../../src/project/cables/reference/listedCodes';
import type { Connection } from '../../src/project/records';
import { reduceProjectStep } from '../../src/project/reducer/index';
import { ProjectStoreCore } from '../../src/project/storeCore';
import { buildOperations } from '../../src/project/storeOperations';
import { project } from '../../src/project/testFixtures';
import { buildCableContext } from '../../src/project/zones';
import { naturalCompare } from '../../src/utils/naturalOrder';
import { seededRandom } from '../../src/utils/seededRandom';

const CABLES = 5000;
const ZONES = 200;
const SPARES = 500;
const GOAL_SORTS = 5;

function median(samples: number[]): number {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function timed<T>(runs: number, fn: () => T): { ms: number; result: T } {
  const samples: number[] = [];
  let result!: T;
  for (let i = 0; i < runs; i += 1) {
    const start = performance.now();
    result = fn();
    samples.push(performance.now() - start);
  }
  return { ms: median(samples), result };
}

export function main(): void {
  const p = codeProject(seededRandom(20240611), { cables: CABLES, zones: ZONES, oddCodes: 0.1, randomSettings: false });
  setZones(p.zones);
  setFloors(p.floors);
  const classic: ClassicCodeSettings = { mode: 'zone', zones: p.zones, localTagEnabled: true, codeFormat: p.settings.codeFormat, floors: p.floors, blockSize: 50 };
  const template = makeCodeTemplate(['SRC_ZONE', 'TYPE', 'N']);
  const planArgs = [p.connections, p.devices, p.zones, p.floors, p.cableTypes, { ...p.settings, cableCodeTemplate: template }] as const;
  const state = project({ devices: p.devices, connections: p.connections, codeFormat: [...p.settings.codeFormat] });
  const target = p.zones[17];
  const spareEnds = { fromZone: p.zones[3].name, toZone: target.name, fromZoneId: p.zones[3].id, toZoneId: target.id };
  const spareAction = { type: 'ADD_SPARE_CONNECTION', ...spareEnds, signalType: 'lan', quantity: SPARES };
  const templateStore = buildOperations(new ProjectStoreCore({ ...state, cableCodeTemplate: template }));
  const drafts = Array.from({ length: SPARES }, () => ({ spare: true, ...spareEnds, type: 'lan', physicalCableTypeId: 'pct-lan' }) as unknown as Connection);

  const runs = {
    regenerate: () => regenerateCableCodes(p.connections, p.devices, classic.mode, classic.zones, classic.localTagEnabled, classic.codeFormat, classic.floors, classic.blockSize).map((c) => c.code),
    plan: () => planCableCodeRegeneration(...planArgs),
    spares: () => reduceProjectStep(state, spareAction).connections.slice(CABLES).map((c) => c.code),
    templateSpares: () => templateStore.computeTemplateCodes(drafts, p.cableTypes),
  };
  const references = {
    regenerate: () => renumberCablesIn(new ListedCodes(), p.connections, p.devices, classic).map((c) => c.code),
    plan: () => planCodesIn(new ListedCodes(), ...planArgs),
    spares: () => {
      const used = new ListedCodes(p.connections.map((c) => c.code));
      return drafts.map(() => {
        const code = classicCodeIn(used, spareEnds, classic);
        used.add(code);
        return code;
      });
    },
    templateSpares: () => {
      const used = new ListedCodes(p.connections.map((c) => c.code).filter((c) => c !== ''));
      const context = buildCableContext(p.devices, p.zones, p.cableTypes);
      const codes = drafts.map((draft) => {
        const result = newCableCodeIn(used, template, draft, context);
        if (!result.ok) throw new Error(result.message);
        used.add(result.code);
        return result.code;
      });
      return { ok: true, codes };
    },
  };

  // Warm-up, so every path is compiled before it is timed.
  const codes = p.connections.map((c) => c.code);
  for (let i = 0; i < 5; i += 1) {
    [...codes].sort(naturalCompare);
    for (const run of Object.values(runs)) run();
  }

  const sortMs = timed(15, () => [...codes].sort(naturalCompare)).ms;
  const f = (n: number) => n.toFixed(2);
  console.log(`seeded project: ${CABLES} cables in ${ZONES} zones; one natural-order sort of the codes: ${f(sortMs)} ms (median)`);
  const keys: string[] = [`sort_ms=${f(sortMs)}`];
  let identical = true;
  let withinGoal = true;
  const names: Record<keyof typeof runs, string> = {
    regenerate: 'regenerateCableCodes',
    plan: 'template renumbering plan',
    spares: `${SPARES} spare cables (reducer, classic codes)`,
    templateSpares: `${SPARES} spare cables (store, template codes)`,
  };
  for (const name of Object.keys(runs) as Array<keyof typeof runs>) {
    const shipped = timed<unknown>(9, runs[name]);
    const reference = timed<unknown>(1, references[name]);
    const same = JSON.stringify(shipped.result) === JSON.stringify(reference.result);
    const sorts = shipped.ms / sortMs;
    identical &&= same;
    withinGoal &&= sorts < GOAL_SORTS;
    console.log(
      `${names[name]}: ${f(shipped.ms)} ms = ${f(sorts)} sorts (goal under ${GOAL_SORTS}); plain reference ${f(reference.ms)} ms = ${f(reference.ms / sortMs)} sorts; ` +
        `${f(reference.ms / shipped.ms)}x faster; output ${same ? 'identical' : 'DIFFERENT'}`,
    );
    keys.push(`${name}_ms=${f(shipped.ms)}`, `${name}_sorts=${f(sorts)}`, `${name}_reference_ms=${f(reference.ms)}`);
  }
  keys.push(`identical=${identical ? 'yes' : 'no'}`, `within_goal=${withinGoal ? 'yes' : 'no'}`);
  console.log(`cable-codes: ${keys.join(' ')}`);
  if (!identical) process.exitCode = 1;
}

main();
