// The sign-in screen: sign in, create an account, ask for a reset link, or choose a new password
// after following one. The checks and the account calls live in src/storage/auth.
import { useState, type FormEvent } from 'react';
import { translate, translateWithElements } from '../../i18n';
import { useAuth } from '../../storage/auth/AuthProvider';
import { legalDocumentTitle, legalDocumentUrl } from '../../storage/auth/legalDocuments';
import { emailProblem, validateNewPassword, validateSignIn, validateSignUp } from '../../storage/auth/signUpValidation';
import { mailedLinkErrorMessage } from '../../storage/auth/authErrors';
import { useCurrentTermsFrom, type CurrentTermsStore } from '../../storage/auth/currentTermsStore';
import { AppIcon } from '../AppIcon';
import { CheckboxField } from './CheckboxField';
import { ExternalLink } from '../ExternalLink/ExternalLink';
import { useSingleFlight } from '../useSingleFlight';

type Mode = 'login' | 'signup' | 'forgot';

export interface ThemeToggle {
  theme: 'light' | 'dark';
  toggle(): void;
}

export interface AuthScreenProps {
  /** The shared current terms: the sign-up form and the legal links need them. */
  termsStore: CurrentTermsStore;
  /** A message left by the start-up chain (a device data wipe that just ran), shown first. */
  startupNotice?: string;
  themeToggle?: ThemeToggle;
}

export function AuthScreen({ termsStore, startupNotice, themeToggle }: AuthScreenProps) {
  const auth = useAuth();
  const currentTerms = useCurrentTermsFrom(termsStore);
  const [mode, setMode] = useState<Mode>('login');
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [confirmPassword, setConfirmPassword] = useState('');
  const [remember, setRemember] = useState(false);
  const [adultDeclared, setAdultDeclared] = useState(false);
  const [termsAccepted, setTermsAccepted] = useState(false);
  const flight = useSingleFlight();
  const busy = flight.busy;
  // A used or expired mailed link comes back with its failure in the address: say it on the page.
  const [error, setError] = useState<string | null>(takeMailedLinkError);
  const [notice, setNotice] = useState<string | null>(null);

  const termsUrl = legalDocumentUrl('terms', 'it', currentTerms);
  const privacyUrl = legalDocumentUrl('privacy', 'it', currentTerms);
  const legalLinks = termsUrl && privacyUrl ? { termsUrl, privacyUrl } : null;
  const termsVersion = legalLinks && currentTerms ? currentTerms.version : null;

  const switchMode = (next: Mode) => {
    setMode(next);
    setPassword('');
    setConfirmPassword('');
    setError(null);
    setNotice(null);
  };

  const run = (action: () => Promise<void>) =>
    flight.run(async () => {
      setError(null);
      setNotice(null);
      await action();
    });

  /** Shows the form's first problem in place of any earlier message; true when there is none. */
  const passes = (problem: string | null) => {
    if (problem === null) return true;
    setNotice(null);
    setError(problem);
    return false;
  };

  const onLogin = (event: FormEvent) => {
    event.preventDefault();
    if (!passes(validateSignIn(email, password))) return;
    void run(async () => {
      const { error: failure } = await auth.signIn(email.trim(), password, { remember });
      if (failure) setError(failure);
    });
  };

  const onSignUp = (event: FormEvent) => {
    event.preventDefault();
    if (!passes(validateSignUp({ email, password, confirmPassword, adultDeclared, termsVersion, termsAccepted }))) return;
    void run(async () => {
      const result = await auth.signUp(email.trim(), password, { termsVersion });
      if (result.error) {
        setError(result.error);
      } else if (result.needsEmailConfirmation) {
        switchMode('login');
        setNotice(translate('Account creato — controlla la tua email per confermare l’indirizzo prima di accedere.'));
      }
    });
  };

  const onForgot = (event: FormEvent) => {
    event.preventDefault();
    if (!passes(emailProblem(email))) return;
    void run(async () => {
      const { error: failure } = await auth.requestPasswordReset(email.trim());
      if (failure) setError(failure);
      else setNotice(translate('Se l’indirizzo è registrato, riceverai un’email con le istruzioni per reimpostare la password.'));
    });
  };

  const onNewPassword = (event: FormEvent) => {
    event.preventDefault();
    if (!passes(validateNewPassword(password, confirmPassword))) return;
    void run(async () => {
      const { error: failure } = await auth.updatePassword(password);
      if (failure) setError(failure);
      else auth.clearPasswordRecovery();
    });
  };

  const emailField = (
    <label className="auth-field">
      <span>{translate('Email')}</span>
      <input type="email" name="email" autoComplete="email" value={email} onChange={(e) => setEmail(e.target.value)} />
    </label>
  );
  const passwordField = (label: string, value: string, onChange: (value: string) => void, name: string, autoComplete: string) => (
    <label className="auth-field">
      <span>{label}</span>
      <input
        type="password"
        name={name}
        autoComplete={autoComplete}
        value={value}
        onChange={(e) => onChange(e.target.value)}
      />
    </label>
  );
  const linkButton = (label: string, onClick: () => void) => (
    <button type="button" className="auth-link" onClick={onClick} disabled={busy}>
      {label}
    </button>
  );

  let form;
  if (auth.passwordRecovery) {
    form = (
      <form noValidate onSubmit={onNewPassword} data-mode="new-password">
        <p>{translate('Scegli una nuova password.')}</p>
        {passwordField(translate('Nuova password'), password, setPassword, 'new-password', 'new-password')}
        {passwordField(translate('Conferma password'), confirmPassword, setConfirmPassword, 'confirm-password', 'new-password')}
        <button type="submit" disabled={busy}>
          {busy ? translate('Salvataggio…') : translate('Salva password')}
        </button>
      </form>
    );
  } else if (mode === 'signup') {
    form = (
      <form noValidate onSubmit={onSignUp} data-mode="signup">
        {emailField}
        {passwordField(translate('Password'), password, setPassword, 'password', 'new-password')}
        {passwordField(translate('Conferma password'), confirmPassword, setConfirmPassword, 'confirm-password', 'new-password')}
        <CheckboxField role="signup-age" checked={adultDeclared} onChange={setAdultDeclared}>
          {translate('Dichiaro di avere almeno 18 anni.')}
        </CheckboxField>
        {legalLinks && currentTerms && (
          <div data-role="signup-legal" className="auth-legal">
            <CheckboxField role="terms-accept" checked={termsAccepted} onChange={setTermsAccepted}>
              {translateWithElements('Ho letto e accetto le {0} (versione {1}), incluso l’allegato per l’app desktop.', [
                <ExternalLink key="terms" href={legalLinks.termsUrl}>
                  {legalDocumentTitle('terms', 'it')}
                </ExternalLink>,
                currentTerms.version,
              ])}
            </CheckboxField>
            <p>
              {translate('Come trattiamo i tuoi dati:')}{' '}
              <ExternalLink href={legalLinks.privacyUrl}>{legalDocumentTitle('privacy', 'it')}</ExternalLink>
            </p>
          </div>
        )}
        <button type="submit" disabled={busy}>
          {busy ? translate('Creazione account…') : translate('Crea account')}
        </button>
        <p>
          {translate('Hai già un account?')} {linkButton(translate('Accedi'), () => switchMode('login'))}
        </p>
      </form>
    );
  } else if (mode === 'forgot') {
    form = (
      <form noValidate onSubmit={onForgot} data-mode="forgot">
        {emailField}
        <button type="submit" disabled={busy}>
          {busy ? translate('Invio…') : translate('Invia istruzioni')}
        </button>
        {linkButton(translate('Torna al login'), () => switchMode('login'))}
      </form>
    );
  } else {
    form = (
      <form noValidate onSubmit={onLogin} data-mode="login">
        {emailField}
        {passwordField(translate('Password'), password, setPassword, 'password', 'current-password')}
        <CheckboxField checked={remember} onChange={setRemember}>
          {translate('Resta connesso')}
        </CheckboxField>
        <p className="auth-hint">
          {translate('Su un dispositivo condiviso lascialo disattivato: l’accesso si chiude con la scheda o la finestra.')}
        </p>
        <button type="submit" disabled={busy}>
          {busy ? translate('Accesso…') : translate('Accedi')}
        </button>
        <p>
          {linkButton(translate('Crea account'), () => switchMode('signup'))}{' '}
          {linkButton(translate('Password dimenticata?'), () => switchMode('forgot'))}
        </p>
      </form>
    );
  }

  return (
    <main className="auth-screen" data-role="auth-screen">
      {themeToggle && (
        <button type="button" className="auth-theme-switch" onClick={themeToggle.toggle}>
          {translate('Passa al tema {0}', [themeToggle.theme === 'dark' ? translate('chiaro') : translate('scuro')])}
        </button>
      )}
      <header className="auth-brand">
        <AppIcon size={48} className="auth-product-icon" />
        <h1>Quorl</h1>
      </header>
      {startupNotice && (
        <p role="status" className="auth-notice">
          {startupNotice}
        </p>
      )}
      {form}
      {error && (
        <p role="alert" className="auth-error">
          {error}
        </p>
      )}
      {notice && (
        <p role="status" className="auth-notice">
          {notice}
        </p>
      )}
      {legalLinks && (
        <nav data-role="auth-legal-links" className="auth-legal-links">
          <ExternalLink href={legalLinks.privacyUrl}>{legalDocumentTitle('privacy', 'it')}</ExternalLink>{' '}
          <ExternalLink href={legalLinks.termsUrl}>{legalDocumentTitle('terms', 'it')}</ExternalLink>
        </nav>
      )}
    </main>
  );
}

/** Reads a mailed link's failure from the address once and takes it out of the address bar. */
function takeMailedLinkError(): string | null {
  const message = mailedLinkErrorMessage(window.location.hash);
  if (message !== null) window.history.replaceState(window.history.state, '', window.location.pathname + window.location.search);
  return message;
}
