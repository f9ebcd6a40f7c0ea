// The "Aggiornamenti" section of the start page.
import { useEffect, useState } from 'react';
import { sourceText, translate } from '../../i18n';
import { getRuntimeInfo } from '../../utils/runtimeInfo';
import { downloadProgressText } from './progressText';
import { ReleaseNotes } from './ReleaseNotes';
import { setUpdatePrefs, useUpdatePrefs } from './updatePrefs';
import { progressFraction, type UpdaterStatus } from './updaterState';
import { checkForUpdates, installAvailableUpdate, restartToUpdate, useUpdaterState } from './updaterStore';
import { workAtRisk } from './workAtRisk';
import './updates.css';

const STATUS_LINES: Record<UpdaterStatus, string> = {
  unsupported: '',
  idle: sourceText('Non ancora verificato in questa sessione.'),
  checking: sourceText('Verifica in corso…'),
  'up-to-date': sourceText('Quorl è aggiornato.'),
  available: sourceText('È disponibile un aggiornamento.'),
  downloading: sourceText('Download in corso…'),
  installing: sourceText('Installazione in corso…'),
  'ready-to-restart': sourceText('Aggiornamento installato: riavvia Quorl per usarlo.'),
  failed: sourceText('Aggiornamento non riuscito.'),
};

const SHOWS_AVAILABLE: ReadonlySet<UpdaterStatus> = new Set(['available', 'downloading', 'installing', 'ready-to-restart', 'failed']);

function localTime(iso: string): string {
  return new Date(iso).toLocaleTimeString(undefined, { hour: '2-digit', minute: '2-digit' });
}

export function UpdatesView({ onOpenSupport }: { onOpenSupport: () => void }) {
  const updater = useUpdaterState();
  const prefs = useUpdatePrefs();
  const [runtimeVersion, setRuntimeVersion] = useState<string | null>(null);
  const [refusal, setRefusal] = useState<string | null>(null);
  useEffect(() => {
    void getRuntimeInfo().then((info) => setRuntimeVersion(info.version));
  }, []);

  if (updater.state === 'unsupported') {
    return (
      <section className="updates-view" data-role="updates-view">
        <h2>{translate('Aggiornamenti')}</h2>
        <p>
          {runtimeVersion
            ? translate('Stai usando l’app web (versione {0}): si aggiorna da sola a ogni apertura, non c’è nulla da scaricare.', [runtimeVersion])
            : translate('Stai usando l’app web: si aggiorna da sola a ogni apertura, non c’è nulla da scaricare.')}
        </p>
        <p>{translate('Gli aggiornamenti da scaricare riguardano solo l’app desktop di Quorl.')}</p>
      </section>
    );
  }

  const { state, available, error } = updater;
  const risk = state === 'available' || state === 'ready-to-restart' ? workAtRisk() : null;
  const busy = state === 'checking' || state === 'downloading' || state === 'installing';
  const offerInstall = state === 'available' || (state === 'failed' && available !== null && error?.during !== 'checking');
  const fraction = progressFraction(updater.progress);
  // After a refused restart, the refusal takes the place of the blocking note.
  const blockingLine =
    refusal ?? (risk?.blocking ? translate('Un salvataggio locale non è riuscito: il riavvio è bloccato finché non si risolve.') : null);

  return (
    <section className="updates-view" data-role="updates-view">
      <h2>{translate('Aggiornamenti')}</h2>
      <p>
        {translate('Versione installata:')} <span data-role="installed-version">{updater.currentVersion ?? runtimeVersion ?? '…'}</span>
      </p>
      <p>{translate('Canale: stabile')}</p>
      <p data-role="update-status">
        {translate(STATUS_LINES[state])}
        {(state === 'up-to-date' || state === 'available') && updater.checkedAt
          ? ` ${translate('· verificato alle {0}', [localTime(updater.checkedAt)])}`
          : ''}
        {state === 'failed' && error ? ` ${error.message}` : ''}
      </p>
      {available && SHOWS_AVAILABLE.has(state) && (
        <div className="updates-view__release" data-role="available-release">
          <p>
            {translate('Versione')} {available.version}
            {available.date ? ` · ${available.date.slice(0, 10)}` : ''}
          </p>
          <ReleaseNotes text={available.notes} />
        </div>
      )}
      {state === 'downloading' && (
        <div className="updates-view__progress" data-role="update-progress">
          <p>{downloadProgressText(updater.progress)}</p>
          <div className={fraction === null ? 'progress-bar progress-bar--pulse' : 'progress-bar'}>
            <div className="progress-bar__fill" style={{ width: `${Math.round((fraction ?? 1) * 100)}%` }} />
          </div>
        </div>
      )}
      {risk && blockingLine && (
        <p className="updates-view__risk" data-role="update-risk">
          {blockingLine}
        </p>
      )}
      {risk?.cloudPending && !refusal && (
        <p className="updates-view__risk">
          {translate('Alcune modifiche non sono ancora sul cloud: sono salvate su questo dispositivo e verranno inviate dopo il riavvio.')}
        </p>
      )}
      <div className="updates-view__buttons">
        {state !== 'ready-to-restart' && (
          <button type="button" className="button" data-role="update-check" disabled={busy} onClick={() => void checkForUpdates()}>
            {state === 'checking' ? translate('Verifica…') : state === 'failed' ? translate('Riprova') : translate('Verifica aggiornamenti')}
          </button>
        )}
        {offerInstall && (
          <button type="button" className="button" data-role="update-install" onClick={() => void installAvailableUpdate()}>
            {state === 'failed' ? translate('Riprova lo scaricamento') : translate('Scarica e installa')}
          </button>
        )}
        {state === 'ready-to-restart' && (
          <button
            type="button"
            className="button"
            data-role="update-restart"
            disabled={risk?.blocking ?? false}
            onClick={() =>
              void restartToUpdate().then((outcome) => {
                if (!outcome.restarted && outcome.reason === 'local-save')
                  setRefusal(
                    translate(
                      'Un salvataggio locale non è riuscito: risolvilo prima di riavviare (vedi lo stato del progetto). Il riavvio non è stato eseguito.',
                    ),
                  );
              })
            }
          >
            {translate('Riavvia Quorl')}
          </button>
        )}
      </div>
      <label className="updates-view__auto">
        <input type="checkbox" checked={prefs.autoCheck} onChange={(event) => setUpdatePrefs({ autoCheck: event.target.checked })} />{' '}
        {translate('Verifica automaticamente all’avvio')}
      </label>
      <p className="updates-view__note">{translate('Solo verifica: nulla viene scaricato o installato senza la tua conferma.')}</p>
      <p className="updates-view__note">
        {translate('Ogni aggiornamento è firmato: se la firma non corrisponde, Quorl lo rifiuta e resta alla versione attuale.')}{' '}
        <button type="button" className="link-button" onClick={onOpenSupport}>
          {translate('Problemi con un aggiornamento? Supporto')}
        </button>
      </p>
    </section>
  );
}
