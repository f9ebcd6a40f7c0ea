// The fault model's driver: builds the device bundle, runs simulated devices in worker threads,
// plays one seeded scenario against them, brings them to rest and checks what became of every
// edit that reached a device's storage.
import path from 'node:path';
import { Worker } from 'node:worker_threads';
import { build } from 'rolldown';
import type { SupabaseClient } from '@supabase/supabase-js';
import { seededRandom } from '../../../src/utils/seededRandom';
import { comparableBundle } from './comparable';
import { EditLedger, type Labels, type LostEdit } from './ledger';
import { NO_FAULTS, type FaultRates } from './network';
import type { DeviceConfig, DeviceMessage, DeviceStatus, DriverMessage, DurableSnapshot, SettleCondition } from './protocol';
import type { FaultGateway } from './gateway';

const repo = path.resolve(import.meta.dirname, '../../..');

/** Bundles the device (the application code included) for worker threads; its entry file. */
export async function buildDeviceBundle(buildDir: string): Promise<string> {
  const outDir = path.join(buildDir, 'fault-model');
  await build({
    input: { device: path.join(repo, 'cloud/tests/faults/device.ts') },
    platform: 'node',
    external: [/^@supabase\//, /^ws$/, /^fake-indexeddb/, /^react(-dom)?(\/|$)/, /^lucide-react/, /^@radix-ui\//, /^node:/],
    plugins: [
      {
        // Build-time values of the page: none here, and no language tables.
        name: 'page-build-values',
        transform(code, id) {
          if (!/\.[cm]?tsx?$/.test(id) || (!code.includes('import.meta.env') && !code.includes('import.meta.glob'))) return null;
          return code
            .replace(/import\.meta\.glob(?:<(?:[^<>]|<[^<>]*>)*>)?\((?:[^()]|\([^()]*\))*\)/g, '({})')
            .replace(/import\.meta\.env/g, '({})');
        },
      },
    ],
    output: { dir: outDir, format: 'esm', entryFileNames: '[name].mjs', chunkFileNames: '[name]-[hash].mjs' },
    logLevel: 'silent',
  });
  return path.join(outDir, 'device.mjs');
}

export interface Account {
  email: string;
  password: string;
}

const REQUEST_TIMEOUT_MS = 20_000;
const SETTLE_LIMIT_MS = 120_000;

class Device {
  private worker: Worker | null = null;
  private pending = new Map<number, (message: DeviceMessage) => void>();
  private nextId = 1;
  incarnation = 0;
  dialogs = 0;
  failures: string[] = [];

  constructor(
    readonly name: string,
    private readonly entry: string,
    private readonly account: Account,
    private readonly ledger: EditLedger,
    private readonly base: Omit<DeviceConfig, 'name' | 'incarnation' | 'email' | 'password' | 'snapshot'>,
  ) {}

  get alive(): boolean {
    return this.worker !== null;
  }

  async start(snapshot: DurableSnapshot | null): Promise<void> {
    this.incarnation += 1;
    const worker = new Worker(this.entry);
    this.worker = worker;
    const ready = new Promise<void>((resolve, reject) => {
      worker.on('message', (message: DeviceMessage) => {
        switch (message.type) {
          case 'ready':
            resolve();
            return;
          case 'edit':
            this.ledger.record(message.record);
            return;
          case 'durable':
            this.ledger.observeDurable(message.devices);
            return;
          case 'dialog':
            this.dialogs += 1;
            if (this.base.trace) console.log(`${this.name} dialog ${message.kind} ${message.choice}: ${message.outcome}`);
            return;
          case 'log':
            console.log(`${this.name}.${this.incarnation} ${message.text}`);
            return;
          case 'error':
            this.failures.push(message.message);
            reject(new Error(`${this.name}: ${message.message}`));
            return;
          default:
            this.pending.get(message.id)?.(message);
            this.pending.delete(message.id);
        }
      });
      worker.once('error', (error) => {
        this.failures.push(String(error));
        reject(error);
      });
      setTimeout(() => reject(new Error(`${this.name}.${this.incarnation} did not start`)), REQUEST_TIMEOUT_MS * 3);
    });
    const config: DeviceConfig = { ...this.base, name: this.name, incarnation: this.incarnation, email: this.account.email, password: this.account.password, snapshot };
    worker.postMessage({ type: 'init', config } satisfies DriverMessage);
    await ready;
  }

  send(message: DriverMessage): void {
    this.worker?.postMessage(message);
  }

  /** A device that stopped answering fails the scenario with its name instead of hanging it. */
  private request(message: { type: 'status' | 'kill' } | { type: 'settle'; until: SettleCondition }, timeoutMs = REQUEST_TIMEOUT_MS): Promise<DeviceMessage> {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        const asked = message.type === 'settle' ? `settle until ${message.until}` : message.type;
        reject(new Error(`${this.name}.${this.incarnation} gave no answer to ${asked}${this.failures.length ? `: ${this.failures.at(-1)}` : ''}`));
      }, timeoutMs);
      this.pending.set(id, (answer) => {
        clearTimeout(timer);
        resolve(answer);
      });
      this.send({ ...message, id });
    });
  }

  async status(): Promise<DeviceStatus> {
    const answer = await this.request({ type: 'status' });
    return (answer as Extract<DeviceMessage, { type: 'status' }>).status;
  }

  /** Resolves once the device's saves meet the condition; the limit only keeps a stuck device from hanging the run. */
  async settle(until: SettleCondition): Promise<void> {
    await this.request({ type: 'settle', until }, SETTLE_LIMIT_MS);
  }

  /** Killed between two of its tasks: what it had committed survives, nothing else. */
  async kill(): Promise<DurableSnapshot> {
    const answer = await this.request({ type: 'kill' });
    await this.worker?.terminate();
    this.worker = null;
    return (answer as Extract<DeviceMessage, { type: 'killed' }>).snapshot;
  }

  async stop(): Promise<void> {
    await this.worker?.terminate();
    this.worker = null;
  }
}

export interface ScenarioOptions {
  seed: number;
  edits: number;
  clients: number;
  /** Faults on requests and frames, kills and restarts; else frames only. */
  severe: boolean;
  /** Each device edits only the records it created. */
  disjoint: boolean;
  restartGateway: boolean;
}

export interface ScenarioResult {
  seed: number;
  edits: number;
  durable: number;
  lost: LostEdit[];
  dialogs: number;
  kills: number;
  divergent: string[];
}

export interface ScenarioEnvironment {
  entry: string;
  gateway: FaultGateway;
  publishableKey: string;
  accounts: Account[];
  /** Makes the seed's cloud project, shared with every account; its id. */
  createProject: (seed: number) => Promise<string>;
  /** Reads the cloud row with every right. */
  service: SupabaseClient;
  timeScale: number;
  trace: boolean;
}

const MERGE_RUNNING: ReadonlySet<string> = new Set(['checking-merge', 'rebasing']);

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

function randomRates(random: () => number, severe: boolean): FaultRates {
  if (!severe) {
    return { ...NO_FAULTS, dropFrame: random() * 0.2, duplicateFrame: random() * 0.1, reorderFrame: random() * 0.1, maxFrameDelayMs: random() * 60 };
  }
  return {
    dropRequest: random() * 0.15,
    loseAnswer: random() * 0.15,
    duplicateRequest: random() * 0.1,
    maxRequestDelayMs: random() * 80,
    dropFrame: random() * 0.15,
    duplicateFrame: random() * 0.1,
    reorderFrame: random() * 0.1,
    maxFrameDelayMs: random() * 60,
  };
}

export async function runScenario(env: ScenarioEnvironment, options: ScenarioOptions): Promise<ScenarioResult> {
  const random = seededRandom(options.seed);
  const ledger = new EditLedger();
  const cloudProjectId = await env.createProject(options.seed);
  const devices = Array.from({ length: options.clients }, (_, index) =>
    new Device(`c${index}`, env.entry, env.accounts[index % env.accounts.length], ledger, {
      seed: options.seed,
      backendUrl: env.gateway.url,
      publishableKey: env.publishableKey,
      cloudProjectId,
      timeScale: env.timeScale,
      trace: env.trace,
    }),
  );
  let kills = 0;
  try {
    for (const device of devices) await device.start(null);
    const gatewayRestartAt = options.restartGateway ? Math.floor(random() * options.edits) : -1;
    const cutUntil = new Map<Device, number>();
    let unsaved: Device[] = [];
    for (let step = 0; step < options.edits; step += 1) {
      if (random() < 0.05) {
        const device = devices[Math.floor(random() * devices.length)];
        device.send({ type: 'faults', rates: random() < 0.25 ? NO_FAULTS : randomRates(random, options.severe) });
      }
      if (options.severe && random() < 0.012) {
        const device = devices[Math.floor(random() * devices.length)];
        const snapshot = await device.kill();
        kills += 1;
        if (env.trace) console.log(`${device.name}.${device.incarnation} killed at step ${step}`);
        await device.start(snapshot);
        device.send({ type: 'faults', rates: randomRates(random, true) });
      }
      if (options.severe && random() < 0.01) {
        const device = devices[Math.floor(random() * devices.length)];
        device.send({ type: 'cut' });
        cutUntil.set(device, step + 5 + Math.floor(random() * 30));
      }
      for (const [device, until] of cutUntil) {
        if (step >= until) {
          device.send({ type: 'heal' });
          cutUntil.delete(device);
        }
      }
      if (step === gatewayRestartAt) await env.gateway.restart();
      const editor = devices[Math.floor(random() * devices.length)];
      if (options.disjoint) unsaved = await paceDisjointEdit(editor, unsaved, random);
      editor.send({ type: 'edit', disjoint: options.disjoint });
      // Bursts of edits with pauses between them, so saves, events and merges happen while others edit.
      if (!options.disjoint) await sleep(random() < 0.15 ? 80 + random() * 170 : 2 + random() * 8);
    }
    return await bringToRest(env, devices, ledger, cloudProjectId, options, kills);
  } finally {
    await Promise.all(devices.map((device) => device.stop()));
  }
}

/**
 * Disjoint edits are paced by the devices' saves, not by the clock. Before an edit every earlier
 * edit is saved, or, now and then, all but the last one, whose save need only be on its way when
 * another device edits: those two saves meet. A save then races at most the save before its edit
 * and the one after, so no device loses the three races in a row that ask the user, however slow
 * or loaded the machine. Returns the devices whose edit may still be unsaved, the editor last.
 */
async function paceDisjointEdit(editor: Device, unsaved: Device[], random: () => number): Promise<Device[]> {
  const last = unsaved.at(-1);
  const meet = last !== undefined && last !== editor && random() < 0.25 ? last : null;
  for (const device of unsaved) if (device !== meet) await device.settle('saved');
  if (meet) await meet.settle('sending');
  return meet ? [meet, editor] : [editor];
}

function differingKeys(a: string, b: string): string[] {
  const left = JSON.parse(a) as Record<string, unknown>;
  const right = JSON.parse(b) as Record<string, unknown>;
  return [...new Set([...Object.keys(left), ...Object.keys(right)])]
    .filter((key) => JSON.stringify(left[key]) !== JSON.stringify(right[key]))
    .map((key) => {
      if (!Array.isArray(left[key]) || !Array.isArray(right[key])) return key;
      const byId = (list: unknown[]) => new Map(list.map((r) => [(r as { id: string }).id, JSON.stringify(r)]));
      const mine = byId(left[key] as unknown[]);
      const theirs = byId(right[key] as unknown[]);
      const ids = [...new Set([...mine.keys(), ...theirs.keys()])].filter((id) => mine.get(id) !== theirs.get(id));
      return `${key} [${ids.map((id) => `${id}: ${mine.has(id) ? (theirs.has(id) ? 'differs' : 'only here') : 'only in the cloud'}`).join(', ')}]`;
    });
}

async function cloudRow(service: SupabaseClient, id: string): Promise<{ revision: number; bundle: Record<string, unknown> }> {
  const { data, error } = await service.from('projects').select('cloud_revision,project_bundle').eq('id', id).single();
  if (error || !data) throw new Error(`reading the cloud project failed: ${error?.message}`);
  return { revision: data.cloud_revision as number, bundle: data.project_bundle as Record<string, unknown> };
}

async function bringToRest(env: ScenarioEnvironment, devices: Device[], ledger: EditLedger, cloudProjectId: string, options: ScenarioOptions, kills: number): Promise<ScenarioResult> {
  for (const device of devices) {
    device.send({ type: 'faults', rates: NO_FAULTS });
    device.send({ type: 'heal' });
  }
  await sleep(200);
  // A network change at the end: every device reconnects and asks for the latest revision.
  for (const device of devices) device.send({ type: 'drop-sockets' });
  const deadline = Date.now() + 30_000;
  let statuses: DeviceStatus[] = [];
  let cloud = await cloudRow(env.service, cloudProjectId);
  for (;;) {
    await sleep(250);
    cloud = await cloudRow(env.service, cloudProjectId);
    statuses = await Promise.all(devices.map((device) => device.status()));
    const expected = comparableBundle(cloud.bundle);
    const settled = statuses.every(
      // A collision or a failed read the user has since resolved stays the merge state until the next run.
      (s) => s.status === 'synced' && s.outboxEmpty && !s.inFlight && !MERGE_RUNNING.has(s.merge) && !s.remoteNewer && s.cloudRevision === cloud.revision && s.comparable === expected,
    );
    if (settled || Date.now() > deadline) break;
  }
  const expected = comparableBundle(cloud.bundle);
  const divergent = statuses.flatMap((s, index) => {
    const problems: string[] = [];
    if (s.status !== 'synced') problems.push(`status ${s.status}`);
    if (!s.outboxEmpty) problems.push('outbox holds entries');
    if (s.cloudRevision !== cloud.revision) problems.push(`revision ${s.cloudRevision} of ${cloud.revision}`);
    if (s.inFlight || MERGE_RUNNING.has(s.merge) || s.remoteNewer) problems.push(`save on the way ${s.inFlight}, merge ${s.merge}, remote newer ${s.remoteNewer}`);
    if (s.comparable !== expected) problems.push(`project differs from the cloud in ${differingKeys(s.comparable, expected).join(', ')}`);
    return problems.length ? [`${devices[index].name}: ${problems.join(', ')}`] : [];
  });
  const cloudDevices: Labels = (Array.isArray(cloud.bundle.devices) ? (cloud.bundle.devices as Array<{ id: string; label: string }>) : []).map((d) => ({ id: d.id, label: d.label }));
  const lost = ledger.lostEdits({ cloudDevices, recoveryDevices: statuses.flatMap((s) => s.recoveryDevices) });
  return {
    seed: options.seed,
    edits: ledger.editCount,
    durable: ledger.durableCount,
    lost,
    dialogs: devices.reduce((sum, device) => sum + device.dialogs, 0),
    kills,
    divergent,
  };
}
