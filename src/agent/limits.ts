// Every bound of agent access in one frozen table. The agent host merges overrides into it once at
// start and hands the merged table to every part; no part reads the defaults directly.

const KIB = 1024;
const MIB = 1024 * KIB;

const defaults = {
  // Sandbox engine and worker.
  vmMemoryBytes: 64 * MIB,
  wasmInitialBytes: 16 * MIB,
  wasmMaxBytes: 256 * MIB,
  softWasmBytes: 192 * MIB,
  recycleWasmBytes: 96 * MIB,
  stackBytes: 512 * KIB,
  deadlineMs: 5_000,
  killGraceMs: 250,
  workerReadyMs: 10_000,
  maxHostCalls: 500,
  maxLogBytes: 64 * KIB,
  maxLogCalls: 5_000,
  maxLogLineChars: 4_096,
  maxResultBytes: 256 * KIB,
  maxCodeBytes: 64 * KIB,
  maxErrorChars: 2_048,
  maxHostArgsBytes: 4 * KIB,
  maxProposalArgsBytes: 96 * KIB,
  maxHostPayloadBytes: 8 * MIB,
  maxJsonDepth: 64,
  jobsPerBatch: 5_000,
  queueMax: 4,
  queueWaitMs: 8_000,
  disableInnerDeadline: false as boolean,

  // Executes, snapshots and pages.
  executePerConsentMax: 2,
  scanCap: 20_000,
  listCap: 10_000,
  countCap: 10_000,
  nestedCap: 64,
  snapshotBytes: 64 * MIB,
  retainedBytesPerExecute: 128 * MIB,
  retainedBytesHost: 256 * MIB,
  pageDefault: 200,
  pageMax: 500,
  searchLimitDefault: 20,
  searchLimitMax: 100,
  searchQueryMax: 100,
  projectsPerExecute: 8,
  projectRefsMax: 50,
  discoveryPageDefault: 50,
  discoveryPageMax: 100,

  // Authorisations.
  consentMinTtlMs: 60_000,
  consentMaxTtlMs: 2_592_000_000,
  consentLabelMax: 100,

  // Cloud reads.
  cloudBundleBytes: 150 * MIB,
  cloudCheckBytes: 256 * KIB,
  cloudCheckTimeoutMs: 10_000,
  cloudDiscoveryRowsMax: 500,
  cloudDiscoveryBytes: 64 * KIB,
  cloudReadTimeoutMs: 60_000,

  // Usage budget, per execute and per authorisation window.
  maxAttemptsPerExecute: 16,
  maxCloudChecksPerExecute: 100,
  maxBytesInPerExecute: 256 * MIB,
  budgetWindowMs: 600_000,
  maxBytesInPerWindow: 1024 * MIB,
  maxAttemptsPerWindow: 200,
  maxChecksPerWindow: 2_000,
  maxDiscoveriesPerExecute: 1,
  maxDiscoveriesPerWindow: 60,
  proposalsPerExecute: 5,
  proposalsPerWindow: 30,

  // Relay.
  relayPort: 47821,
  relayMaxBodyBytes: 512 * KIB,
  relayMaxResponseBytes: 2 * MIB,
  relayRequestTimeoutMs: 100_000,
  relayMaxInflight: 8,

  // Proposals.
  proposalNoteMax: 1_000,
  proposalPendingPerConsent: 20,
  proposalPendingPerAccount: 100,
  proposalNewProjectPendingMax: 5,
  proposalRecordsPerAccount: 200,
  proposalBytesPerAccount: 8 * MIB,
  proposalTerminalRetentionMs: 2_592_000_000,
};

export type AgentAccessLimits = Readonly<typeof defaults>;

export const agentAccessLimits: AgentAccessLimits = Object.freeze({ ...defaults });

/** A new frozen table: every default, with the given keys replacing theirs. */
export function withLimits(overrides?: Partial<AgentAccessLimits> | null): AgentAccessLimits {
  return Object.freeze({ ...agentAccessLimits, ...(overrides ?? {}) });
}
