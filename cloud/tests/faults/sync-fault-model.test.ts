// The fault model of cloud synchronisation: simulated devices (the real store and sync code in
// worker threads) edit one project over a spoiled network, are killed and restarted from what
// they had stored, and see the gateway restart once. At rest no edit that reached a device's
// storage may be missing from the cloud unless a device that had seen it edited over it, or it is
// kept in a recovery copy; every device equals the cloud, and no outbox holds entries.
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { emptyProjectBundle } from '../../../src/storage/emptyProjectBundle';
import { buildDeviceBundle, runScenario, type ScenarioEnvironment, type ScenarioResult } from './driver';
import { FaultGateway } from './gateway';
import { backend, firstRow, must, PASSWORD, serviceClient, writerClient } from '../contract/support';

const SEEDS = Number(process.env.QUORL_FAULT_SEEDS ?? 20);
const EDITS = Number(process.env.QUORL_FAULT_EDITS ?? 300);
const buildDir = path.resolve(process.env.QUORL_BUILD_DIR ?? 'build');

let env: ScenarioEnvironment;
const gateway = new FaultGateway();

beforeAll(async () => {
  const [entry, owner, colleague] = await Promise.all([buildDeviceBundle(buildDir), writerClient('faults-owner'), writerClient('faults-editor'), gateway.start()]);
  const organizationId = (firstRow(must(await owner.client.rpc('create_organization', { p_name: 'Fault model' }))) as { id: string }).id;
  must(await owner.client.rpc('add_existing_org_member_by_email', { p_org_id: organizationId, p_email: colleague.email, p_role: 'member' }));
  env = {
    entry,
    gateway,
    publishableKey: backend.publishableKey,
    accounts: [
      { email: owner.email, password: PASSWORD },
      { email: owner.email, password: PASSWORD },
      { email: colleague.email, password: PASSWORD },
    ],
    service: serviceClient(),
    timeScale: 10,
    trace: process.env.QUORL_FAULT_TRACE === '1',
    createProject: async (seed) => {
      const id = crypto.randomUUID();
      must(
        await owner.client
          .from('projects')
          .insert({ id, owner_id: owner.user.id, name: `Fault model ${seed}`, project_bundle: emptyProjectBundle(), schema_version: 2, organization_id: organizationId })
          .select('id'),
      );
      must(await owner.client.from('project_members').insert({ project_id: id, user_id: colleague.user.id, role: 'editor' }).select('project_id'));
      return id;
    },
  };
}, 120_000);

afterAll(() => gateway.stop());

const line = (r: ScenarioResult) =>
  `seed ${r.seed}: ${r.edits} edits, ${r.durable} durable, ${r.lost.length} lost, ${r.dialogs} dialogs, ${r.kills} kills${r.divergent.length ? `; ${r.divergent.join('; ')}` : ''}`;

const ONLY = process.env.QUORL_FAULT_ONLY ?? '';

describe('the sync fault model', () => {
  it.skipIf(ONLY === 'disjoint')(`loses no durable edit over ${SEEDS} seeds of ${EDITS} edits with faults, kills and a gateway restart`, async () => {
    const results: ScenarioResult[] = [];
    for (let seed = 1; seed <= SEEDS; seed += 1) {
      const result = await runScenario(env, { seed, edits: EDITS, clients: seed % 3 === 0 ? 2 : 3, severe: true, disjoint: false, restartGateway: seed === 1 });
      results.push(result);
      console.log(line(result));
      if (result.lost.length || result.divergent.length) console.log(`failing seed ${seed}: rerun with QUORL_FAULT_SEEDS=${seed}; lost ${JSON.stringify(result.lost)}`);
    }
    const lost = results.reduce((sum, r) => sum + r.lost.length, 0);
    console.log(`fault model: ${SEEDS} seeds x ${EDITS} edits, edits lost: ${lost}`);
    if (gateway.stopsKilled) console.log(`the gateway did not stop on SIGTERM within 5 s ${gateway.stopsKilled} time(s) and was killed`);
    expect(lost).toBe(0);
    expect(results.flatMap((r) => r.divergent)).toEqual([]);
  }, 1_800_000);

  it.skipIf(ONLY === 'severe')('ends disjoint edits without a dialog when only realtime frames are spoiled', async () => {
    const results: ScenarioResult[] = [];
    for (let seed = 101; seed <= 103; seed += 1) {
      const result = await runScenario(env, { seed, edits: 100, clients: 3, severe: false, disjoint: true, restartGateway: false });
      results.push(result);
      console.log(line(result));
    }
    expect(results.map((r) => [r.seed, r.lost.length, r.dialogs, r.divergent])).toEqual(results.map((r) => [r.seed, 0, 0, []]));
  }, 600_000);
});
