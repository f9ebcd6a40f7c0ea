// One proposal: what it is and who sent it, its state, what approving it would change, the
// answer of the last action on it, and the actions its state allows here.
import { currentLocale, translate } from '../../i18n';
import type { ProposalNotice, ProposalsController, ProposalView } from '../../agent/proposals/controller';
import type { ProposalPreview as Preview } from '../../agent/proposals/controllerDeps';
import { AgentText } from './AgentText';
import { ProposalPreview } from './ProposalPreview';
import { fillParts, persistenceText, proposalNoticeText, stateLabel } from './proposalTexts';

export interface ProposalItemProps {
  item: ProposalView;
  approvable: boolean;
  preview: Preview | undefined;
  notice: ProposalNotice | undefined;
  busy: boolean;
  controller: Pick<ProposalsController, 'preview' | 'approve' | 'reject'>;
}

const REJECTABLE = new Set(['pending', 'conflict', 'revoked']);

export function ProposalItem({ item, approvable, preview, notice, busy, controller }: ProposalItemProps) {
  const name = item.name || translate('Progetto senza nome');
  const title = item.kind === 'new' ? translate('Nuovo progetto «{0}»') : translate('Modifica a «{0}»');
  const created = new Intl.DateTimeFormat(currentLocale(), { dateStyle: 'medium', timeStyle: 'short' }).format(new Date(item.createdAt));
  const pending = item.state === 'pending';
  return (
    <li className="agent-proposals__item" data-role="agent-proposal" data-state={item.state}>
      <div className="agent-proposals__head">
        <div>
          <strong>
            <AgentText parts={fillParts(title, [name])} />
          </strong>
          <div className="muted">
            <AgentText parts={fillParts(translate('Proposta da {0}'), [item.clientLabel])} /> · {created}
          </div>
        </div>
        <span className="agent-proposals__state" data-role="proposal-state">
          {stateLabel(item.state)}
        </span>
      </div>
      {item.note !== null && (
        <p className="agent-proposals__note">
          <AgentText parts={fillParts(translate('Nota dell’agente: {0}'), [item.note])} />
        </p>
      )}
      {item.persistence !== null && <p className="muted">{persistenceText(item.persistence)}</p>}
      {preview && <ProposalPreview preview={preview} />}
      {preview && approvable && (
        <p className="muted">
          {item.kind === 'new'
            ? translate('Il progetto sarà creato su questo computer. L’agente non potrà leggerlo senza una nuova autorizzazione.')
            : translate('L’approvazione è un unico passo: puoi annullarla con Annulla.')}
        </p>
      )}
      {pending && !approvable && <p className="muted">{translate('Apri il progetto per esaminare e approvare la modifica.')}</p>}
      {notice && (
        <p className="agent-proposals__notice" role="status">
          {proposalNoticeText(notice)}
        </p>
      )}
      {item.state === 'applying' && <p className="muted">{translate('Se resta così dopo un riavvio, riaccendi il server locale: la proposta verrà verificata.')}</p>}
      <div className="agent-proposals__actions">
        {pending && approvable && !preview && (
          <button type="button" className="button button--secondary button--small" disabled={busy} onClick={() => void controller.preview(item.id)}>
            {translate('Esamina')}
          </button>
        )}
        {pending && approvable && preview && (
          <button type="button" className="button button--primary button--small" disabled={busy} onClick={() => void controller.approve(item.id)}>
            {translate('Approva')}
          </button>
        )}
        {REJECTABLE.has(item.state) && (
          <button type="button" className="button button--secondary button--small" disabled={busy} onClick={() => void controller.reject(item.id)}>
            {translate('Rifiuta')}
          </button>
        )}
      </div>
    </li>
  );
}
