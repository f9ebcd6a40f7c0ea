// ./bench/run move: the analysis a move dialog waits for, on a synthetic 2,000-device project of
// organization A that uses 300 custom device types and 20 custom signal types of A's library,
// shared with 50 members and linked to 2 local copies, moving to organization B (which has half of
// the types, every signal type, 5 of them defined otherwise, and half of the members). Beside it,
// one load of the same cloud project, which any opening of the project pays.
// First: the page's modules build its backend client on import, and Node 20 lacks a WebSocket.
import '../../cloud/tests/contract/nodeWebSocket';
import type { SupabaseClient } from '@supabase/supabase-js';
import { createDeviceLibraryService } from '../../src/library/sync/deviceLibraryService';
import { LibrarySyncEngine } from '../../src/library/sync/engine';
import { MemoryLibraryStorage } from '../../src/library/sync/localRecords';
import { createScopeReader } from '../../src/library/transfer/scopeReads';
import { setLocalDataOwner } from '../../src/storage';
import { setActiveCloudClient } from '../../src/storage/cloud/activeClient';
import type { CloudClient } from '../../src/storage/cloud/client';
import { createCloudProject, loadCloudProject } from '../../src/storage/cloud/cloudProjects';
import { createLocalCopy } from '../../src/storage/cloud/localCopies';
import { createMoveService, linkedLocalBundles } from '../../src/storage/cloud/moveService';
import { analyzeProjectMove } from '../../src/storage/cloud/projectMove';
import { freshStorageEnvironment } from '../../src/storage/testing/storageTestEnv';
import { benchClient, must, signUpWithTerms } from '../lib/benchAccounts';
import { paired } from '../lib/paired';
import { syntheticBoxType } from '../lib/syntheticBox';
import { syntheticBundle } from '../storage/syntheticProject';

const [url, key] = process.argv.slice(2);
const DEVICES = 2000;
const CUSTOM_TYPES = 300;
const SIGNAL_TYPES = 20;
const MEMBERS = 50;
const LOCAL_COPIES = 2;
const ROUNDS = 9;

const customTypeId = (i: number) => `bench-custom-${String(i).padStart(3, '0')}`;
const signalTypeId = (i: number) => `bench-signal-${String(i).padStart(2, '0')}`;

/** The storage benchmark's project, its devices and cables on the custom types. */
function movedBundle(): Record<string, unknown> {
  const bundle = syntheticBundle(DEVICES, []);
  const devices = (bundle.devices as Array<Record<string, unknown>>).map((device, i) => ({ ...device, typeId: customTypeId(i % CUSTOM_TYPES) }));
  const connections = (bundle.connections as Array<Record<string, unknown>>).map((cable, i) => ({ ...cable, type: signalTypeId(i % SIGNAL_TYPES) }));
  return { ...bundle, devices, connections };
}

async function fillLibrary(client: SupabaseClient, scope: string, userId: string, types: number, colour: (i: number) => string) {
  const now = new Date().toISOString();
  const rows = [
    ...Array.from({ length: types }, (_, i) => {
      const data = { ...syntheticBoxType(4), id: customTypeId(i), name: `Synthetic custom type ${i}` };
      return { scope_key: scope, entry_kind: 'custom_device', entry_id: data.id, data, created_by: userId, updated_at: now };
    }),
    ...Array.from({ length: SIGNAL_TYPES }, (_, i) => {
      const data = { id: signalTypeId(i), label: `Synthetic signal ${i}`, color: colour(i) };
      return { scope_key: scope, entry_kind: 'port_type_override', entry_id: data.id, data, created_by: userId, updated_at: now };
    }),
  ];
  must(await client.from('device_library_entries').insert(rows), `filling ${scope}`);
}

async function main() {
  const owner = benchClient(url, key);
  const { userId } = await signUpWithTerms(owner, 'move-owner');
  const organization = async (name: string) => {
    const answer = must(await owner.rpc('create_organization', { p_name: name }), 'creating an organization') as { id: string } | Array<{ id: string }>;
    return Array.isArray(answer) ? answer[0].id : answer.id;
  };
  const [alfa, beta] = [await organization('Synthetic A'), await organization('Synthetic B')];
  await fillLibrary(owner, `org:${alfa}`, userId, CUSTOM_TYPES, () => '#336699');
  await fillLibrary(owner, `org:${beta}`, userId, CUSTOM_TYPES / 2, (i) => (i < 5 ? '#993366' : '#336699'));

  setActiveCloudClient(owner as unknown as CloudClient);
  const created = await createCloudProject('Synthetic move', movedBundle(), alfa);
  const members: string[] = [];
  for (let i = 0; i < MEMBERS; i += 1) {
    const member = await signUpWithTerms(benchClient(url, key), `move-member-${i}`);
    for (const org of i < MEMBERS / 2 ? [alfa, beta] : [alfa]) must(await owner.rpc('add_existing_org_member_by_email', { p_org_id: org, p_email: member.email, p_role: 'member' }), 'adding a member');
    members.push(member.userId);
  }
  must(await owner.from('project_members').insert(members.map((user_id) => ({ project_id: created.id, user_id, role: 'editor' }))), 'sharing the project');

  // The local copies live in this device's project store (IndexedDB in memory).
  freshStorageEnvironment();
  setLocalDataOwner(userId);
  for (let i = 0; i < LOCAL_COPIES; i += 1) await createLocalCopy(await loadCloudProject(created.id), userId);

  // The library of the page, synced with A's scope: the flush before the analysis is one sync pass.
  const transport = createDeviceLibraryService(owner as unknown as CloudClient);
  const library = new LibrarySyncEngine({ owner: userId, storage: new MemoryLibraryStorage(), transport, onChange: () => undefined, log: { warn: () => undefined, error: console.error } });
  library.setScope(`org:${alfa}`);
  await library.sync();
  const reader = createScopeReader(owner as unknown as CloudClient);
  const service = createMoveService({
    linkedLocalBundles,
    flushLibrary: () => library.sync(),
    library: () => ({ reader, transport, copyImage: async () => Promise.reject(new Error('no photos in this benchmark')) }),
  });

  // Where the analysis spends its time: each operation of the service, summed over the rounds.
  const spent = new Map<string, number>();
  const timedService = Object.fromEntries(
    Object.entries(service).map(([name, operation]) => [
      name,
      typeof operation !== 'function' || name === 'isCustomSignalType'
        ? operation
        : async (...args: unknown[]) => {
            const start = performance.now();
            try {
              return await (operation as (...a: unknown[]) => Promise<unknown>)(...args);
            } finally {
              spent.set(name, (spent.get(name) ?? 0) + performance.now() - start);
            }
          },
    ]),
  ) as unknown as typeof service;

  const request = { cloudProjectId: created.id, ownerId: userId, sourceOrganizationId: alfa, destinationOrganizationId: beta };
  const analyse = async () => {
    const analysis = await analyzeProjectMove(request, timedService);
    const found = [analysis.losing.length, analysis.carryOver.customTypes.length, analysis.signalTypesMissing.length, analysis.signalTypesDiverged.length];
    if (found.join() !== [MEMBERS / 2, CUSTOM_TYPES / 2, 0, 5].join()) throw new Error(`unexpected analysis: losing, types to copy, missing, diverged = ${found.join(', ')}`);
  };
  const load = async () => {
    const project = await loadCloudProject(created.id);
    if ((project.bundle.devices as unknown[]).length !== DEVICES) throw new Error('the project did not load whole');
  };
  const measured = await paired(ROUNDS, analyse, load);
  console.log(
    `move analysis of ${DEVICES} devices, ${CUSTOM_TYPES} custom types, ${SIGNAL_TYPES} custom signal types, ${MEMBERS} members, ${LOCAL_COPIES} local copies: ` +
      `${measured.subjectMs.toFixed(1)} ms; one load of the cloud project ${measured.referenceMs.toFixed(1)} ms (medians of ${ROUNDS} alternating rounds)`,
  );
  const calls = ROUNDS + 1;
  console.log(`per analysis, ms: ${[...spent].map(([name, ms]) => `${name} ${(ms / calls).toFixed(1)}`).join(', ')}`);
  console.log(`move: analysis_ms=${measured.subjectMs.toFixed(1)} load_ms=${measured.referenceMs.toFixed(1)} analysis_ratio=${measured.ratio.toFixed(2)} analysis_goal=2.5`);
}

main().then(
  () => process.exit(0),
  (error) => {
    console.error(error);
    process.exit(1);
  },
);
