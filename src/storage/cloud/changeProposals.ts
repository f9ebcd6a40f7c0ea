// Changes proposed by technicians, kept as rows of the cloud project until someone who may edit
// decides on them. Every failure comes out as a CloudError.
import { translate } from '../../i18n/translate';
import { cloudClient } from './activeClient';
import { CloudError, toCloudError } from './cloudError';
import { requireCloudUserId } from './cloudProjects';
import { readAllRows } from './pagedRead';

export type ProposalCategory = 'commissioning' | 'connections' | 'racks';

export interface NewChangeProposal {
  projectId: string;
  category: ProposalCategory;
  targetId: string;
  summary: string;
  changes: Record<string, unknown>;
  note?: string | null;
}

/** Sends the proposal in the signed-in user's name; the backend makes it pending. */
export async function createChangeProposal({ projectId, category, targetId, summary, changes, note }: NewChangeProposal): Promise<{ id: string }> {
  const userId = await requireCloudUserId();
  const row = { project_id: projectId, proposed_by: userId, category, target_id: targetId, summary, changes, note: note ? note : null };
  let answer: { data: { id: string } | null; error: unknown };
  try {
    answer = await cloudClient().from('project_change_proposals').insert(row).select('id').single();
  } catch (error) {
    throw toCloudError(error);
  }
  if (answer.error || !answer.data) throw toCloudError(answer.error);
  return { id: String(answer.data.id) };
}

export type ProposalStatus = 'pending' | 'approved' | 'rejected';

export interface ChangeProposal {
  id: string;
  proposedBy: string;
  status: ProposalStatus;
  /** As stored: a row written by an older or a foreign client may carry a category unknown here. */
  category: string;
  targetId: string;
  summary: string;
  changes: unknown;
  note: string | null;
  createdAt: string;
  resolvedAt: string | null;
  resolvedBy: string | null;
  resolutionNote: string | null;
}

interface ProposalRow {
  id: string;
  proposed_by: string;
  status: ProposalStatus;
  category: string;
  target_id: string;
  summary: string;
  changes: unknown;
  note: string | null;
  created_at: string;
  resolved_at: string | null;
  resolved_by: string | null;
  resolution_note: string | null;
}

const PROPOSAL_COLUMNS = 'id,proposed_by,status,category,target_id,summary,changes,note,created_at,resolved_at,resolved_by,resolution_note';

const proposalFromRow = (row: ProposalRow): ChangeProposal => ({
  id: row.id,
  proposedBy: row.proposed_by,
  status: row.status,
  category: row.category,
  targetId: row.target_id,
  summary: row.summary,
  changes: row.changes,
  note: row.note,
  createdAt: row.created_at,
  resolvedAt: row.resolved_at,
  resolvedBy: row.resolved_by,
  resolutionNote: row.resolution_note,
});

/** Every proposal of the project, newest first: read page by page past the backend's row cap. */
export async function listChangeProposals(projectId: string): Promise<ChangeProposal[]> {
  const rows = await readAllRows<ProposalRow>((from, to) =>
    cloudClient()
      .from('project_change_proposals')
      .select(PROPOSAL_COLUMNS, { count: 'exact' })
      .eq('project_id', projectId)
      .order('created_at', { ascending: false })
      .order('id', { ascending: false })
      .range(from, to),
  );
  return rows.map(proposalFromRow);
}

/** Approves or rejects a pending proposal in the signed-in user's name; a row not reached is a failure. */
export async function resolveChangeProposal(id: string, status: 'approved' | 'rejected', note: string | null = null): Promise<void> {
  const userId = await requireCloudUserId();
  let answer: { data: unknown[] | null; error: unknown };
  try {
    answer = await cloudClient()
      .from('project_change_proposals')
      .update({ status, resolved_at: new Date().toISOString(), resolved_by: userId, resolution_note: note ? note : null })
      .eq('id', id)
      .select('id');
  } catch (error) {
    throw toCloudError(error);
  }
  if (answer.error) throw toCloudError(answer.error);
  if (!answer.data || answer.data.length === 0) {
    throw new CloudError(translate('La proposta non è più in attesa o non puoi deciderla.'), 'forbidden');
  }
}
