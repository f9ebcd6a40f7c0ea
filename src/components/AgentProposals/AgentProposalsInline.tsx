// The agents' proposals inside a project's pending-proposals view: that project's active ones and
// those with an answer still to read.
import type { ProposalsController } from '../../agent/proposals/controller';
import { getProposalsController } from '../../agent/proposals/controllerPage';
import { ApproveAllControl } from './ApproveAllControl';
import { ProposalList } from './ProposalList';
import { pendingIds, proposalsOfPlace } from './proposalLists';
import { proposalsTitle } from './proposalTexts';
import { useProposalsState } from './useProposals';
import './agentProposals.css';

export function AgentProposalsInline({ projectId, controller = getProposalsController() }: { projectId: string | null; controller?: ProposalsController }) {
  const state = useProposalsState(controller);
  if (state.owner === null || !projectId) return null;
  const shown = proposalsOfPlace(state, projectId);
  if (shown.length === 0) return null;
  return (
    <section className="agent-proposals agent-proposals--inline" data-role="agent-proposals-inline">
      <h3 className="proposals-panel__subtitle">{proposalsTitle()}</h3>
      <ApproveAllControl ids={pendingIds(shown)} state={state} controller={controller} />
      <ProposalList items={shown} state={state} controller={controller} approvable={() => true} />
    </section>
  );
}
