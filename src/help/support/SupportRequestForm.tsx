// One kind of support request: its fields, kept in a draft on this device until the server confirms
// the request, and the send with its reference or the reason it did not go through.
import { useEffect, useRef, useState } from 'react';
import { sourceText, translate } from '../../i18n';
import { useAuth } from '../../storage/auth/AuthProvider';
import { deleteSupportDraft, draftFromQuestion, getSupportDraft, saveSupportDraft, newClientKey, type SupportCategory, type SupportDraft } from './supportDrafts';
import { validateSupportRequest, LIMITS } from './supportRequest';
import { submitSupportReport } from './submitSupportReport';
import { buildSupportDiagnostics, diagnosticsPreview, type SupportDiagnostics } from './supportDiagnostics';
import './support.css';

type Field = { key: string; label: string; placeholder?: string; rows?: number };

const FIELDS: Record<SupportCategory, readonly Field[]> = {
  problem: [
    { key: 'title', label: sourceText('Titolo'), placeholder: sourceText('In breve: cosa non funziona?') },
    { key: 'description', label: sourceText('Descrizione'), placeholder: sourceText('Cosa è successo, in quale vista.'), rows: 4 },
    { key: 'steps', label: sourceText('Passi per riprodurlo (facoltativo)'), placeholder: sourceText('1. Apri… 2. Clicca…'), rows: 3 },
    { key: 'expected', label: sourceText('Cosa ti aspettavi (facoltativo)'), rows: 3 },
    { key: 'actual', label: sourceText('Cosa è successo invece (facoltativo)'), rows: 3 },
  ],
  help: [
    { key: 'title', label: sourceText('Di cosa hai bisogno?'), placeholder: sourceText('Es. “Come si divide un cavo su più destinazioni?”') },
    { key: 'description', label: sourceText('Descrivi la tua domanda'), rows: 4 },
  ],
  feature: [
    { key: 'title', label: sourceText('Funzionalità richiesta'), placeholder: sourceText('Es. “Esportare il Cable Schedule in CSV per zona”') },
    { key: 'description', label: sourceText('Caso d’uso'), placeholder: sourceText('Cosa vorresti fare e perché ti serve.'), rows: 4 },
  ],
};

type Phase = { kind: 'editing' } | { kind: 'sending' } | { kind: 'pending' } | { kind: 'sent'; reference: string };

const PENDING_ON_OPEN = sourceText('Un invio precedente non è andato a buon fine: la richiesta non risulta inviata. Puoi riprovare (non verrà duplicata).');

/** A question the assistant hands over to the help form, unsent. */
export interface SupportRequestHandOff {
  id: number;
  userId: string;
  question: string;
}

const isBlank = (draft: SupportDraft) => !draft.pending && Object.values(draft.fields).every((value) => !value.trim());

export function SupportRequestForm({
  category,
  request = null,
  onRequestHandled,
}: {
  category: SupportCategory;
  request?: SupportRequestHandOff | null;
  onRequestHandled?: (id: number) => void;
}) {
  const { user } = useAuth();
  const userId = user?.id ?? null;
  const [draft, setDraft] = useState<SupportDraft>(() => getSupportDraft(userId, category));
  const [phase, setPhase] = useState<Phase>(() => (draft.pending ? { kind: 'pending' } : { kind: 'editing' }));
  const [message, setMessage] = useState(() => (draft.pending ? translate(PENDING_ON_OPEN) : ''));
  const [errors, setErrors] = useState<Record<string, string>>({});
  const [copied, setCopied] = useState(false);
  const sending = useRef(false);
  const [notice, setNotice] = useState('');
  const handled = useRef(new Set<number>());
  // The snapshot shown in the preview, gathered anew each time the box is ticked.
  const [snapshot, setSnapshot] = useState<SupportDiagnostics | null>(null);
  const collecting = draft.includeDiagnostics && snapshot === null;

  useEffect(() => {
    if (!draft.includeDiagnostics) {
      setSnapshot(null);
      return;
    }
    let live = true;
    void buildSupportDiagnostics().then((built) => live && setSnapshot(built));
    return () => {
      live = false;
    };
  }, [draft.includeDiagnostics]);

  useEffect(() => {
    if (!request || request.userId !== userId || handled.current.has(request.id)) return;
    handled.current.add(request.id);
    const copied = translate('Domanda copiata dall’assistente: controlla il testo prima di inviare. Non è stato inviato nulla e la diagnostica è disattivata.');
    if (phase.kind === 'sent') {
      setDraft(draftFromQuestion({ clientKey: newClientKey(), fields: {}, includeDiagnostics: false, pending: false }, request.question));
      setMessage('');
      setErrors({});
      setPhase({ kind: 'editing' });
      setNotice(copied);
    } else if (phase.kind === 'editing' && isBlank(draft)) {
      setDraft((current) => draftFromQuestion(current, request.question));
      setNotice(copied);
    } else {
      setNotice(translate('C’è già una bozza in Supporto: non è stata modificata e la diagnostica resta come l’avevi scelta.'));
    }
    onRequestHandled?.(request.id);
  }, [request, userId, phase.kind, draft, onRequestHandled]);

  // Stored when first shown and at every change, until the request is confirmed.
  useEffect(() => {
    if (phase.kind !== 'sent') saveSupportDraft(userId, category, draft);
  }, [userId, category, draft, phase.kind]);

  async function send() {
    if (sending.current || collecting) return;
    const checked = validateSupportRequest({ category, ...draft.fields });
    setErrors(checked.errors);
    if (!checked.ok) return;
    sending.current = true;
    const pendingDraft = { ...draft, pending: true };
    saveSupportDraft(userId, category, pendingDraft);
    setDraft(pendingDraft);
    setPhase({ kind: 'sending' });
    try {
      const result = await submitSupportReport(draft.clientKey, category, checked.value.title, checked.value.body, draft.includeDiagnostics ? snapshot : null);
      deleteSupportDraft(userId, category);
      setMessage(result.existed ? translate('Questa richiesta era già stata ricevuta: ecco il suo riferimento.') : '');
      setPhase({ kind: 'sent', reference: result.reference });
    } catch (error) {
      const reason = error instanceof Error && error.message ? error.message : translate('Invio non riuscito.');
      setMessage(translate('{0} La richiesta non risulta inviata; il testo è conservato su questo dispositivo.', [reason]));
      setPhase({ kind: 'pending' });
    } finally {
      sending.current = false;
    }
  }

  if (phase.kind === 'sent') {
    return (
      <div className="support-form support-form--sent" data-role="support-sent">
        <p>{translate('Richiesta inviata. Grazie!')}</p>
        {message && <p role="status">{message}</p>}
        <p className="support-form__reference">
          {translate('Riferimento')} <strong style={{ userSelect: 'all' }} data-role="support-reference">{phase.reference}</strong>{' '}
          <button
            type="button"
            className="button button--small"
            onClick={() => void navigator.clipboard?.writeText(phase.reference).then(() => setCopied(true), () => undefined)}
          >
            {copied ? translate('Copiato') : translate('Copia')}
          </button>
        </p>
        <p className="muted">{translate('Citalo se ci scrivi di nuovo a proposito di questa richiesta.')}</p>
        <button
          type="button"
          className="button button--secondary"
          onClick={() => {
            setDraft({ clientKey: newClientKey(), fields: {}, includeDiagnostics: false, pending: false });
            setMessage('');
            setCopied(false);
            setPhase({ kind: 'editing' });
          }}
        >
          {translate('Nuova richiesta')}
        </button>
      </div>
    );
  }

  const busy = phase.kind === 'sending';
  return (
    <form
      className="support-form"
      data-role="support-form"
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        void send();
      }}
    >
      {notice && (
        <p role="note" data-role="support-handoff-notice">
          {notice}
        </p>
      )}
      {FIELDS[category].map((field) => {
        const id = `support-${category}-${field.key}`;
        const props = {
          id,
          className: 'field__input',
          value: draft.fields[field.key] ?? '',
          placeholder: field.placeholder ? translate(field.placeholder) : undefined,
          disabled: busy,
          'aria-invalid': errors[field.key] ? true : undefined,
          onChange: (event: { target: { value: string } }) => setDraft((d) => ({ ...d, fields: { ...d.fields, [field.key]: event.target.value } })),
        };
        return (
          <div key={field.key} className="field">
            <label htmlFor={id} className="field__label">
              {translate(field.label)}
            </label>
            {field.rows ? <textarea rows={field.rows} {...props} /> : <input maxLength={LIMITS.title} {...props} />}
            {errors[field.key] && <p className="form-error">{errors[field.key]}</p>}
          </div>
        );
      })}
      <DiagnosticsChoice
        included={draft.includeDiagnostics}
        snapshot={snapshot}
        disabled={busy}
        onChange={(included) => {
          if (included) setNotice('');
          setDraft((d) => ({ ...d, includeDiagnostics: included }));
        }}
      />
      <p className="muted">
        {translate(
          'Finché la richiesta non risulta inviata, il testo resta salvato su questo dispositivo per poterla riprendere: su un dispositivo condiviso non lasciare in bozza informazioni riservate.',
        )}
      </p>
      <div className="form-actions">
        <button type="submit" className="button button--primary" disabled={busy || collecting}>
          {busy ? translate('Invio…') : phase.kind === 'pending' ? translate('Riprova l’invio') : translate('Invia')}
        </button>{' '}
        <span className="muted" data-role="support-diagnostics-state">{draft.includeDiagnostics ? translate('Con diagnostica') : translate('Senza diagnostica')}</span>
      </div>
      {message && (
        <p role="status" data-role="support-status">
          {phase.kind === 'pending' ? `${translate('Non inviata —')} ${message}` : message}
        </p>
      )}
    </form>
  );
}

function DiagnosticsChoice({ included, snapshot, disabled, onChange }: { included: boolean; snapshot: SupportDiagnostics | null; disabled: boolean; onChange: (included: boolean) => void }) {
  return (
    <fieldset className="support-diagnostics" data-role="support-diagnostics">
      <label>
        <input type="checkbox" checked={included} disabled={disabled} onChange={(event) => onChange(event.target.checked)} /> {translate('Allega la diagnostica tecnica mostrata nell’anteprima')}
      </label>
      <p className="muted">
        {translate(
          'La diagnostica contiene la versione e il tipo di app, la categoria del sistema operativo, la lingua, la dimensione della finestra, lo stato della connessione, della sincronizzazione, degli invii cloud, del salvataggio locale e degli aggiornamenti, e gli ultimi errori dell’app. Dai messaggi di errore il filtro toglie testi tra virgolette, indirizzi web ed e-mail, indirizzi IP e MAC, percorsi e nomi di file, nomi host, identificativi, token e numeri lunghi.',
        )}
      </p>
      {included && (
        <div className="support-diagnostics__preview" data-role="support-diagnostics-preview">
          <p>{translate('Verrà inviato esattamente questo:')}</p>
          {snapshot === null ? (
            <p className="muted">{translate('Raccolta…')}</p>
          ) : (
            <dl>
              {diagnosticsPreview(snapshot).map((row) => (
                <div key={row.key} data-key={row.key}>
                  <dt>{row.label}</dt>
                  <dd style={{ whiteSpace: 'pre-wrap' }}>{row.value}</dd>
                </div>
              ))}
            </dl>
          )}
        </div>
      )}
    </fieldset>
  );
}
