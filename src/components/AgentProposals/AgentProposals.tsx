// The proposals panel of the preferences: every proposal of the signed-in account, newest first.
// New projects are approved here; changes to an existing project from that project's editor.
import { translate } from '../../i18n';
import type { ProposalsController } from '../../agent/proposals/controller';
import type { ApprovalRun } from '../../agent/proposals/controllerRun';
import { getApprovalRun, getProposalsController } from '../../agent/proposals/controllerPage';
import { ApprovalRunStatus } from './ApprovalRunStatus';
import { ApproveEverywhereControl } from './ApproveEverywhereControl';
import { ProposalList } from './ProposalList';
import { proposalsTitle } from './proposalTexts';
import { useProposalsState, useRunState } from './useProposals';
import './agentProposals.css';

export function AgentProposals({ controller = getProposalsController(), run = getApprovalRun() }: { controller?: ProposalsController; run?: ApprovalRun }) {
  const state = useProposalsState(controller);
  const runState = useRunState(run);
  if (state.owner === null) return null;
  return (
    <section className="card agent-proposals" aria-labelledby="pref-agent-proposals" data-role="agent-proposals">
      <h2 id="pref-agent-proposals" className="card__title">
        {proposalsTitle()}
      </h2>
      <p className="card__note">
        {translate(
          'Le modifiche proposte dagli agenti restano qui, solo su questo computer e solo per il tuo account. Nulla cambia finché non approvi tu: i nuovi progetti da qui, le modifiche a un progetto esistente dal suo editor.',
        )}
      </p>
      {state.error === 'load_failed' && <p role="alert">{translate('Impossibile leggere le proposte.')}</p>}
      {state.loaded && state.items.length === 0 && <p className="muted">{translate('Nessuna proposta.')}</p>}
      <ApprovalRunStatus state={runState} run={run} />
      <ApproveEverywhereControl state={state} runState={runState} run={run} />
      <ProposalList items={state.items} state={state} controller={controller} approvable={(item) => item.kind === 'new'} />
    </section>
  );
}
