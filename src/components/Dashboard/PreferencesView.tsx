// The settings of this device: interface language, theme, the date format of prints and, in the
// desktop app, updates and agent access. None of them belongs to a project; each is kept by the
// service that owns it.
import { lazy, Suspense } from 'react';
import { translate } from '../../i18n';
import { LanguagePicker } from '../../i18n/LanguagePicker';
import { DATE_FORMATS, formatSampleDate } from '../../utils/dates';
import { setDateFormatPreference, useDateFormatPreference } from '../../utils/dateFormatPreference';
import { ThemeToggle } from '../theme/ThemeToggle';
import { useTheme } from '../theme/ThemeProvider';
import { isDesktop } from '../../utils/runtimeInfo';
import { setUpdatePrefs, useUpdatePrefs } from '../Updates';
import { HelpGuideSettings } from '../../help/guides/HelpGuideSettings';

// Agent access exists only in the desktop app; its section loads when the view opens there.
const AgentAccessSection = lazy(() => import('./AgentAccessSection/AgentAccessSection').then((m) => ({ default: m.AgentAccessSection })));
const AgentProposals = lazy(() => import('../AgentProposals/AgentProposals').then((m) => ({ default: m.AgentProposals })));

export function PreferencesView() {
  const { theme } = useTheme();
  const dateFormat = useDateFormatPreference();
  const updatePrefs = useUpdatePrefs();
  return (
    <section className="dashboard-section preferences-view">
      <h1 className="dashboard-section__title">{translate('Preferenze')}</h1>
      <p className="muted">{translate('Preferenze di questo dispositivo — non fanno parte di nessun progetto.')}</p>

      <section className="card" aria-labelledby="pref-language">
        <h2 id="pref-language" className="card__title">
          {translate('Lingua')}
        </h2>
        <p className="card__note">
          {translate('Lingua dell’interfaccia su questo dispositivo. Cambia solo i testi dell’app: nomi, codici e dati dei progetti restano come sono. L’app si ricarica per applicarla.')}
        </p>
        <LanguagePicker />
      </section>

      <section className="card" aria-labelledby="pref-theme">
        <h2 id="pref-theme" className="card__title">
          {translate('Aspetto')}
        </h2>
        <p className="card__note">{translate('Tema attivo: {0}', [theme === 'dark' ? translate('scuro') : translate('chiaro')])}</p>
        <ThemeToggle />
      </section>

      <section className="card" aria-labelledby="pref-date">
        <h2 id="pref-date" className="card__title">
          {translate('Formato data')}
        </h2>
        <p className="card__note">
          {translate(
            'Come viene scritta la data nel cartiglio di stampe ed export (PDF, DXF). Vale per tutti i progetti che non hanno un formato proprio: lo puoi cambiare per ogni progetto da Project Overview → Info progetto.',
          )}
        </p>
        <div role="radiogroup" aria-labelledby="pref-date" className="choice-grid">
          {DATE_FORMATS.map((format) => (
            <label key={format.id} className="choice">
              <input type="radio" name="date-format" value={format.id} checked={format.id === dateFormat} onChange={() => setDateFormatPreference(format.id)} />
              <span className="choice__sample">{formatSampleDate(format.id)}</span>
              <span className="muted">{format.label}</span>
            </label>
          ))}
        </div>
      </section>

      <section className="card" aria-labelledby="pref-guides">
        <h2 id="pref-guides" className="card__title">
          {translate('Guide di primo utilizzo')}
        </h2>
        <HelpGuideSettings />
      </section>

      {isDesktop() && (
        <section className="card" aria-labelledby="pref-updates" data-role="update-preferences">
          <h2 id="pref-updates" className="card__title">
            {translate('Aggiornamenti')}
          </h2>
          <label className="choice">
            <input type="checkbox" checked={updatePrefs.autoCheck} onChange={(event) => setUpdatePrefs({ autoCheck: event.target.checked })} />
            <span>{translate('Verifica automaticamente all’avvio (canale stabile)')}</span>
          </label>
          <p className="card__note">{translate('Solo verifica: nulla viene scaricato o installato senza la tua conferma.')}</p>
        </section>
      )}

      {isDesktop() && (
        <Suspense fallback={null}>
          <AgentAccessSection />
        </Suspense>
      )}
      {isDesktop() && (
        <Suspense fallback={null}>
          <AgentProposals />
        </Suspense>
      )}
    </section>
  );
}
