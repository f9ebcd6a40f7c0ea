// Password, other sessions and the data this device keeps. Every failure is shown next to the
// button that caused it, and the forms keep what was typed.
import { useState, type FormEvent } from 'react';
import { translate } from '../../../i18n';
import { useAuth } from '../../../storage/auth/AuthProvider';
import { getLibraryCache } from '../../../storage/libraryCache';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { assessDeviceOnlyData, deviceStores, type DeviceStores } from './deviceOnlyData';
import { MIN_PASSWORD_LENGTH, passwordChangeProblem } from './passwordChange';
import { PasswordInput } from './PasswordInput';
import { removeDeviceData } from './removeDeviceData';
import { StatusLine, type Outcome } from '../StatusLine';

function PasswordChangeForm() {
  const { user, changePassword } = useAuth();
  const [current, setCurrent] = useState('');
  const [next, setNext] = useState('');
  const [confirmation, setConfirmation] = useState('');
  const [running, setRunning] = useState(false);
  const [outcome, setOutcome] = useState<Outcome>(null);

  // The fields declare their constraints, but the form checks them itself, with its own texts.
  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (running) return;
    const problem = passwordChangeProblem(current, next, confirmation);
    if (problem) {
      setOutcome({ ok: false, text: problem });
      return;
    }
    setRunning(true);
    setOutcome(null);
    const { error } = await changePassword(user?.email ?? '', current, next);
    setRunning(false);
    if (error) {
      setOutcome({ ok: false, text: error });
      return;
    }
    setCurrent('');
    setNext('');
    setConfirmation('');
    setOutcome({ ok: true, text: translate('Password aggiornata.') });
  };

  return (
    <form noValidate className="profile-form" data-role="password-change" onSubmit={(event) => void submit(event)}>
      <h3 className="detail-card__subtitle">{translate('Cambia password')}</h3>
      <label className="field">
        <span className="field__label">{translate('Password attuale')}</span>
        <PasswordInput required autoComplete="current-password" value={current} onChange={(e) => setCurrent(e.target.value)} />
      </label>
      <label className="field">
        <span className="field__label">{translate('Nuova password')}</span>
        <PasswordInput required minLength={MIN_PASSWORD_LENGTH} autoComplete="new-password" value={next} onChange={(e) => setNext(e.target.value)} />
      </label>
      <label className="field">
        <span className="field__label">{translate('Conferma nuova password')}</span>
        <PasswordInput required autoComplete="new-password" value={confirmation} onChange={(e) => setConfirmation(e.target.value)} />
      </label>
      <div className="projects-view__actions">
        <button type="submit" className="button button--primary" disabled={running || current === '' || next === '' || confirmation === ''}>
          {running ? translate('Aggiornamento…') : translate('Aggiorna password')}
        </button>
      </div>
      <StatusLine outcome={outcome} />
    </form>
  );
}

function OtherDevices() {
  const { signOutOtherDevices } = useAuth();
  const confirm = useConfirm();
  const [running, setRunning] = useState(false);
  const [outcome, setOutcome] = useState<Outcome>(null);

  const signOutOthers = async () => {
    const question = translate('Uscire da tutti gli altri dispositivi? Questo dispositivo resterà connesso; gli altri dovranno rifare l’accesso.');
    if ((await confirm(question)) !== true) return;
    setRunning(true);
    setOutcome(null);
    const { error } = await signOutOtherDevices();
    setRunning(false);
    setOutcome(error ? { ok: false, text: error } : { ok: true, text: translate('Tutti gli altri dispositivi sono stati disconnessi.') });
  };

  return (
    <div className="profile-form">
      <h3 className="detail-card__subtitle">{translate('Altri dispositivi')}</h3>
      <p className="card__note">{translate('Se hai usato Quorl su un altro computer o browser, puoi chiudere lì la sessione senza uscire da qui.')}</p>
      <button type="button" className="button button--secondary" disabled={running} onClick={() => void signOutOthers()}>
        {running ? translate('Disconnessione…') : translate('Esci dagli altri dispositivi')}
      </button>
      <StatusLine outcome={outcome} />
    </div>
  );
}

function DeviceData({ stores }: { stores: DeviceStores }) {
  const { signOut } = useAuth();
  const confirm = useConfirm();
  const [running, setRunning] = useState(false);

  const remove = async () => {
    setRunning(true);
    try {
      await removeDeviceData({ confirm, signOut, assess: () => assessDeviceOnlyData(localStorage, getLibraryCache(), stores) });
    } finally {
      setRunning(false);
    }
  };

  return (
    <div className="profile-form">
      <h3 className="detail-card__subtitle">{translate('Dati su questo dispositivo')}</h3>
      <p className="card__note">
        {translate(
          'Uscire dall’account chiude la sessione, ma non cancella i progetti, le copie di ripristino, le librerie, le bozze e le preferenze salvati su questo dispositivo, né i file che hai esportato. Per toglierli usa il pulsante qui sotto: l’account e i dati nel cloud restano intatti.',
        )}
      </p>
      <button type="button" className="button button--danger" disabled={running} onClick={() => void remove()}>
        {running ? translate('Controllo dei dati…') : translate('Rimuovi i dati di Quorl da questo dispositivo')}
      </button>
    </div>
  );
}

export function SecurityCard({ stores = deviceStores }: { stores?: DeviceStores }) {
  return (
    <section className="card" data-role="security">
      <h2 className="card__title">{translate('Sicurezza')}</h2>
      <p className="card__note">{translate('Password e sessioni aperte.')}</p>
      <PasswordChangeForm />
      <OtherDevices />
      <DeviceData stores={stores} />
    </section>
  );
}
