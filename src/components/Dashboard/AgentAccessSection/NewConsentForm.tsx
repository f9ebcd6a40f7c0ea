// The form of a new authorisation: a name for the client, the projects it may read, whether it
// may propose changes, and how long it lasts.
import { useEffect, useMemo, useState } from 'react';
import { translate } from '../../../i18n';
import type { AgentAccessController, AgentAccessState, CreateConsentResult } from '../../../agent/host/controller';
import type { ChoiceKind, ConsentTtl } from '../../../agent/host/projectChoices';
import { summariseConsentForm } from './consentForm';
import { useSingleFlight } from '../../useSingleFlight';

const MAX_PROJECTS = 50;
const LABEL_MAX = 100;

const TTL_CHOICES: ReadonlyArray<[ConsentTtl, () => string]> = [
  ['hour', () => translate('1 ora')],
  ['day', () => translate('1 giorno')],
  ['week', () => translate('7 giorni')],
  ['month', () => translate('30 giorni')],
];

const KIND_LABELS: Record<ChoiceKind, () => string> = {
  linked: () => translate('locale e cloud'),
  cloud: () => translate('solo cloud'),
  local: () => translate('solo locale'),
};

function failureText(code: string): string {
  if (code === 'bad_projects') return translate('Scegli almeno un progetto (al massimo {0}).', [MAX_PROJECTS]);
  if (code === 'bad_label') return translate('Scrivi un nome per questo client.');
  if (code === 'not_ready' || code === 'not_running') return translate('Accedi e attiva l’opzione per creare un’autorizzazione.');
  return translate('Impossibile creare l’autorizzazione.');
}

export interface NewConsentFormProps {
  controller: AgentAccessController;
  state: AgentAccessState;
  onCreated: (result: Extract<CreateConsentResult, { ok: true }>) => void;
}

export function NewConsentForm({ controller, state, onCreated }: NewConsentFormProps) {
  const [label, setLabel] = useState('');
  const [chosen, setChosen] = useState<ReadonlySet<string>>(new Set());
  const [includeFuture, setIncludeFuture] = useState(false);
  const [proposeExisting, setProposeExisting] = useState(false);
  const [proposeNewProject, setProposeNewProject] = useState(false);
  const [ttl, setTtl] = useState<ConsentTtl>('day');
  const submitting = useSingleFlight();
  const [failure, setFailure] = useState<string | null>(null);

  useEffect(() => {
    void controller.loadChoices();
  }, [controller, state.owner]);

  const choices = state.choices?.items ?? [];
  const summary = useMemo(
    () => summariseConsentForm({ choices, chosen, includeFuture, proposeExisting, proposeNewProject, max: MAX_PROJECTS }),
    [choices, chosen, includeFuture, proposeExisting, proposeNewProject],
  );
  const allChosen = choices.length > 0 && choices.every((c) => chosen.has(c.key));

  const toggle = (key: string) => {
    const next = new Set(chosen);
    if (next.has(key)) {
      next.delete(key);
      setIncludeFuture(false);
    } else next.add(key);
    setChosen(next);
  };
  const toggleAll = () => {
    if (allChosen) {
      setChosen(new Set());
      setIncludeFuture(false);
    } else setChosen(new Set(choices.map((c) => c.key)));
  };

  const submit = () =>
    submitting.run(async () => {
      setFailure(null);
      const result = await controller.createConsent({ label, choiceKeys: [...chosen], ttl, scope: summary.scope, capabilities: summary.capabilities });
      if (result.ok) onCreated(result);
      else setFailure(failureText(result.code));
    });

  return (
    <form
      className="agent-access__form"
      data-role="agent-consent-form"
      onSubmit={(event) => {
        event.preventDefault();
        void submit();
      }}
    >
      <label className="field">
        <span>{translate('Nome del client')}</span>
        <input type="text" value={label} maxLength={LABEL_MAX} placeholder={translate('Per esempio: Claude Code')} onChange={(e) => setLabel(e.target.value)} />
      </label>

      <fieldset>
        <legend>{translate('Progetti leggibili')}</legend>
        {summary.scope === 'selected' && <p className="card__note">{translate('L’autorizzazione vale solo per i progetti scelti ora; per aggiungerne altri ne crei una nuova.')}</p>}
        {state.choices && !state.choices.cloudAvailable && <p className="muted">{translate('Elenco cloud non disponibile: sono mostrati solo i progetti locali.')}</p>}
        {state.choices === null ? (
          <p className="muted">{translate('Caricamento…')}</p>
        ) : choices.length === 0 ? (
          <p className="muted">{translate('Nessun progetto disponibile.')}</p>
        ) : (
          <>
            <button type="button" className="button button--quiet" onClick={toggleAll}>
              {allChosen ? translate('Deseleziona tutto') : translate('Seleziona tutto')}
            </button>
            <ul className="agent-access__choices">
              {choices.map((choice) => (
                <li key={choice.key}>
                  <label className="choice">
                    <input type="checkbox" checked={chosen.has(choice.key)} onChange={() => toggle(choice.key)} />
                    <span>{choice.name || translate('Progetto senza nome')}</span>
                    <span className="muted">{KIND_LABELS[choice.kind]()}</span>
                  </label>
                </li>
              ))}
            </ul>
          </>
        )}
        {summary.tooMany && (
          <p role="alert" className="status-line status-line--error">
            {translate('Hai scelto {0} progetti, ma il massimo è {1}: togline qualcuno.', [choices.filter((c) => chosen.has(c.key)).length, MAX_PROJECTS])}
          </p>
        )}
        <label className="choice">
          <input
            type="checkbox"
            checked={includeFuture}
            disabled={state.choices === null || !summary.futureAvailable}
            onChange={(e) => setIncludeFuture(e.target.checked)}
          />
          <span>{translate('Includi anche i progetti creati in futuro')}</span>
        </label>
        <p className="card__note">
          {translate(
            'Ogni volta l’agente vede i progetti del tuo account in quel momento, compresi quelli creati o condivisi dopo (i primi {0}). Si disattiva se togli un progetto dalla selezione.',
            [MAX_PROJECTS],
          )}
        </p>
      </fieldset>

      <fieldset>
        <legend>{translate('Modifiche proposte')}</legend>
        <p className="card__note">
          {translate(
            'Di base l’agente può solo leggere. Puoi permettergli di proporre modifiche: restano nella casella Proposte e non cambiano nulla finché non le approvi tu, una per una.',
          )}
        </p>
        <label className="choice">
          <input type="checkbox" checked={proposeExisting} onChange={(e) => setProposeExisting(e.target.checked)} />
          <span>{translate('Può proporre modifiche ai progetti scelti')}</span>
        </label>
        <label className="choice">
          <input type="checkbox" checked={proposeNewProject} onChange={(e) => setProposeNewProject(e.target.checked)} />
          <span>{translate('Può proporre nuovi progetti')}</span>
        </label>
      </fieldset>

      <fieldset>
        <legend>{translate('Scadenza')}</legend>
        <div role="radiogroup" className="choice-grid">
          {TTL_CHOICES.map(([value, text]) => (
            <label key={value} className="choice">
              <input type="radio" name="agent-consent-ttl" value={value} checked={ttl === value} onChange={() => setTtl(value)} />
              <span>{text()}</span>
            </label>
          ))}
        </div>
      </fieldset>

      <div className="agent-access__disclosure">
        <p>
          {translate(
            'L’agente potrà leggere dispositivi, cavi, rack, zone, piani e aree di stampa dei progetti scelti, con nomi, etichette e note. Dati del cliente, allegati e configurazioni di rete non sono inclusi. Potrebbe inviare ciò che legge al fornitore del modello AI che usa.',
          )}
        </p>
        {!summary.proposing && <p>{translate('Non potrà modificare nulla.')}</p>}
        {summary.proposing && summary.scope === 'all' && (
          <p>
            {translate(
              'Le modifiche proposte dagli agenti restano qui, solo su questo computer e solo per il tuo account. Nulla cambia finché non approvi tu: i nuovi progetti da qui, le modifiche a un progetto esistente dal suo editor.',
            )}
          </p>
        )}
        {summary.proposing && summary.scope === 'selected' && (
          <p>
            {translate(
              'Potrà solo proporre: ogni proposta compare nella casella Proposte, che è personale e resta su questo computer, e viene applicata solo quando la approvi. Un progetto creato da una proposta non è leggibile dall’agente: servirà una nuova autorizzazione.',
            )}
          </p>
        )}
        {summary.scope === 'all' && (
          <p>
            {translate(
              'Con i progetti futuri l’agente vede ogni volta fino a {0} progetti del tuo account, in un ordine tecnico e non per nome: se sono di più, gli altri non sono raggiungibili. Per leggerli crea un’autorizzazione con progetti scelti. Non si può modificare: per cambiarla la revochi e ne crei una nuova.',
              [MAX_PROJECTS],
            )}
          </p>
        )}
        <p>
          {translate(
            'I progetti collegati al cloud si leggono solo con una verifica online a ogni richiesta, anche se il progetto è aperto nell’app: senza connessione l’agente non li vede.',
          )}
        </p>
        <p>
          {translate(
            'Nomi, etichette e note arrivano dai progetti senza filtri: possono contenere dati personali o istruzioni rivolte all’agente e non vengono anonimizzati.',
          )}
        </p>
      </div>

      {failure && (
        <p role="alert" className="status-line status-line--error">
          {failure}
        </p>
      )}
      <button type="submit" className="button button--primary" disabled={submitting.busy || !summary.canSubmit || label.trim() === ''}>
        {translate('Crea autorizzazione')}
      </button>
    </form>
  );
}
