// The agent access section of the preferences: the switch, the local server's state, the signed-in
// account's authorisations, and a new authorisation with its one-time connection details.
import { useEffect, useState, useSyncExternalStore } from 'react';
import { currentLocale, translate, translatePlural } from '../../../i18n';
import { getAgentAccess, type AgentAccessController, type AgentAccessState, type CreateConsentResult } from '../../../agent/host/controller';
import type { PublicConsent } from '../../../agent/consents/consentRecord';
import { IssuedTokenPanel } from './IssuedTokenPanel';
import { NewConsentForm } from './NewConsentForm';
import './agentAccess.css';

const DEFAULT_PORT = 47821;
const FUTURE_PROJECTS_MAX = 50;

type View = { kind: 'idle' } | { kind: 'form' } | { kind: 'issued'; result: Extract<CreateConsentResult, { ok: true }> };

function errorLine(state: AgentAccessState): string | null {
  if (state.error === 'start_failed') return translate('Impossibile avviare il server locale.');
  if (state.error === 'stop_failed') return translate('Il server locale potrebbe non essersi fermato: riavvia l’app per liberare la porta.');
  if (state.error === 'revoke_failed') return translate('Impossibile salvare la revoca. L’autorizzazione è già bloccata; riprova o disattiva l’opzione.');
  if (state.host.code === 'port_in_use') return translate('La porta {0} è occupata da un altro programma. Chiudilo e riattiva l’opzione.', [DEFAULT_PORT]);
  if (state.host.state === 'error') return translate('Il server locale si è fermato per un errore. Riattiva l’opzione.');
  return null;
}

function ConsentRow({ consent, onRevoke }: { consent: PublicConsent; onRevoke: () => void }) {
  const expires = new Intl.DateTimeFormat(currentLocale(), { dateStyle: 'medium', timeStyle: 'short' }).format(new Date(consent.expiresAt));
  const reach =
    consent.scope === 'all'
      ? translate('Tutti i progetti, anche futuri (i primi {0})', [FUTURE_PROJECTS_MAX])
      : translatePlural(consent.projects.length, '{n} progetto', '{n} progetti');
  const grants = [
    consent.capabilities.proposeExisting ? translate('può proporre modifiche') : null,
    consent.capabilities.proposeNewProject ? translate('può proporre nuovi progetti') : null,
  ].filter(Boolean);
  return (
    <li className="agent-access__consent" data-role="agent-consent">
      <div>
        <strong>{consent.clientLabel}</strong>
        <div className="muted">
          {reach} · {translate('scade il {0}', [expires])}
        </div>
        {grants.length > 0 && <div className="muted">{grants.join(' · ')}</div>}
      </div>
      <button type="button" className="button button--secondary" onClick={onRevoke}>
        {translate('Revoca')}
      </button>
    </li>
  );
}

export function AgentAccessSection({ controller = getAgentAccess() }: { controller?: AgentAccessController }) {
  const state = useSyncExternalStore(controller.subscribe, controller.getState, controller.getState);
  const [view, setView] = useState<View>({ kind: 'idle' });
  const running = state.enabled && state.host.state === 'on';
  const effectiveOwner = running ? state.owner : null;

  // Another account, or no server: back to the start, and any shown token is forgotten.
  useEffect(() => {
    setView({ kind: 'idle' });
  }, [effectiveOwner]);

  const error = errorLine(state);
  return (
    <section className="card agent-access" aria-labelledby="pref-agent-access" data-role="agent-access-section">
      <h2 id="pref-agent-access" className="card__title">
        {translate('Accesso per agenti AI (MCP)')}
      </h2>
      <p className="card__note">
        {translate(
          'Permette a un agente installato su questo computer, come Claude Code, di leggere i tuoi progetti tramite un server locale. Di base solo lettura: le modifiche si abilitano per singola autorizzazione e restano proposte da approvare tu.',
        )}
      </p>
      <label className="choice">
        <input
          type="checkbox"
          role="switch"
          checked={state.enabled}
          disabled={state.busy}
          onChange={(e) => {
            if (e.target.checked) void controller.enable();
            else {
              setView({ kind: 'idle' });
              void controller.disable();
            }
          }}
        />
        <span>{translate('Consenti agli agenti locali di leggere i progetti')}</span>
      </label>
      <p className="card__note">
        {translate(
          'Il server ascolta solo su questo computer, resta attivo finché l’app è aperta e questa opzione è accesa. Disattivandola, tutte le autorizzazioni vengono revocate.',
        )}
      </p>
      {running && <p className="status-line">{translate('Server attivo su 127.0.0.1:{0}', [state.host.port])}</p>}
      {error && (
        <p role="alert" className="status-line status-line--error">
          {error}
        </p>
      )}
      {running && state.owner === null && <p className="muted">{translate('Accedi con il tuo account per autorizzare un agente.')}</p>}
      {effectiveOwner !== null && (
        <>
          {state.consents.length > 0 ? (
            <ul className="agent-access__consents">
              {state.consents.map((consent) => (
                <ConsentRow key={consent.consentId} consent={consent} onRevoke={() => void controller.revoke(consent.consentId)} />
              ))}
            </ul>
          ) : (
            view.kind === 'idle' && <p className="muted">{translate('Nessun agente autorizzato.')}</p>
          )}
          {view.kind === 'idle' && (
            <button type="button" className="button button--primary" onClick={() => setView({ kind: 'form' })}>
              {translate('Nuova autorizzazione')}
            </button>
          )}
          {view.kind === 'form' && <NewConsentForm controller={controller} state={state} onCreated={(result) => setView({ kind: 'issued', result })} />}
          {view.kind === 'issued' && <IssuedTokenPanel details={view.result} onDone={() => setView({ kind: 'idle' })} />}
        </>
      )}
    </section>
  );
}
