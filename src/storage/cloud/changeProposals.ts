// Changes proposed by technicians, kept as rows of the cloud project until someone who may edit
// decides on them. Every failure comes out as a CloudError.
import { cloudClient } from './activeClient';
import { toCloudError } from './cloudError';
import { requireCloudUserId } from './cloudProjects';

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
