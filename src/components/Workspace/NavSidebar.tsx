// The navigation of an open project: a sidebar on desktop and tablet widths, a bottom bar on
// phones.
import { useEffect, useState } from 'react';
import { ChevronsLeft, ChevronsRight, FolderOpen, Library, Search } from 'lucide-react';
import { translate } from '../../i18n';
import { getRuntimeInfo } from '../../utils/runtimeInfo';
import { AppIcon } from '../AppIcon';
import { ThemeToggle } from '../theme/ThemeToggle';
import { commandPaletteShortcutLabel } from '../CommandPalette/paletteHotkey';
import { NAV_GROUPS, VIEW_LABELS, type ViewId } from './views';
import { ViewIconOf } from './viewIcons';
import { PhoneNavBar } from './PhoneNavBar';
import './NavSidebar.css';

export const NAV_COLLAPSED_KEY = 'ra-rivedirud-nav-collapsed';

/** Only an explicit "0" keeps the sidebar expanded. */
export function readNavCollapsed(): boolean {
  try {
    return localStorage.getItem(NAV_COLLAPSED_KEY) !== '0';
  } catch {
    return true;
  }
}

interface Props {
  view: ViewId;
  onChangeView: (view: ViewId) => void;
  onLeave: () => void;
  onOpenSearch: () => void;
  isPhone: boolean;
  showProposals: boolean;
  onOpenLibrary?: () => void;
}

export function NavSidebar(props: Props) {
  if (props.isPhone) return <PhoneNavBar {...props} />;
  return <DesktopSidebar {...props} />;
}

function DesktopSidebar({ view, onChangeView, onLeave, onOpenSearch, showProposals, onOpenLibrary }: Props) {
  const [collapsed, setCollapsed] = useState(readNavCollapsed);
  const [version, setVersion] = useState<string | null>(null);
  useEffect(() => {
    void getRuntimeInfo().then((info) => setVersion(info.version));
  }, []);
  const toggle = () => {
    const next = !collapsed;
    setCollapsed(next);
    try {
      localStorage.setItem(NAV_COLLAPSED_KEY, next ? '1' : '0');
    } catch {
      // The state still applies to this window.
    }
  };
  const entry = (id: ViewId) => (
    <button
      key={id}
      type="button"
      className="nav-entry"
      aria-current={view === id ? 'page' : undefined}
      title={collapsed ? VIEW_LABELS[id] : undefined}
      data-view={id}
      onClick={() => onChangeView(id)}
    >
      <ViewIconOf view={id} />
      {!collapsed && <span>{VIEW_LABELS[id]}</span>}
    </button>
  );
  const searchTooltip = translate('Cerca e vai a… ({0})', [commandPaletteShortcutLabel]);
  return (
    <nav className={collapsed ? 'nav-sidebar nav-sidebar--collapsed' : 'nav-sidebar'}>
      <div className="nav-sidebar__head">
        <AppIcon />
        {!collapsed && (
          <span className="nav-sidebar__title">
            Quorl {version !== null && <small>v{version}</small>}
          </span>
        )}
        <button type="button" className="nav-entry nav-entry--icon" onClick={toggle} aria-label={collapsed ? translate('Espandi il menu') : translate('Riduci il menu')} title={collapsed ? translate('Espandi il menu') : translate('Riduci il menu')}>
          {collapsed ? <ChevronsRight size={16} aria-hidden /> : <ChevronsLeft size={16} aria-hidden />}
        </button>
      </div>
      <button type="button" className="nav-entry" data-role="leave-project" onClick={onLeave} title={collapsed ? translate('Progetti') : undefined}>
        <FolderOpen size={18} aria-hidden />
        {!collapsed && <span>{translate('Progetti')}</span>}
      </button>
      <button type="button" className="nav-entry" data-role="open-command-palette" onClick={onOpenSearch} title={searchTooltip} aria-label={searchTooltip}>
        <Search size={18} aria-hidden />
        {!collapsed && <span>{translate('Cerca')}</span>}
        {!collapsed && <kbd>{commandPaletteShortcutLabel}</kbd>}
      </button>
      <div className="nav-sidebar__views">
        {entry('overview')}
        {entry('field')}
        {entry('history')}
        {showProposals && entry('proposals')}
        {NAV_GROUPS.map((group) => (
          <div key={group.heading} className="nav-group">
            {!collapsed && <h4>{group.heading}</h4>}
            {group.views.map(entry)}
          </div>
        ))}
      </div>
      <div className="nav-sidebar__foot">
        {onOpenLibrary && (
          <button type="button" className="nav-entry" onClick={onOpenLibrary} title={translate('Libreria dispositivi')}>
            <Library size={18} aria-hidden />
            {!collapsed && <span>{translate('Libreria')}</span>}
          </button>
        )}
        <ThemeToggle collapsed={collapsed} />
      </div>
    </nav>
  );
}

