// A model run of the library sync: several facades of one organization library doing random
// writes, removals and syncs over flaky connections, two of them windows of one device sharing
// its library cache. After quiescence and a random choice on every conflict, every facade must
// show the cloud's values with nothing left pending, and the last value each one wrote must have
// reached the cloud at some point or sit in its device's archive. Windows of one device share
// their records, so a later write in either supersedes an earlier one, as in a single window.
// On the virtual clock (the default) every backend call waits a random time on its way there and
// on its way back, and so does every message between windows: the seed alone decides how the
// passes, the auto-syncs and the windows interleave.
import { IDBFactory } from 'fake-indexeddb';
import { canonicalEqual } from '../../../storage/canonicalJson';
import { createLibraryCache, type LibraryCache } from '../../../storage/libraryCache';
import type { ChannelLike } from '../../../storage/libraryCache/constants';
import { seededRandom } from '../../../utils/seededRandom';
import { LibraryTransportError, type DeviceLibraryTransport } from '../deviceLibraryService';
import { LibrarySyncEngine } from '../engine';
import type { EntryData, LibraryEntryKind } from '../entries';
import { realClock, virtualClock, type ModelClock } from './virtualClock';

export interface ModelOptions {
  seed: number;
  steps: number;
  scope: string;
  /** A transport of the backend as the given user reaches it. */
  connect: (user: 'first' | 'second') => Promise<DeviceLibraryTransport> | DeviceLibraryTransport;
  mergeStoredRecords?: boolean;
  /** 'real' for a real backend, whose calls take real time. */
  time?: 'virtual' | 'real';
  /** Up to this many milliseconds (and at least one) between steps. */
  stepGapMs?: number;
  /** Up to this many milliseconds before a call reaches the backend, and again before its answer returns. */
  callDelayMs?: number;
  /** Up to this many milliseconds before another window of the device hears of a write. */
  channelDelayMs?: number;
}

const VIRTUAL_DEFAULTS = { stepGapMs: 40, callDelayMs: 250, channelDelayMs: 100 };
/** A pause step waits up to this long, so that auto-syncs and answers in flight land between steps. */
const PAUSE_STEP_MS = 1_000;

export interface ModelReport {
  violations: string[];
  /** Every value the backend stored, by key, as the writers saw the writes commit. */
  stored: Map<string, EntryData[]>;
  operations: number;
  conflictsResolved: number;
}

const KIND: LibraryEntryKind = 'custom_device';
const IDS = ['alpha', 'beta', 'gamma', 'delta'];

interface Faults {
  offline: boolean;
  loseAnswers: boolean;
}

/** A wait of up to `max` milliseconds drawn from `random`; none at all for a max of zero. */
const jitter = (random: () => number, max: number) => (): Promise<void> | null =>
  max > 0 ? new Promise((resolve) => setTimeout(resolve, Math.floor(random() * max))) : null;

/**
 * The transport of one device with cut-offs, answers lost after the backend committed, and a
 * wait on the way to the backend and on the way back.
 */
function flaky(inner: DeviceLibraryTransport, faults: Faults, stored: Map<string, EntryData[]>, travel: () => Promise<void> | null): DeviceLibraryTransport {
  const cut = () => new LibraryTransportError('TypeError: fetch failed', 'network');
  const guard = async <T>(call: () => Promise<T>, onCommit?: (value: T) => void): Promise<T> => {
    await travel();
    if (faults.offline) throw cut();
    const value = await call();
    onCommit?.(value);
    await travel();
    if (faults.loseAnswers) throw cut();
    return value;
  };
  const log = (id: string, data: EntryData) => {
    const list = stored.get(id) ?? [];
    list.push(data);
    stored.set(id, list);
  };
  return {
    fetchScope: (scope) => guard(() => inner.fetchScope(scope)),
    fetchEntry: (scope, kind, id) => guard(() => inner.fetchEntry(scope, kind, id)),
    insertEntry: (scope, kind, id, data, createdBy, options) => guard(() => inner.insertEntry(scope, kind, id, data, createdBy, options), () => log(id, data)),
    updateEntry: (scope, kind, id, data, token) => guard(() => inner.updateEntry(scope, kind, id, data, token), () => log(id, data)),
    removeEntry: (scope, kind, id, token) => guard(() => inner.removeEntry(scope, kind, id, token)),
    currentUserId: () => inner.currentUserId(),
  };
}

/**
 * Channels between the caches of one device, delivered on a later task as the page's are: each
 * message after a wait of its own, but never before an earlier one of the same sender.
 */
function channelHub(delay: () => number, now: () => number) {
  const peers = new Set<ChannelLike>();
  return (): ChannelLike => {
    const lastDelivery = new Map<ChannelLike, number>();
    const channel: ChannelLike = {
      onmessage: null,
      postMessage: (data) => {
        for (const peer of peers) {
          if (peer === channel) continue;
          const at = Math.max(now() + delay(), lastDelivery.get(peer) ?? -Infinity);
          lastDelivery.set(peer, at);
          setTimeout(() => peer.onmessage?.({ data }), at - now());
        }
      },
      close: () => peers.delete(channel),
    };
    peers.add(channel);
    return channel;
  };
}

interface Facade {
  name: string;
  device: string;
  engine: LibrarySyncEngine;
  cache: LibraryCache;
  faults: Faults;
}

export async function runLibraryModel(options: ModelOptions): Promise<ModelReport> {
  const clock = options.time === 'real' ? realClock() : virtualClock();
  try {
    return await runOn(clock, options);
  } finally {
    clock.release();
  }
}

async function runOn(clock: ModelClock, options: ModelOptions): Promise<ModelReport> {
  const virtual = options.time !== 'real';
  const stepGapMs = options.stepGapMs ?? (virtual ? VIRTUAL_DEFAULTS.stepGapMs : 1);
  const callDelayMs = options.callDelayMs ?? (virtual ? VIRTUAL_DEFAULTS.callDelayMs : 0);
  const channelDelayMs = options.channelDelayMs ?? (virtual ? VIRTUAL_DEFAULTS.channelDelayMs : 0);
  const random = seededRandom(options.seed);
  // The waits draw from a stream of their own, so that a seed makes the same steps with any delays.
  const delays = seededRandom(options.seed ^ 0x5eed5eed);
  const pick = <T>(list: readonly T[]): T => list[Math.floor(random() * list.length)];
  const stored = new Map<string, EntryData[]>();
  const now = () => clock.now();

  const devices = new Map<string, { factory: IDBFactory; hub: () => ChannelLike }>();
  const facades: Facade[] = [];
  const open = async (name: string, device: string, user: 'first' | 'second') => {
    let place = devices.get(device);
    if (!place) {
      place = { factory: new IDBFactory(), hub: channelHub(() => Math.floor(delays() * channelDelayMs), now) };
      devices.set(device, place);
    }
    const cache = await clock.until(createLibraryCache({ indexedDB: place.factory, openChannel: place.hub }));
    const faults: Faults = { offline: false, loseAnswers: false };
    const engine = new LibrarySyncEngine({
      owner: user === 'first' ? 'user-first' : 'user-second',
      storage: cache,
      transport: flaky(await clock.until(Promise.resolve(options.connect(user))), faults, stored, jitter(delays, callDelayMs)),
      onChange: () => undefined,
      now,
      log: { warn: () => undefined, error: () => undefined },
      mergeStoredRecords: options.mergeStoredRecords ?? true,
    });
    cache.subscribeExternal(() => engine.reloadFromStorage());
    facades.push({ name, device, engine, cache, faults });
  };
  await open('laptop window 1', 'laptop', 'first');
  await open('laptop window 2', 'laptop', 'first');
  await open('desktop', 'desktop', 'first');
  await open('colleague', 'colleague', 'second');
  for (const facade of facades) facade.engine.setScope(options.scope);
  await clock.until(Promise.all(facades.map((f) => f.engine.sync())));

  /** The last value each device wrote per id, or null after a removal. */
  const lastWritten = new Map<string, Map<string, EntryData | null>>();
  const wrote = (facade: Facade, id: string, value: EntryData | null) => {
    const ofDevice = lastWritten.get(facade.device) ?? new Map<string, EntryData | null>();
    ofDevice.set(id, value);
    lastWritten.set(facade.device, ofDevice);
  };
  let counter = 0;
  let operations = 0;
  for (let step = 0; step < options.steps; step += 1) {
    // Each step is later than the one before, so that local changes are ordered.
    await clock.sleep(1 + Math.floor(random() * stepGapMs));
    const facade = pick(facades);
    const roll = random();
    operations += 1;
    if (roll < 0.4) {
      counter += 1;
      const id = pick(IDS);
      const data = { id, name: `${facade.name} #${counter}`, v: counter };
      facade.engine.put(KIND, id, data);
      wrote(facade, id, data);
    } else if (roll < 0.55) {
      const id = pick(IDS);
      if (facade.engine.remove(KIND, id)) wrote(facade, id, null);
    } else if (roll < 0.8) {
      void facade.engine.sync();
    } else if (roll < 0.87) {
      facade.faults.offline = !facade.faults.offline;
    } else if (roll < 0.92) {
      facade.faults.loseAnswers = !facade.faults.loseAnswers;
    } else {
      await clock.sleep(Math.floor(random() * PAUSE_STEP_MS));
    }
  }

  // Quiescence: connections back, every cache flushed and heard, syncs until nothing moves, and
  // each conflict resolved by a random choice.
  for (const facade of facades) facade.faults = Object.assign(facade.faults, { offline: false, loseAnswers: false });
  let conflictsResolved = 0;
  let quietRounds = 0;
  for (let round = 0; round < 30 && quietRounds < 2; round += 1) {
    await clock.sleep(10);
    for (const facade of facades) await clock.until(facade.engine.sync());
    await clock.until(Promise.all(facades.map((f) => f.cache.whenIdle())));
    // Long enough for every window to hear of the others' writes.
    await clock.sleep(channelDelayMs + 1);
    let open = 0;
    for (const facade of facades) {
      const status = facade.engine.status();
      for (const conflict of status.conflicts) {
        facade.engine.resolveConflict(conflict.kind, conflict.id, random() < 0.5 ? 'local' : 'remote', conflict.scope);
        conflictsResolved += 1;
        open += 1;
      }
      open += status.pending.new + status.pending.modified + status.pending.deleted + (status.lastError ? 1 : 0);
    }
    // A round without anything open may still have taught the others something: one more.
    quietRounds = open === 0 ? quietRounds + 1 : 0;
  }

  const violations: string[] = [];
  const cloud = await clock.until((async () => (await options.connect('first')).fetchScope(options.scope))());
  const cloudValue = (id: string) => cloud.rows.find((row) => row.kind === KIND && row.id === id)?.data ?? null;
  for (const facade of facades) {
    const status = facade.engine.status();
    const stuck = status.pending.new + status.pending.modified + status.pending.deleted + status.conflicts.length + status.failed.length;
    if (stuck > 0 || status.lastError) violations.push(`${facade.name}: left with ${JSON.stringify({ pending: status.pending, conflicts: status.conflicts.length, failed: status.failed.length, lastError: status.lastError })}`);
    for (const id of IDS) {
      const shown = facade.engine.get(KIND, id);
      if (!canonicalEqual(shown, cloudValue(id))) violations.push(`${facade.name}: shows ${JSON.stringify(shown)} for ${id}, the cloud ${JSON.stringify(cloudValue(id))}`);
    }
  }
  for (const [device, values] of lastWritten) {
    const archive = facades.filter((f) => f.device === device).flatMap((f) => f.engine.getArchive());
    for (const [id, value] of values) {
      if (value === null) continue;
      const reached = (stored.get(id) ?? []).some((data) => canonicalEqual(data, value));
      const archived = archive.some((record) => record.id === id && canonicalEqual(record.data, value));
      if (!reached && !archived) violations.push(`${device}: its last value of ${id} (${JSON.stringify(value)}) neither reached the cloud nor sits in its archive`);
    }
  }
  for (const facade of facades) facade.cache.close();
  return { violations, stored, operations, conflictsResolved };
}
