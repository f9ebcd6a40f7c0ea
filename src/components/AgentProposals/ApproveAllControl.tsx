// Approving every pending proposal in view at once, after one confirmation: each is previewed and
// approved against the project as it is at that moment.
import { useState } from 'react';
import { translate } from '../../i18n';
import type { ProposalsController, ProposalsState } from '../../agent/proposals/controller';
import { approvedCount, notAppliedNote, sameReadWarning } from './proposalTexts';

export interface ApproveAllControlProps {
  ids: ReadonlyArray<string>;
  state: ProposalsState;
  controller: Pick<ProposalsController, 'approveAll'>;
}

export function ApproveAllControl({ ids, state, controller }: ApproveAllControlProps) {
  const [asking, setAsking] = useState(false);
  const [outcome, setOutcome] = useState<{ applied: number; total: number } | null>(null);
  const running = state.bulk !== null;
  if (ids.length < 2 && !running && outcome === null) return null;
  const busy = state.busyId !== null;

  const approveAll = async () => {
    setAsking(false);
    setOutcome(await controller.approveAll(ids));
  };

  return (
    <div className="agent-proposals__bulk" data-role="approve-all">
      {state.bulk !== null && (
        <p role="status">
          {translate('Approvazione in corso…')} {state.bulk.done}/{state.bulk.total}
        </p>
      )}
      {outcome !== null && !running && (
        <p role="status">
          {approvedCount(outcome.applied, outcome.total)}
          {outcome.applied < outcome.total && <> {notAppliedNote()}</>}
        </p>
      )}
      {asking && ids.length >= 2 ? (
        <div className="agent-proposals__confirm">
          <p>
            {translate('Approvare tutte le proposte in attesa ({0})? Ognuna viene verificata sul progetto com’è adesso e applicata subito, senza anteprima.', [ids.length])}{' '}
            {sameReadWarning()}
          </p>
          <button type="button" className="button button--primary button--small" disabled={busy} onClick={() => void approveAll()}>
            {translate('Approva tutte')}
          </button>
          <button type="button" className="button button--secondary button--small" onClick={() => setAsking(false)}>
            {translate('Annulla')}
          </button>
        </div>
      ) : (
        ids.length >= 2 && (
          <button type="button" className="button button--secondary button--small" disabled={busy} onClick={() => setAsking(true)}>
            {translate('Approva tutte')}
          </button>
        )
      )}
    </div>
  );
}
