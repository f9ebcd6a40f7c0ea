// What the proposals controller, the approval run and the screens read of the inbox and of the
// approval controller: only the members they use, so that the screens stay independent of how
// records are stored and how an approval works inside.
import type { BatchStep, Effects } from '../batches';

export type ProposalKind = 'new' | 'existing';
export type ProposalState = 'pending' | 'applying' | 'applied' | 'conflict' | 'rejected' | 'revoked';
export type Persistence = 'local' | 'memory' | 'synced' | 'unknown';

/** The members of a stored proposal that the screens and the run read. */
export interface ProposalRecordLike {
  id: string;
  accountId: string;
  clientLabel: string;
  kind: ProposalKind;
  target: { name?: string | null; localId?: string | null; cloudId?: string | null };
  note: string | null;
  effects: Omit<Effects, 'steps'> | null;
  state: ProposalState;
  createdAt: number;
  updatedAt: number;
  reason?: string;
  plannedLocalId?: string;
  createdLocalId?: string;
}

export interface InboxEventLike {
  type: string;
  accountId: string;
  id?: string;
}

export interface ProposalInboxLike {
  subscribe(listener: (event: InboxEventLike) => void): () => void;
  /** Every record of the account, newest first. */
  list(accountId: string): Promise<ReadonlyArray<ProposalRecordLike>>;
}

export interface ProposalPreview {
  kind: ProposalKind;
  name: string | null;
  counts: Omit<Effects, 'steps'>;
  steps: ReadonlyArray<BatchStep>;
  hash: string;
}

/** The answer of a preview, an approval or a rejection. */
export type ApprovalAnswer =
  | { status: 'ready' | 'changed'; preview: ProposalPreview }
  | { status: 'applied'; record: ProposalRecordLike; warning?: string }
  | { status: 'rejected' | 'busy' }
  | { status: 'pending' | 'conflict' | 'revoked' | 'unavailable'; reason: string; detail?: string }
  | { status: 'stale'; state?: ProposalState | null };

/** The published approval controller, present while agent access runs. */
export interface ApprovalActions {
  preview(accountId: string, proposalId: string): Promise<ApprovalAnswer>;
  approve(accountId: string, proposalId: string, hash: unknown): Promise<ApprovalAnswer>;
  reject(accountId: string, proposalId: string): Promise<ApprovalAnswer>;
}
