// The "Ask Quorl" dialog: the help features closest to the user's words, where each is, and a way
// to its screen when it can be opened from here. It never writes text of its own and sends nothing.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, useSyncExternalStore, type KeyboardEvent } from 'react';
import { createPortal } from 'react-dom';
import { getLanguageInfo, textDirection, translate } from '../../i18n';
import { loadAssistantCatalogue, type AssistantCandidate, type AssistantCatalogue } from './assistantCatalogue';
import { closeAssistant, getAssistantState, resetAssistant, subscribeAssistantState, takeAssistantReturnFocus } from './assistantState';
import { blockedReason, featureAvailability, type AssistantAction, type LiveContext } from './availability';
import { QUERY_LENGTH, searchHelpFeatures } from './search';

export interface AssistantPanelProps {
  userId: string | null;
  seed: string;
  getLive: () => LiveContext;
  onNavigate: (action: AssistantAction, userId: string | null) => Promise<boolean>;
  onAskHelp?: (question: string, userId: string | null) => Promise<boolean>;
}

type Phase =
  | { kind: 'idle' }
  | { kind: 'searching' }
  | { kind: 'results'; features: AssistantCandidate[]; partial: boolean; fallbackLanguages: readonly string[] }
  | { kind: 'empty'; partial: boolean; fallbackLanguages: readonly string[] }
  | { kind: 'error' };

const FOCUSABLE = 'button, [href], input, select, textarea, [tabindex]:not([tabindex="-1"])';

function statusText(phase: Phase, message: string): string {
  if (message) return message;
  if (phase.kind === 'searching') return translate('Ricerca in corso…');
  if (phase.kind === 'results') return translate('Funzioni trovate: {0}', [String(phase.features.length)]);
  if (phase.kind === 'empty') return translate('Nessuna funzione trovata nella documentazione. Prova con altre parole.');
  if (phase.kind === 'error') return translate('La ricerca non è riuscita.');
  return '';
}

/** The root is inert only while the dialog is shown; hiding it for a navigation gives the page back. */
function useInertRoot(active: boolean) {
  useLayoutEffect(() => {
    const root = document.getElementById('root');
    if (!active || !root) return;
    root.inert = true;
    return () => {
      root.inert = false;
    };
  }, [active]);
}

function restoreFocus() {
  const target = takeAssistantReturnFocus();
  if (target instanceof HTMLElement && target.isConnected && !target.closest('[inert]')) target.focus();
  else document.querySelector<HTMLElement>('[data-role="open-command-palette"]')?.focus();
}

export function AssistantPanel({ userId, seed, getLive, onNavigate, onAskHelp }: AssistantPanelProps) {
  const [input, setInput] = useState(seed.slice(0, QUERY_LENGTH));
  const [phase, setPhase] = useState<Phase>({ kind: 'idle' });
  const [message, setMessage] = useState('');
  const [hidden, setHidden] = useState(false);
  const dialog = useRef<HTMLDivElement>(null);
  const inputRef = useRef<HTMLInputElement>(null);
  const catalogue = useRef<Promise<AssistantCatalogue> | null>(null);
  const searchNumber = useRef(0);
  const running = useRef<AbortController | null>(null);
  const focusAfterShow = useRef<string | null>(null);

  useInertRoot(!hidden);
  useEffect(() => {
    inputRef.current?.focus();
    return () => {
      running.current?.abort();
      restoreFocus();
    };
  }, []);
  useEffect(() => {
    if (hidden || !focusAfterShow.current) return;
    dialog.current?.querySelector<HTMLElement>(`[data-focus-key="${focusAfterShow.current}"]`)?.focus();
    focusAfterShow.current = null;
  }, [hidden]);

  const search = useCallback(async () => {
    const query = input.trim();
    if (!query) return;
    const number = ++searchNumber.current;
    running.current?.abort();
    const controller = new AbortController();
    running.current = controller;
    setMessage('');
    setPhase({ kind: 'searching' });
    try {
      catalogue.current ??= loadAssistantCatalogue();
      const loading = catalogue.current;
      const loaded = await loading.catch((error: unknown) => {
        if (catalogue.current === loading) catalogue.current = null;
        throw error;
      });
      const result = await searchHelpFeatures(query, loaded.candidates, controller.signal);
      if (number !== searchNumber.current) return;
      const features = result.matches.map((match) => loaded.byId.get(match.id)).filter((feature): feature is AssistantCandidate => feature !== undefined);
      const marks = { partial: loaded.partial, fallbackLanguages: loaded.fallbackLanguages };
      setPhase(result.status === 'ok' && features.length > 0 ? { kind: 'results', features, ...marks } : { kind: 'empty', ...marks });
    } catch (error) {
      if (number !== searchNumber.current || (error instanceof DOMException && error.name === 'AbortError')) return;
      setPhase({ kind: 'error' });
    }
  }, [input]);

  /** Hides the dialog while the page answers, and brings it back with the focus on `key` when refused. */
  async function leaveThrough(key: string, step: () => Promise<boolean>) {
    focusAfterShow.current = key;
    setHidden(true);
    let done = false;
    try {
      done = await step();
    } finally {
      if (done) closeAssistant();
      else setHidden(false);
    }
  }

  function go(feature: AssistantCandidate) {
    const now = featureAvailability(feature, getLive());
    if (now.kind !== 'go') {
      setMessage(translate('La situazione è cambiata: controlla di nuovo le indicazioni.'));
      return;
    }
    void leaveThrough(`go:${feature.id}`, () => onNavigate(now.action, userId));
  }

  function onKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    if ((event.metaKey || event.ctrlKey) && event.key.toLowerCase() === 'k') {
      event.preventDefault();
      event.stopPropagation();
      return;
    }
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      closeAssistant();
      return;
    }
    if (event.key !== 'Tab' || !dialog.current) return;
    const items = [...dialog.current.querySelectorAll<HTMLElement>(FOCUSABLE)].filter((element) => !(element as HTMLButtonElement).disabled);
    event.preventDefault();
    if (items.length === 0) {
      dialog.current.focus();
      return;
    }
    const at = items.indexOf(document.activeElement as HTMLElement);
    const next = at < 0 ? (event.shiftKey ? items.length - 1 : 0) : (at + (event.shiftKey ? -1 : 1) + items.length) % items.length;
    items[next].focus();
  }

  const live = getLive();
  const shownMarks = phase.kind === 'results' || phase.kind === 'empty' ? phase : null;
  const question = input.trim();

  return createPortal(
    <div className="modal-backdrop" data-role="assistant-backdrop" style={hidden ? { display: 'none' } : undefined} onMouseDown={(event) => event.target === event.currentTarget && closeAssistant()}>
      <div ref={dialog} role="dialog" aria-modal="true" aria-labelledby="assistant-title" tabIndex={-1} className="confirm-dialog assistant-panel" onKeyDown={onKeyDown}>
        <h2 id="assistant-title">{translate('Chiedi a Quorl')}</h2>
        <form
          className="assistant-panel__ask"
          onSubmit={(event) => {
            event.preventDefault();
            void search();
          }}
        >
          <input
            ref={inputRef}
            className="input"
            value={input}
            maxLength={QUERY_LENGTH}
            aria-labelledby="assistant-title"
            onChange={(event) => setInput(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === 'Enter' && event.nativeEvent.isComposing) event.preventDefault();
            }}
          />
          <button type="submit" className="button" disabled={!question}>
            {translate('Cerca')}
          </button>
        </form>
        <p role="status" className="muted">
          {statusText(phase, message)}
        </p>
        {shownMarks?.partial && <p role="note">{translate('Una parte della documentazione non si è caricata: nei risultati potrebbero mancare alcune funzioni.')}</p>}
        {shownMarks && shownMarks.fallbackLanguages.length > 0 && (
          <p role="note">{translate('Questa guida non è ancora disponibile nella tua lingua: la leggi in {0}.', [shownMarks.fallbackLanguages.map((id) => getLanguageInfo(id).label).join(', ')])}</p>
        )}
        {phase.kind === 'error' && (
          <button type="button" className="button button--small" onClick={() => void search()}>
            {translate('Riprova')}
          </button>
        )}
        {phase.kind === 'results' && (
          <ul className="assistant-panel__results">
            {phase.features.map((feature) => {
              const marks = { lang: feature.language, dir: textDirection(feature.language) };
              const availability = featureAvailability(feature, live);
              return (
                <li key={feature.id} data-role="assistant-result" data-feature={feature.id}>
                  <h3 {...marks}>{feature.title}</h3>
                  <p className="muted" {...marks}>
                    {feature.where}
                  </p>
                  <p {...marks}>{feature.text}</p>
                  {availability.kind === 'go' && (
                    <button type="button" className="button button--small" data-focus-key={`go:${feature.id}`} onClick={() => go(feature)}>
                      {translate('Vai alla schermata')}
                    </button>
                  )}
                  {availability.kind === 'blocked' && (
                    <div>
                      <p>{translate('Al momento non è disponibile:')}</p>
                      <ul>
                        {availability.tags.map((tag) => (
                          <li key={tag}>{blockedReason(tag)}</li>
                        ))}
                      </ul>
                    </div>
                  )}
                  {availability.kind === 'none' && (
                    <p className="muted">
                      {availability.note === 'open-project'
                        ? translate('Apri prima un progetto: questa funzione si trova dentro un progetto.')
                        : translate('Da qui non si può aprire direttamente: segui le indicazioni sopra.')}
                    </p>
                  )}
                </li>
              );
            })}
          </ul>
        )}
        {onAskHelp && shownMarks && question && (
          <div className="assistant-panel__handoff">
            <p className="muted">{translate('Copia la domanda in una bozza salvata su questo dispositivo, senza inviarla. La invierai tu dal Supporto, se vorrai.')}</p>
            <button type="button" className="button button--secondary" data-focus-key="ask-help" onClick={() => void leaveThrough('ask-help', () => onAskHelp(question, userId))}>
              {translate('Chiedi aiuto')}
            </button>
          </div>
        )}
      </div>
    </div>,
    document.body,
  );
}

export type AssistantHostProps = Omit<AssistantPanelProps, 'seed'>;

/** Shows the dialog while the assistant is open; a new opening or another user starts it afresh. */
export function AssistantHost(props: AssistantHostProps) {
  const state = useSyncExternalStore(subscribeAssistantState, getAssistantState);
  useEffect(() => {
    resetAssistant();
    return () => resetAssistant();
  }, [props.userId]);
  if (!state.open) return null;
  return <AssistantPanel key={`${props.userId ?? ''}:${state.nonce}`} {...props} seed={state.seed} />;
}
