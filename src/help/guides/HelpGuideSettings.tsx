// The guides' switch and "review all", shown in the preferences and in the help index.
import { useState } from 'react';
import { translate } from '../../i18n';
import { guideSaveFailedText } from './GuideCard';
import { guideSaveFailed, resetGuides, setGuidesEnabled, updateGuidePrefs, useGuidePrefs, useGuideSaveFailed } from './prefs';
import { clearSeenGuides } from './session';

export function HelpGuideSettings() {
  const prefs = useGuidePrefs();
  const saveFailed = useGuideSaveFailed();
  const [confirmed, setConfirmed] = useState(false);
  const review = () => {
    updateGuidePrefs(resetGuides);
    clearSeenGuides();
    setConfirmed(!guideSaveFailed());
  };
  return (
    <div className="help-guide-settings" data-role="help-guide-settings">
      <label className="choice">
        <input
          type="checkbox"
          checked={prefs.enabled}
          onChange={(event) => {
            setConfirmed(false);
            updateGuidePrefs(setGuidesEnabled(event.target.checked));
          }}
        />
        <span>{translate('Mostra le guide di primo utilizzo')}</span>
      </label>
      <p className="card__note">
        {translate('Ogni guida compare una volta a ogni apertura di Quorl, finché non scegli “Non mostrare più” o non le disattivi qui. La scelta vale solo per questo dispositivo.')}
      </p>
      <button type="button" className="button button--small" onClick={review}>
        {translate('Rivedi tutte le guide')}
      </button>
      {saveFailed ? (
        <p role="alert">{guideSaveFailedText()}</p>
      ) : (
        confirmed && <p role="status">{translate('Le guide ricompariranno la prossima volta che apri ogni parte di Quorl.')}</p>
      )}
    </div>
  );
}
