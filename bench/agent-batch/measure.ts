// Validates and applies a 200-operation batch to a synthetic project of 4,800 devices and 9,800
// cables, beside one structuredClone of the project's devices and cables in the same run: applying
// copies what it changes only, and reads port use and cable codes once per batch.

import { applyAgentBatch, isBatchError, mintAgentBatchIds, validateAgentBatch } from '../../src/agent/batches';
import { paired } from '../lib/paired';
import { SYNTHETIC_CATALOGUE, syntheticBatch, syntheticProject } from './syntheticProject';

const GOAL = 0.5;
const ROUNDS = 21;

export async function main(): Promise<void> {
  const state = syntheticProject();
  const input = syntheticBatch();
  const first = validateAgentBatch(input);
  if (!first.ok) throw new Error(`the benchmark batch is refused: ${JSON.stringify(first.error)}`);
  const ids = mintAgentBatchIds(first.batch, (kind, ref) => `${kind}-agent-${ref}`);

  const validateAndApply = () => {
    const validated = validateAgentBatch(input);
    if (!validated.ok) throw new Error('refused');
    const result = applyAgentBatch(state, SYNTHETIC_CATALOGUE, validated.batch, ids);
    if (isBatchError(result)) throw new Error(`the benchmark batch cannot be applied: ${JSON.stringify(result.error)}`);
    return result;
  };
  const clone = () => structuredClone({ devices: state.devices, connections: state.connections });

  const result = validateAndApply();
  const f = (n: number) => n.toFixed(2);
  console.log(
    `synthetic project: ${state.devices.length} devices, ${state.connections.length} cables, 100 racks; ` +
      `batch of ${input.ops.length} operations: +${result.effects.devicesAdded} devices, +${result.effects.connectionsAdded} cables, ${result.effects.devicesChanged} racked`,
  );
  const shared = result.devices.filter((d, i) => d === state.devices[i]).length;
  console.log(`unchanged device records shared with the input: ${shared} of ${state.devices.length}`);

  for (let i = 0; i < 5; i += 1) {
    validateAndApply();
    clone();
  }
  const timing = await paired(
    ROUNDS,
    async () => validateAndApply(),
    async () => clone(),
  );
  console.log(`validate and apply: ${f(timing.subjectMs)} ms (median); one structuredClone of devices and cables: ${f(timing.referenceMs)} ms (median)`);
  console.log(`ratio ${f(timing.ratio)} of the clone (goal under ${GOAL})`);
  console.log(`agent-batch: apply_ms=${f(timing.subjectMs)} clone_ms=${f(timing.referenceMs)} ratio=${f(timing.ratio)} within_goal=${timing.ratio < GOAL ? 'yes' : 'no'}`);
}

await main();
