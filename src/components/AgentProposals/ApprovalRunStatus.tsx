// Where the approval of every project's proposals stands, and how it ended.
import { translate } from '../../i18n';
import type { ApprovalRun, ApprovalRunState } from '../../agent/proposals/controllerRun';
import { approvedCount, notAppliedNote } from './proposalTexts';

export function ApprovalRunStatus({ state, run }: { state: ApprovalRunState; run: Pick<ApprovalRun, 'stop' | 'dismiss'> }) {
  if (state.status === 'idle') return null;
  if (state.status === 'running') {
    return (
      <div className="agent-proposals__run" role="status" data-role="approval-run">
        <p>{translate('Approvazione delle proposte in corso: progetto {0} di {1}…', [Math.max(1, state.index), Math.max(1, state.projects)])}</p>
        <button type="button" className="button button--secondary button--small" onClick={() => run.stop()}>
          {translate('Annulla')}
        </button>
      </div>
    );
  }
  const cutShort = state.reason !== null && state.reason !== 'stopped';
  return (
    <div className="agent-proposals__run" role="status" data-role="approval-run">
      <p>
        {approvedCount(state.applied, state.total)}
        {state.applied < state.total && <> {notAppliedNote()}</>}
      </p>
      {cutShort && <p>{translate('L’approvazione si è fermata prima della fine: controlla il progetto aperto e riprova.')}</p>}
      <button type="button" className="button button--secondary button--small" onClick={() => run.dismiss()}>
        {translate('Chiudi')}
      </button>
    </div>
  );
}
