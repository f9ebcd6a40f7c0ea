// What one execute's script may reach: the run context handed to the sandbox pool and the host API.
import type { ConsentCapabilities, ProjectPair } from '../consents/consentRecord';
import type { ProjectSnapshot } from '../read/snapshot';

export interface ProjectRefEntry {
  ref: string;
  name: string | null;
  source: 'open' | 'local' | 'cloud' | null;
  available: boolean;
}

export interface ProjectProvider {
  list(): Promise<ProjectRefEntry[]>;
  snapshot(ref: string): Promise<ProjectSnapshot>;
}

export interface ListInfo {
  truncated: boolean;
  omitted: number | null;
}

/** What a run lets the proposer do; frozen, made only for authorisations that may propose. */
export interface WriteGrant {
  readonly accountId: string;
  readonly consentId: string;
  readonly clientLabel: string;
  readonly capabilities: Readonly<ConsentCapabilities>;
  pairOf(ref: string): ProjectPair | null;
  charge(): void;
}

export interface RunContext {
  isCurrent(): boolean;
  readonly signal: AbortSignal;
  provider: ProjectProvider | null;
  /** Snapshots pinned by this execute, by reference: each is loaded once and reused. */
  pins: Map<string, Promise<ProjectSnapshot>>;
  /** The run's project references, computed on first use. */
  refs: Promise<ProjectRefEntry[]> | null;
  listInfo: ListInfo | null;
  extraMethods?: ReadonlyArray<string>;
  write?: WriteGrant | null;
}

export const PROPOSAL_METHODS = ['proposals.propose', 'library.listTypes', 'library.getType'] as const;
