// Keeps the application closed until the account has accepted the current terms, and reopens the
// question above it whenever the backend says the terms changed.
import { useState, type Dispatch, type ReactNode, type SetStateAction } from 'react';
import { translate } from '../../i18n';
import { useAuth } from '../../storage/auth/AuthProvider';
import type { CurrentTermsStore } from '../../storage/auth/currentTermsStore';
import { legalDocumentUrl } from '../../storage/auth/legalDocuments';
import { presentTermsGate, useTermsGate, type TermsGateController } from '../../storage/auth/termsGate';
import type { CurrentTerms, LegalTermsService } from '../../storage/auth/termsService';
import { CheckboxField } from './CheckboxField';
import { ExternalLink } from '../ExternalLink/ExternalLink';

export interface TermsGateProps {
  service: LegalTermsService;
  termsStore: CurrentTermsStore;
  contactAddress?: string | null;
  children?: ReactNode;
}

export function TermsGate({ service, termsStore, contactAddress = null, children }: TermsGateProps) {
  const gate = useTermsGate(service, termsStore);
  // Read, not subscribed: the gate writes the store itself right before each answer it renders,
  // and a subscription here would start a second load next to the gate's own check.
  const terms = termsStore.get();
  const presentation = presentTermsGate(gate.state);
  // Held here so that the boxes survive the checking screen of a re-check.
  const ticks = useState({ terms: false, adult: false });

  const screen =
    presentation.screen === 'checking' ? (
      <div className="terms-gate-checking" data-role="terms-gate-checking" role="status">
        {translate('Verifica delle condizioni d’uso…')}
      </div>
    ) : presentation.screen === 'terms-full' || presentation.screen === 'terms-overlay' ? (
      <TermsScreen gate={gate} terms={terms} contactAddress={contactAddress} ticks={ticks} />
    ) : null;

  return (
    <>
      {presentation.showApplication && children}
      {presentation.screen === 'terms-overlay' ? (
        <div className="terms-gate-overlay" data-role="terms-gate-overlay" role="dialog" aria-modal="true">
          {screen}
        </div>
      ) : (
        screen
      )}
    </>
  );
}

type Ticks = { terms: boolean; adult: boolean };

interface TermsScreenProps {
  gate: TermsGateController;
  terms: CurrentTerms | null;
  contactAddress: string | null;
  ticks: [Ticks, Dispatch<SetStateAction<Ticks>>];
}

function TermsScreen({ gate, terms, contactAddress, ticks: [ticks, setTicks] }: TermsScreenProps) {
  const { signOut } = useAuth();
  const termsTicked = ticks.terms;
  const adultTicked = ticks.adult;
  const setTermsTicked = (value: boolean) => setTicks((current) => ({ ...current, terms: value }));
  const setAdultTicked = (value: boolean) => setTicks((current) => ({ ...current, adult: value }));
  const [busy, setBusy] = useState(false);
  const { mode, error } = gate.state;
  const termsTitle = translate('Condizioni d’uso');
  const termsUrl = legalDocumentUrl('terms', 'it', terms);
  const privacyUrl = legalDocumentUrl('privacy', 'it', terms);

  const accept = async () => {
    setBusy(true);
    try {
      // The terms changed while the user was reading: they must tick the new version again.
      if ((await gate.accept()) === 'conflict') setTermsTicked(false);
    } finally {
      setBusy(false);
    }
  };

  return (
    <section className="terms-gate" data-role="terms-gate" data-mode={mode}>
      <h1>{translate('{0} di Quorl', [termsTitle])}</h1>
      {mode === 'required' && terms && (
        <>
          <p>
            {translate(
              'Per continuare a usare Quorl con questo account devi accettare le {0} (versione {1}). Leggi i documenti prima di accettare:',
              [termsTitle, terms.version],
            )}
          </p>
          <ul data-role="terms-gate-documents">
            {termsUrl && (
              <DocumentLink href={termsUrl} label={translate('{0}, con l’allegato per l’app desktop', [termsTitle])} />
            )}
            {termsUrl && (
              <DocumentLink
                href={`${termsUrl}#dpa`}
                label={translate('Accordo sul trattamento dei dati (DPA), parte delle Condizioni')}
              />
            )}
            {privacyUrl && <DocumentLink href={privacyUrl} label={translate('Informativa privacy')} />}
          </ul>
          <CheckboxField role="terms-gate-accept" checked={termsTicked} onChange={setTermsTicked}>
            {translate(
              'Ho letto e accetto le {0} (versione {1}), incluso l’allegato per l’app desktop e l’accordo sul trattamento dei dati che ne fa parte.',
              [termsTitle, terms.version],
            )}
          </CheckboxField>
          <CheckboxField role="age-declaration" checked={adultTicked} onChange={setAdultTicked}>
            {translate('Dichiaro di avere almeno 18 anni.')}
          </CheckboxField>
          <button
            type="button"
            data-role="terms-gate-submit"
            disabled={busy || !termsTicked || !adultTicked}
            onClick={() => void accept()}
          >
            {busy ? translate('Registrazione…') : translate('Accetta e continua')}
          </button>
        </>
      )}
      {mode === 'unavailable' && (
        <>
          <p>
            {translate(
              'Non è stato possibile verificare l’accettazione delle Condizioni d’uso per questo account. Riprova, oppure esci.',
            )}
          </p>
          <button type="button" data-role="terms-gate-retry" onClick={gate.recheck}>
            {translate('Riprova')}
          </button>
        </>
      )}
      {error && (
        <p role="alert" className="terms-gate-error" data-role="terms-gate-error">
          {error}
        </p>
      )}
      <button type="button" data-role="terms-gate-sign-out" onClick={() => void signOut()}>
        {translate('Esci')}
      </button>
      <p>{translate('Se non accetti puoi uscire: l’account e i dati restano come sono.')}</p>
      {contactAddress && (
        <p>
          {translate('Per chiudere l’account o esercitare i tuoi diritti scrivi a')}{' '}
          <a href={`mailto:${contactAddress}`}>{contactAddress}</a>
        </p>
      )}
    </section>
  );
}

function DocumentLink({ href, label }: { href: string; label: string }) {
  return (
    <li>
      <ExternalLink href={href}>{label}</ExternalLink>
      <div className="terms-gate-url">{href}</div>
    </li>
  );
}
