// About Quorl: the version, the links to the maker's site and legal pages, and the licence
// notices of the components the program is built from.
import { useEffect, useState } from 'react';
import { currentLanguage, translate } from '../../i18n';
import { legalDocumentTitle, legalDocumentUrl, legalSiteUrl } from '../../storage/auth/legalDocuments';
import { useCurrentTerms } from '../../storage/auth/legalTerms';
import { getRuntimeInfo, RUNTIME_LABELS, type RuntimeInfo } from '../../utils/runtimeInfo';
import { AppIcon } from '../AppIcon';
import { ExternalLink } from '../ExternalLink/ExternalLink';
import { isSectionAvailable, type DashboardSection } from '../CommandPalette/dashboardSections';

export const THIRD_PARTY_NOTICES_PATH = '/third-party-notices.txt';

export function versionLine(info: RuntimeInfo | null): string {
  if (!info) return translate('Versione…');
  const platform = info.platform === 'other' ? '' : ` · ${info.platform}`;
  return translate('Versione {0} · {1}{2}', [info.version || translate('sconosciuta'), RUNTIME_LABELS[info.runtime], platform]);
}

type Notices = { state: 'closed' } | { state: 'loading' } | { state: 'loaded'; text: string } | { state: 'failed' };

/** Fetched the first time the block opens; a result, good or bad, is never fetched again. */
function useThirdPartyNotices(open: boolean): Notices {
  const [notices, setNotices] = useState<Notices>({ state: 'closed' });
  useEffect(() => {
    if (!open || notices.state !== 'closed') return;
    setNotices({ state: 'loading' });
    fetch(THIRD_PARTY_NOTICES_PATH)
      .then(async (response) => {
        if (!response.ok) throw new Error(String(response.status));
        setNotices({ state: 'loaded', text: await response.text() });
      })
      .catch(() => setNotices({ state: 'failed' }));
  }, [open, notices.state]);
  return notices;
}

export function AboutView({ onNavigate }: { onNavigate: (section: DashboardSection) => void }) {
  const [info, setInfo] = useState<RuntimeInfo | null>(null);
  const [noticesOpen, setNoticesOpen] = useState(false);
  const notices = useThirdPartyNotices(noticesOpen);
  const terms = useCurrentTerms();
  const language = currentLanguage() === 'it' ? 'it' : 'en';
  const privacyUrl = legalDocumentUrl('privacy', language, terms);
  const termsUrl = legalDocumentUrl('terms', language, terms);
  const site = legalSiteUrl();

  useEffect(() => {
    let live = true;
    void getRuntimeInfo().then((value) => live && setInfo(value));
    return () => {
      live = false;
    };
  }, []);

  return (
    <section className="dashboard-section about-view">
      <div className="about-view__title">
        <AppIcon size={48} />
        <h1 className="dashboard-section__title">Quorl</h1>
      </div>
      <p className="muted" data-role="version-line">
        {versionLine(info)}
      </p>
      <nav className="link-row" aria-label={translate('Collegamenti')}>
        <ExternalLink href={`${site}/`}>{new URL(site).host}</ExternalLink>
        {isSectionAvailable('support') && (
          <button type="button" className="button button--link" onClick={() => onNavigate('support')}>
            {translate('Supporto')}
          </button>
        )}
        {isSectionAvailable('updates') && (
          <button type="button" className="button button--link" onClick={() => onNavigate('updates')}>
            {translate('Aggiornamenti')}
          </button>
        )}
        {privacyUrl && <ExternalLink href={privacyUrl}>{legalDocumentTitle('privacy', language)}</ExternalLink>}
        {termsUrl && <ExternalLink href={termsUrl}>{legalDocumentTitle('terms', language)}</ExternalLink>}
      </nav>
      <details className="card notices" onToggle={(event) => setNoticesOpen(event.currentTarget.open)}>
        <summary className="card__title">{translate('Licenze di terze parti')}</summary>
        {notices.state === 'loading' && <p className="muted">{translate('Caricamento…')}</p>}
        {notices.state === 'failed' && <p className="status-line status-line--error">Impossibile caricare le licenze.</p>}
        {notices.state === 'loaded' && <pre className="notices__text">{notices.text}</pre>}
      </details>
    </section>
  );
}
