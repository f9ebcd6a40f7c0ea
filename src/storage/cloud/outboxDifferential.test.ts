// Random edit sequences on the real project store: whatever the cloud acknowledged, plus the patch
// of what the outbox still holds, must give back the project as it stands, including saves that
// were acknowledged while later edits were made, saves that never got an answer, and restarts
// from the stored meta.
import { beforeEach, describe, expect, it } from 'vitest';
import { installStartupHooks } from '../../App/startupHooks';
import { buildProjectBundle } from '../../project/bundle';
import { addRack, addZone, getRacks, getZones, hydrateCatalogueStores, removeRack, removeZone, renameRack } from '../../project/catalogue/stores';
import { ProjectStoreCore } from '../../project/storeCore';
import { buildOperations } from '../../project/storeOperations';
import { installSyntheticTypes } from '../../project/testFixtures';
import { seededRandom } from '../../utils/seededRandom';
import { setLocalDataOwner } from '../localDataOwner';
import { createProject, getProjectMeta, saveProjectBundle } from '../projectStore';
import { freshStorageEnvironment } from '../testing/storageTestEnv';
import { outgoingChanges, type OutgoingChanges } from './cloudSync';
import { resetDerivedBaseline } from './derivedEntities';
import { acknowledgeOutbox, bindSyncOutbox, persistedOutboxOf, unbindSyncOutbox } from './outbox';
import { applyChangeSet, ENTITY_COLLECTIONS } from './patches';

type Bundle = Record<string, unknown>;
const LISTS = new Set(Object.values(ENTITY_COLLECTIONS));

/** Lists compared as sets of records by id: a patch carries records, not their order. */
function comparable(bundle: Bundle): Bundle {
  const out: Bundle = {};
  for (const [key, value] of Object.entries(bundle)) {
    out[key] = LISTS.has(key) && Array.isArray(value) ? [...value].sort((a, b) => String((a as { id: string }).id).localeCompare(String((b as { id: string }).id))) : value;
  }
  return out;
}

interface Run {
  core: ProjectStoreCore;
  projectId: string;
  bundle: () => Bundle;
}

async function openEmptyProject(): Promise<Run> {
  const projectId = await createProject('Differenziale');
  hydrateCatalogueStores({});
  const core = new ProjectStoreCore(null);
  bindSyncOutbox(projectId, {});
  const bundle = () => buildProjectBundle(core.getState()) as unknown as Bundle;
  resetDerivedBaseline(bundle());
  return { core, projectId, bundle };
}

const pick = <T,>(random: () => number, list: ReadonlyArray<T>): T | undefined => (list.length ? list[Math.floor(random() * list.length)] : undefined);

/** One random edit through the store's operations or the catalogue stores. */
function randomEdit(run: Run, random: () => number, step: number): void {
  const ops = buildOperations(run.core);
  const state = run.core.getState();
  const device = pick(random, state.devices);
  const other = pick(random, state.devices);
  const cable = pick(random, state.connections);
  const rack = pick(random, getRacks());
  const zone = pick(random, getZones());
  const choice = Math.floor(random() * 14);
  switch (choice) {
    case 0:
    case 1:
      ops.addDevice(pick(random, ['test-box-1u', 'test-box-2u', 'test-box-0u'])!, Math.round(random() * 500), Math.round(random() * 500));
      return;
    case 2:
      if (device) run.core.dispatch({ type: 'MOVE_DEVICE', id: device.id, x: step, y: step * 2 });
      return;
    case 3:
      if (device) run.core.dispatch({ type: 'RENAME_DEVICE', id: device.id, label: `D${step}` });
      return;
    case 4:
      if (device) run.core.dispatch({ type: 'REMOVE_DEVICE', id: device.id });
      return;
    case 5:
    case 6:
      if (device && other && device !== other) ops.addConnection(device.id, pick(random, ['p1', 'p2', 'p3'])!, other.id, pick(random, ['p1', 'p2', 'p4'])!, 'lan');
      return;
    case 7:
      if (cable) ops.setConnectionFields(cable.id, { code: `C${step}` });
      return;
    case 8:
      run.core.dispatch({ type: 'SET_TITLE_BLOCK', patch: { projectName: `Progetto ${step}` } });
      return;
    case 9:
      if (random() < 0.6) addRack(`Rack ${step}`);
      else if (rack) removeRack(rack.id);
      return;
    case 10:
      if (rack && device) ops.setDeviceRackSlot(device.id, rack.id, 1 + Math.floor(random() * 10));
      else if (rack) renameRack(rack.id, `R${step}`);
      return;
    case 11:
      if (random() < 0.6) addZone(`Zona ${step}`);
      else if (zone) removeZone(zone.id);
      return;
    case 12:
      run.core.dispatch({ type: 'UNDO' });
      return;
    default:
      run.core.dispatch({ type: 'REDO' });
  }
}

beforeEach(() => {
  freshStorageEnvironment();
  setLocalDataOwner('user-diff');
  installStartupHooks();
  installSyntheticTypes();
});

describe('the outbox against random edits', () => {
  it('acknowledged cloud state plus the pending patch is the current project, send by send', async () => {
    for (let seed = 1; seed <= 30; seed += 1) {
      const random = seededRandom(seed);
      const run = await openEmptyProject();
      let acked = run.bundle();
      let inFlight: OutgoingChanges | null = null;
      for (let step = 0; step < 80; step += 1) {
        const roll = random();
        if (roll < 0.12 && !inFlight) {
          inFlight = outgoingChanges(run.bundle());
        } else if (roll < 0.2 && inFlight) {
          // The answer came: the cloud holds what was sent; later edits stay pending.
          acked = applyChangeSet(acked, { operations: inFlight.operations });
          acknowledgeOutbox(inFlight.snapshot);
          inFlight = null;
        } else if (roll < 0.23 && inFlight) {
          // The answer was lost: nothing is acknowledged, everything is sent again.
          inFlight = null;
        } else {
          randomEdit(run, random, step);
        }
      }
      const pending = outgoingChanges(run.bundle());
      expect(comparable(applyChangeSet(acked, { operations: pending.operations })), `seed ${seed}`).toEqual(comparable(run.bundle()));
      unbindSyncOutbox();
    }
  });

  it('a restart from the stored project keeps every pending key with its version', async () => {
    const random = seededRandom(99);
    const run = await openEmptyProject();
    const acked = run.bundle();
    for (let step = 0; step < 60; step += 1) randomEdit(run, random, step);
    const sent = outgoingChanges(run.bundle());
    for (let step = 60; step < 90; step += 1) randomEdit(run, random, step);
    // The bundle and the outbox of the same moment are written in one transaction.
    await saveProjectBundle(run.projectId, run.bundle());
    unbindSyncOutbox();
    const meta = await getProjectMeta(run.projectId);
    bindSyncOutbox(run.projectId, persistedOutboxOf(meta!), meta!.pendingChangeCategories);
    // The answer of the save sent before the restart arrives only now.
    acknowledgeOutbox(sent.snapshot);
    const cloud = applyChangeSet(acked, { operations: sent.operations });
    const pending = outgoingChanges(run.bundle());
    expect(comparable(applyChangeSet(cloud, { operations: pending.operations }))).toEqual(comparable(run.bundle()));
  });
});
