// Starts the approval of every pending proposal across projects, after one explanation: the app
// opens each project in turn, so the user should leave it alone until it is done.
import { useState } from 'react';
import { translate } from '../../i18n';
import { planApprovals, type ProposalsState } from '../../agent/proposals/controller';
import type { ApprovalRun, ApprovalRunState } from '../../agent/proposals/controllerRun';
import { sameReadWarning } from './proposalTexts';

export interface ApproveEverywhereControlProps {
  state: ProposalsState;
  runState: ApprovalRunState;
  run: Pick<ApprovalRun, 'start'>;
}

export function ApproveEverywhereControl({ state, runState, run }: ApproveEverywhereControlProps) {
  const [asking, setAsking] = useState(false);
  const plan = planApprovals(state.items);
  if (runState.status === 'running' || (plan.groups.length === 0 && plan.total < 2)) return null;
  const busy = state.busyId !== null;
  return (
    <div className="agent-proposals__bulk" data-role="approve-everywhere">
      {asking && (
        <p>
          {translate('Quorl apre un progetto alla volta, approva le sue proposte, lo salva e passa al successivo. Proposte da approvare: {0}. Non usare l’app finché non ha finito.', [plan.total])}{' '}
          {sameReadWarning()}
        </p>
      )}
      <button
        type="button"
        className="button button--secondary button--small"
        disabled={busy}
        onClick={() => {
          if (!asking) return setAsking(true);
          setAsking(false);
          void run.start();
        }}
      >
        {translate('Approva tutte')}
      </button>
      {asking && (
        <button type="button" className="button button--secondary button--small" onClick={() => setAsking(false)}>
          {translate('Annulla')}
        </button>
      )}
    </div>
  );
}
