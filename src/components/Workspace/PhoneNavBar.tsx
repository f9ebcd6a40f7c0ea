import { useEffect, useRef, useState } from 'react';
import { Cable, ClipboardList, Ellipsis, FolderOpen, Library, ListChecks, Search, X } from 'lucide-react';
import { translate } from '../../i18n';
import { ThemeToggle } from '../theme/ThemeToggle';
import { PROJECT_VIEWS, VIEW_LABELS, type ViewId } from './views';
import { ViewIconOf } from './viewIcons';

interface Props {
  view: ViewId;
  onChangeView: (view: ViewId) => void;
  onOpenSearch: () => void;
  onLeave: () => void;
  onOpenLibrary?: () => void;
  showProposals: boolean;
}

export function PhoneNavBar({ view, onChangeView, onOpenSearch, onLeave, onOpenLibrary, showProposals }: Props) {
  const [sheetOpen, setSheetOpen] = useState(false);
  const more = useRef<HTMLButtonElement>(null);
  const sheet = useRef<HTMLDivElement>(null);
  const close = () => {
    setSheetOpen(false);
    more.current?.focus();
  };
  useEffect(() => {
    if (sheetOpen) sheet.current?.querySelector<HTMLButtonElement>('.phone-sheet__views button')?.focus();
  }, [sheetOpen]);
  const choose = (id: ViewId) => {
    onChangeView(id);
    setSheetOpen(false);
  };
  const tab = (id: ViewId, label: string, icon: React.ReactNode) => (
    <button type="button" className="phone-bar__button" aria-current={view === id ? 'page' : undefined} onClick={() => onChangeView(id)}>
      {icon}
      <span>{label}</span>
    </button>
  );
  const elsewhere = view !== 'field' && view !== 'cableList' && view !== 'commissioning';
  return (
    <>
      <nav className="phone-bar" aria-label={translate('Navigazione')}>
        {tab('field', translate('Campo'), <ClipboardList size={20} aria-hidden />)}
        <button type="button" className="phone-bar__button" data-role="open-command-palette" onClick={onOpenSearch}>
          <Search size={20} aria-hidden />
          <span>{translate('Cerca')}</span>
        </button>
        {tab('cableList', translate('Cavi'), <Cable size={20} aria-hidden />)}
        {tab('commissioning', translate('Commissioning'), <ListChecks size={20} aria-hidden />)}
        <button ref={more} type="button" className="phone-bar__button" aria-current={elsewhere ? 'page' : undefined} aria-expanded={sheetOpen} onClick={() => setSheetOpen((o) => !o)}>
          <Ellipsis size={20} aria-hidden />
          <span>{translate('Altro')}</span>
        </button>
      </nav>
      {sheetOpen && (
        <div className="phone-sheet__backdrop" onClick={close}>
          <div
            ref={sheet}
            className="phone-sheet phone-lift"
            role="dialog"
            aria-modal="true"
            aria-label={translate('Altre viste')}
            onClick={(e) => e.stopPropagation()}
            onKeyDown={(e) => {
              if (e.key === 'Escape') {
                e.preventDefault();
                close();
              }
            }}
          >
            <header>
              <h2>{translate('Viste di progetto')}</h2>
              <button type="button" className="nav-entry nav-entry--icon" onClick={close} aria-label={translate('Chiudi')}>
                <X size={18} aria-hidden />
              </button>
            </header>
            <div className="phone-sheet__views">
              {PROJECT_VIEWS.map(({ id }) => (
                <button key={id} type="button" className="nav-entry" aria-current={view === id ? 'page' : undefined} onClick={() => choose(id)}>
                  <ViewIconOf view={id} />
                  <span>{VIEW_LABELS[id]}</span>
                </button>
              ))}
              {showProposals && (
                <button type="button" className="nav-entry" onClick={() => choose('proposals')}>
                  <ViewIconOf view="proposals" />
                  <span>{VIEW_LABELS.proposals}</span>
                </button>
              )}
            </div>
            {onOpenLibrary && (
              <button type="button" className="nav-entry" onClick={onOpenLibrary}>
                <Library size={18} aria-hidden />
                <span>{translate('Libreria')}</span>
              </button>
            )}
            <ThemeToggle />
            <button type="button" className="nav-entry" onClick={onLeave}>
              <FolderOpen size={18} aria-hidden />
              <span>{translate('Progetti')}</span>
            </button>
          </div>
        </div>
      )}
    </>
  );
}
