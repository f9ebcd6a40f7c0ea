// The start page's support section: what a request sends, the kinds of request, and the way to the
// documentation and the help index.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { currentLanguage, sourceText, translate } from '../../i18n';
import { legalDocumentUrl } from '../../storage/auth/legalDocuments';
import { useCurrentTerms } from '../../storage/auth/legalTerms';
import { ExternalLink } from '../../components/ExternalLink/ExternalLink';
import type { DashboardSection } from '../../components/CommandPalette/dashboardSections';
import { HelpIndexView } from '../HelpIndexView';
import { openAssistant } from '../assistant/assistantState';
import { supportWebsiteUrl } from './supportSettings';
import { SupportRequestForm, type SupportRequestHandOff } from './SupportRequestForm';
import { useAuth } from '../../storage/auth/AuthProvider';
import { SUPPORT_CATEGORIES } from './supportRequest';
import type { SupportCategory } from './supportDrafts';
import './support.css';

export type SupportTab = SupportCategory | 'docs';

const TABS: ReadonlyArray<{ id: SupportTab; label: string }> = [
  { id: 'problem', label: sourceText('Segnala un problema') },
  { id: 'help', label: sourceText('Chiedi aiuto') },
  { id: 'feature', label: sourceText('Richiedi una funzionalità') },
  { id: 'docs', label: sourceText('Documentazione') },
];

interface RequestTabProps {
  category: SupportCategory;
  request?: SupportRequestHandOff | null;
  onRequestHandled?: (id: number) => void;
}

function RequestTab({ category, request, onRequestHandled }: RequestTabProps) {
  const terms = useCurrentTerms();
  const privacyUrl = legalDocumentUrl('privacy', currentLanguage() === 'it' ? 'it' : 'en', terms);
  const label = SUPPORT_CATEGORIES.find((c) => c.key === category)!.label;
  return (
    <>
      <p className="muted">
        {translate(label)} {translate('· inviata con il tuo account Quorl.')}{' '}
        {privacyUrl && <ExternalLink href={privacyUrl}>{translate('Informativa privacy')}</ExternalLink>}
      </p>
      <SupportRequestForm category={category} request={request} onRequestHandled={onRequestHandled} />
    </>
  );
}

export interface SupportViewProps {
  onNavigate: (section: DashboardSection) => void;
  initialTab?: SupportTab;
  /** A question handed over by the assistant, until the help form reports it handled. */
  request?: SupportRequestHandOff | null;
  onRequestHandled?: (id: number) => void;
}

function DocsTab({ onNavigate }: { onNavigate: SupportViewProps['onNavigate'] }) {
  const site = supportWebsiteUrl();
  const [mac, other] = [<kbd key="mac">⌘K</kbd>, <kbd key="other">Ctrl+K</kbd>];
  return (
    <div className="support-docs" data-role="support-docs">
      <p>{translate('La documentazione online è in preparazione. Nel frattempo puoi usare “Chiedi aiuto”: ti risponderemo direttamente.')}</p>
      <p>
        {translate('Sito:')} <ExternalLink href={`${site}/`}>{new URL(site).host}</ExternalLink>
      </p>
      <p>{withKeyCaps(translate('Nell’app: {0} / {1} cerca oggetti e comandi.'), [mac, other])}</p>
      <div className="link-row">
        <button type="button" className="button button--secondary" onClick={() => onNavigate('about')}>
          {translate('Informazioni su Quorl')}
        </button>
        <button type="button" className="button button--secondary" onClick={() => openAssistant()}>
          {translate('Chiedi a Quorl')}
        </button>
      </div>
      <HelpIndexView />
    </div>
  );
}

/** Places elements where the translated text has {0}, {1}…, so the key caps follow each language's word order. */
function withKeyCaps(text: string, caps: readonly ReactNode[]): ReactNode[] {
  return text.split(/(\{\d+\})/).map((part, index) => {
    const slot = /^\{(\d+)\}$/.exec(part);
    return slot ? (caps[Number(slot[1])] ?? part) : <span key={`t${index}`}>{part}</span>;
  });
}

export function SupportView({ onNavigate, initialTab = 'problem', request = null, onRequestHandled }: SupportViewProps) {
  const { user } = useAuth();
  const mine = request !== null && request.userId === user?.id ? request : null;
  const [tab, setTab] = useState<SupportTab>(mine ? 'help' : initialTab);
  // A new question from the assistant brings the help form forward.
  const shownRequest = useRef(mine?.id ?? null);
  useEffect(() => {
    if (!mine || shownRequest.current === mine.id) return;
    shownRequest.current = mine.id;
    setTab('help');
  }, [mine]);
  return (
    <section className="dashboard-section support-view">
      <h1 className="dashboard-section__title">{translate('Supporto')}</h1>
      <p>{translate('Scrivici per un problema, una domanda o un’idea. Ogni richiesta inviata riceve un riferimento.')}</p>
      <p className="muted">
        {translate(
          'La richiesta invia al supporto di Quorl il testo che scrivi, la categoria, il tuo account e i dati necessari a registrarla. Non inserire password, chiavi, dati di altre persone o dettagli del progetto non necessari. Il modulo non allega copie dei tuoi progetti, della libreria o dei file.',
        )}
      </p>
      <div className="network-tabs" role="tablist" aria-label={translate('Tipo di richiesta')}>
        {TABS.map((t) => (
          <button
            key={t.id}
            id={`support-tab-${t.id}`}
            type="button"
            role="tab"
            aria-selected={tab === t.id}
            aria-controls={`support-panel-${t.id}`}
            className={`network-tabs__tab${tab === t.id ? ' network-tabs__tab--active' : ''}`}
            onClick={() => setTab(t.id)}
          >
            {translate(t.label)}
          </button>
        ))}
      </div>
      {/* Every request tab stays mounted, so each keeps its own form while the user looks at another. */}
      {TABS.map((t) => (
        <div key={t.id} role="tabpanel" id={`support-panel-${t.id}`} aria-labelledby={`support-tab-${t.id}`} hidden={tab !== t.id}>
          {t.id === 'docs' ? tab === 'docs' && <DocsTab onNavigate={onNavigate} /> : <RequestTab category={t.id} request={t.id === 'help' ? mine : null} onRequestHandled={onRequestHandled} />}
        </div>
      ))}
    </section>
  );
}
