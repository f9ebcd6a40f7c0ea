// The connection details of a new authorisation, shown once: after "Fatto" the token is gone.
import { translate } from '../../../i18n';
import type { ConnectionDetails } from '../../../agent/host/projectChoices';
import { CopyBlock } from './CopyBlock';

export function IssuedTokenPanel({ details, onDone }: { details: ConnectionDetails; onDone: () => void }) {
  return (
    <div className="agent-access__issued" data-role="agent-issued-token">
      <h3 className="card__title">{translate('Copia la configurazione ora: il token non sarà più mostrato.')}</h3>
      <p className="status-line status-line--error">
        {translate('Chiunque abbia questo token può leggere i progetti scelti finché l’autorizzazione non scade o non la revochi.')}
      </p>
      <CopyBlock title={translate('Indirizzo del server')} text={details.url} />
      <CopyBlock title={translate('Claude Code (riga di comando)')} text={details.cli} />
      <CopyBlock title={translate('Altri client (JSON)')} text={details.json} />
      <button type="button" className="button button--primary" onClick={onDone}>
        {translate('Fatto')}
      </button>
    </div>
  );
}
