// Properties of validation and application over seeded random projects and batches, sound and
// malformed. A failing seed is printed with the assertion and can be replayed on its own.

import { describe, expect, it } from 'vitest';
import { connectionEndpoints, portKey } from '../../../project/portUse';
import type { Device, ProjectState, RackAccessory } from '../../../project/records';
import { deepFreeze } from '../../../utils/deepFreeze';
import { seededRandom } from '../../../utils/seededRandom';
import { agentBatchLimits } from '../batchLimits';
import { isBatchError } from '../batchError';
import { mintAgentBatchIds } from '../mintAgentBatchIds';
import { randomBatchInput, randomCatalogue, randomProject } from '../testing/randomBatches';
import { validateAgentBatch } from '../validateAgentBatch';
import type { AgentBatch } from '../agentOps';
import type { ApplyCatalogue } from './applyCatalogue';
import { applyAgentBatch, type AppliedBatch } from './applyAgentBatch';

const SEEDS = 400;

interface Case {
  seed: number;
  state: ProjectState;
  catalogue: ApplyCatalogue;
  input: { ops: unknown[] };
  allowCreation: boolean;
}

function randomCase(seed: number): Case {
  const random = seededRandom(seed);
  const allowCreation = random() < 0.3;
  const state = randomProject(random);
  return { seed, state, catalogue: randomCatalogue(random), input: randomBatchInput(random, state, { allowCreation }), allowCreation };
}

/** Units of a placement, as the set of unit numbers it covers. */
const unitsOf = (position: number, height: number) => new Set(Array.from({ length: Math.ceil(height) }, (_, i) => position + i));

function rackConflicts(devices: ReadonlyArray<Device>, accessories: ReadonlyArray<RackAccessory>, catalogue: ApplyCatalogue): string[] {
  const heightOf = (d: Device) => (typeof d.customRu === 'number' ? d.customRu : (catalogue.types![d.typeId]?.ru ?? null));
  const placed = [
    ...devices.filter((d) => d.rackId && !d.containerId && (heightOf(d) ?? 0) > 0).map((d) => ({ key: d.id, rack: d.rackId, at: d.rackPosition as number, h: heightOf(d)!, col: d.rackColumn })),
    ...accessories.map((a) => ({ key: a.id, rack: a.rackId, at: a.rackPosition as number, h: a.ru, col: a.rackColumn })),
  ];
  const conflicts: string[] = [];
  for (const a of placed) {
    for (const b of placed) {
      if (a.key >= b.key || a.rack !== b.rack) continue;
      const shared = [...unitsOf(a.at, a.h)].some((u) => unitsOf(b.at, b.h).has(u));
      const sideBySide = a.col !== 'full' && b.col !== 'full' && a.col !== b.col && a.at === b.at && a.h === b.h;
      if (shared && !sideBySide) conflicts.push(`${a.key}/${b.key}`);
    }
  }
  return conflicts;
}

function checkSuccess(c: Case, batch: AgentBatch, result: AppliedBatch): void {
  const ids = [...result.devices, ...result.connections].map((r) => r.id);
  expect(new Set(ids).size, 'unique ids').toBe(ids.length);
  const ends = result.connections.flatMap((cable) => connectionEndpoints(cable).map((e) => portKey(e.deviceId as string, e.portId as string)));
  expect(new Set(ends).size, 'one cable end per port').toBe(ends.length);
  expect(rackConflicts(result.devices, c.state.rackAccessories, c.catalogue), 'shared rack units').toEqual([]);
  // The limits hold for what a batch adds; a project already over a lowered limit may still change.
  if (result.effects.devicesAdded > 0) expect(result.devices.length).toBeLessThanOrEqual(c.catalogue.limits?.devicesMax ?? agentBatchLimits.devicesMax);
  if (result.effects.connectionsAdded > 0) expect(result.connections.length).toBeLessThanOrEqual(c.catalogue.limits?.connectionsMax ?? agentBatchLimits.connectionsMax);

  // Records no operation touched are the very same objects, in the same places.
  const touched = new Set([...result.touched.devices, ...result.touched.connections]);
  c.state.devices.forEach((d, i) => {
    if (!touched.has(d.id)) expect(result.devices[i]).toBe(d);
  });
  c.state.connections.forEach((cable, i) => {
    if (!touched.has(cable.id)) expect(result.connections[i]).toBe(cable);
  });
  if (result.touched.devices.length === 0) expect(result.devices).toBe(c.state.devices);
  if (result.touched.connections.length === 0) expect(result.connections).toBe(c.state.connections);

  const count = (...kinds: string[]) => batch.ops.filter((op) => kinds.includes(op.op)).length;
  const { steps, ...counters } = result.effects;
  expect(counters).toEqual({
    devicesAdded: count('addDevice'),
    connectionsAdded: count('addConnection'),
    devicesChanged: count('renameDevice', 'setDeviceZone', 'setRackSlot'),
    connectionsChanged: count('setConnectionFields'),
    zonesAdded: count('createZone'),
    racksAdded: count('createRack'),
    floorsAdded: count('createFloor'),
  });
  expect(steps.map((s) => s.op)).toEqual(batch.ops.map((op) => op.op));
  expect(result.devices.length - c.state.devices.length).toBe(counters.devicesAdded);
  expect(result.connections.length - c.state.connections.length).toBe(counters.connectionsAdded);
}

describe('validation and application over random projects and batches', () => {
  it('validation accepts its own output unchanged', () => {
    let accepted = 0;
    for (let seed = 1; seed <= SEEDS; seed += 1) {
      const c = randomCase(seed);
      const first = validateAgentBatch(c.input, { allowCreation: c.allowCreation });
      if (!first.ok) continue;
      accepted += 1;
      const again = validateAgentBatch({ ops: first.batch.ops }, { allowCreation: c.allowCreation });
      expect(again, `seed ${seed}`).toEqual(first);
      expect(Object.keys(again.ok ? again.batch.refs : {}), `seed ${seed}`).toEqual(Object.keys(first.batch.refs));
    }
    expect(accepted).toBeGreaterThan(SEEDS / 2);
  });

  it('application never throws, never changes its inputs, repeats itself, and keeps the rules on success', () => {
    let applied = 0;
    for (let seed = 1; seed <= SEEDS; seed += 1) {
      const c = randomCase(seed);
      const validated = validateAgentBatch(c.input, { allowCreation: c.allowCreation });
      const batch = validated.ok ? validated.batch : (c.input as unknown as AgentBatch);
      const ids = validated.ok ? mintAgentBatchIds(validated.batch, (kind, ref) => (seed % 7 === 0 ? `d${ref.slice(1)}` : `${kind}-${seed}-${ref}`)) : { n0: 'x' };
      const inputs = [c.state, c.catalogue, batch, ids] as const;
      const before = JSON.stringify(inputs);
      inputs.forEach(deepFreeze);

      let result: ReturnType<typeof applyAgentBatch> | undefined;
      expect(() => (result = applyAgentBatch(c.state, c.catalogue, batch, ids, { allowCreation: c.allowCreation })), `seed ${seed}`).not.toThrow();
      expect(JSON.stringify(inputs), `seed ${seed}`).toBe(before);
      const [state, catalogue, sameBatch, sameIds] = structuredClone(inputs);
      expect(applyAgentBatch(state, catalogue, sameBatch, sameIds, { allowCreation: c.allowCreation }), `seed ${seed}`).toEqual(result);

      if (result && !isBatchError(result) && validated.ok) {
        applied += 1;
        checkSuccess(c, validated.batch, result);
      }
    }
    // Enough random batches go all the way through for the rules above to be tested.
    expect(applied).toBeGreaterThan(SEEDS / 10);
  });
});
