// Messages between the fault model's driver and its simulated devices (one worker thread each).
import type { EditRecord, Labels } from './ledger';
import type { FaultRates } from './network';

/** What a device had committed to storage when it was killed; a restart begins from it. */
export interface DurableSnapshot {
  metas: unknown[];
  data: unknown[];
  recovery: unknown[];
  local: Array<[string, string]>;
}

export interface DeviceConfig {
  name: string;
  incarnation: number;
  seed: number;
  backendUrl: string;
  publishableKey: string;
  email: string;
  password: string;
  cloudProjectId: string;
  /** The device's timers run this many times faster than real time. */
  timeScale: number;
  snapshot: DurableSnapshot | null;
  /** Reports every change of the sync and merge state. */
  trace: boolean;
}

export interface DeviceStatus {
  status: string;
  outboxEmpty: boolean;
  inFlight: boolean;
  merge: string;
  remoteNewer: boolean;
  cloudRevision: number | null;
  devices: Labels;
  /** The whole project, lists ordered by id, for comparison with the cloud. */
  comparable: string;
  recoveryDevices: Labels[];
}

/**
 * What a device's edits wait for: `saved`, every local change acknowledged by the cloud and no
 * merge running; `sending`, a save on its way or everything saved.
 */
export type SettleCondition = 'sending' | 'saved';

export type DriverMessage =
  | { type: 'init'; config: DeviceConfig }
  | { type: 'edit'; disjoint: boolean }
  | { type: 'faults'; rates: FaultRates }
  | { type: 'cut' }
  | { type: 'heal' }
  | { type: 'drop-sockets' }
  | { type: 'status'; id: number }
  | { type: 'settle'; id: number; until: SettleCondition }
  | { type: 'kill'; id: number };

export type DeviceMessage =
  | { type: 'ready' }
  | { type: 'edit'; record: EditRecord }
  | { type: 'durable'; devices: Labels }
  | { type: 'dialog'; kind: string; choice: string; outcome: string }
  | { type: 'status'; id: number; status: DeviceStatus }
  | { type: 'settled'; id: number }
  | { type: 'killed'; id: number; snapshot: DurableSnapshot }
  | { type: 'log'; text: string }
  | { type: 'error'; message: string };
