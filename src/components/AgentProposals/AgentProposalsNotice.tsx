// The floating notice of agents' proposals: on the dashboard the new-project ones, inside a
// project that project's own. It stays while an answer is left to read or a run is under way.
import { useState } from 'react';
import { translatePlural } from '../../i18n';
import type { ProposalsController } from '../../agent/proposals/controller';
import type { ApprovalRun } from '../../agent/proposals/controllerRun';
import { getApprovalRun, getProposalsController } from '../../agent/proposals/controllerPage';
import { ApprovalRunStatus } from './ApprovalRunStatus';
import { ApproveAllControl } from './ApproveAllControl';
import { ProposalList } from './ProposalList';
import { isActive, pendingIds, proposalsOfPlace } from './proposalLists';
import { proposalsTitle } from './proposalTexts';
import { useProposalsState, useRunState } from './useProposals';
import './agentProposals.css';

export interface AgentProposalsNoticeProps {
  projectId: string | null;
  controller?: ProposalsController;
  run?: ApprovalRun;
}

export function AgentProposalsNotice({ projectId, controller = getProposalsController(), run = getApprovalRun() }: AgentProposalsNoticeProps) {
  const state = useProposalsState(controller);
  const runState = useRunState(run);
  const [open, setOpen] = useState(false);
  if (state.owner === null) return null;
  const shown = proposalsOfPlace(state, projectId);
  if (shown.length === 0 && runState.status === 'idle') return null;
  const active = shown.filter(isActive).length;
  return (
    <aside className="agent-proposals-notice no-print" data-role="agent-proposals-notice">
      <ApprovalRunStatus state={runState} run={run} />
      {shown.length > 0 && (
        <button type="button" className="button button--primary agent-proposals-notice__toggle" aria-expanded={open} onClick={() => setOpen(!open)}>
          {active > 0
            ? translatePlural(active, 'Proposta di un agente AI: {n} da esaminare', 'Proposte di agenti AI: {n} da esaminare')
            : proposalsTitle()}
        </button>
      )}
      {open && shown.length > 0 && (
        <div className="agent-proposals-notice__body">
          <ApproveAllControl ids={pendingIds(shown)} state={state} controller={controller} />
          <ProposalList items={shown} state={state} controller={controller} approvable={() => true} />
        </div>
      )}
    </aside>
  );
}
