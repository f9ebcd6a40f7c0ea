// The frame of the start screen: a side navigation that collapses on narrow windows, and a header
// with the product, the search button and the account menu.
import { memo, useCallback, useEffect, useState, type ReactNode } from 'react';
import { Box, Building2, ChevronsLeft, ChevronsRight, Download, Info, LayoutDashboard, Search, Users, type LucideIcon } from 'lucide-react';
import { sourceText, translate } from '../../i18n';
import { getRuntimeInfo } from '../../utils/runtimeInfo';
import { AppIcon } from '../AppIcon';
import { ThemeToggle } from '../theme/ThemeToggle';
import { TABLET_LAYOUT_QUERY, useMediaQuery } from '../useMediaQuery';
import { commandPaletteShortcutLabel } from '../CommandPalette/paletteHotkey';
import { isSectionAvailable, type DashboardSection } from '../CommandPalette/dashboardSections';
import { AccountMenu } from './AccountMenu';
import { UpdateNotices } from '../Updates';
import { readDashboardNavCollapsed, writeDashboardNavCollapsed } from './dashboardNavPrefs';
import './dashboard.css';

interface NavItem {
  section: DashboardSection;
  label: string;
  Icon: LucideIcon;
}

const NAV_GROUPS: ReadonlyArray<{ heading: string | null; items: readonly NavItem[] }> = [
  { heading: null, items: [{ section: 'projects', label: 'Progetti', Icon: LayoutDashboard }] },
  {
    heading: sourceText('RISORSE'),
    items: [
      { section: 'library', label: 'Libreria dispositivi', Icon: Box },
      { section: 'organizations', label: 'Organizzazione', Icon: Users },
      { section: 'clients', label: 'Clienti', Icon: Building2 },
    ],
  },
  {
    heading: sourceText('AIUTO'),
    items: [
      { section: 'support', label: 'Supporto', Icon: Info },
      { section: 'updates', label: 'Aggiornamenti', Icon: Download },
    ],
  },
];

export interface DashboardShellProps {
  activeSection: DashboardSection;
  onChangeSection: (section: DashboardSection) => void;
  onOpenSearch: () => void;
  /** Asked before signing out; false keeps the user signed in. */
  beforeSignOut?: () => Promise<boolean>;
  children: ReactNode;
}

/**
 * On wide windows the navigation follows the stored choice. On narrow ones it is collapsed, the
 * toggle only opens it for the moment, and crossing the width limit forgets that moment.
 */
function useNavCollapse() {
  const narrow = useMediaQuery(TABLET_LAYOUT_QUERY);
  const [stored, setStored] = useState(readDashboardNavCollapsed);
  const [openForNow, setOpenForNow] = useState(false);
  useEffect(() => setOpenForNow(false), [narrow]);
  const collapsed = narrow ? !openForNow : stored;
  const toggle = useCallback(() => {
    if (narrow) {
      setOpenForNow((open) => !open);
      return;
    }
    const next = !stored;
    setStored(next);
    writeDashboardNavCollapsed(next);
  }, [narrow, stored]);
  return { collapsed, toggle };
}

export function DashboardShell({ activeSection, onChangeSection, onOpenSearch, beforeSignOut, children }: DashboardShellProps) {
  const { collapsed, toggle } = useNavCollapse();
  // The navigation and the header draw again only when their own inputs change, not with every
  // change of the section they frame (a list arriving, a row's state).
  return (
    <div className={collapsed ? 'dashboard dashboard--nav-collapsed' : 'dashboard'} data-view="dashboard" data-section={activeSection}>
      <DashboardNav collapsed={collapsed} onToggle={toggle} activeSection={activeSection} onChangeSection={onChangeSection} />
      <div className="dashboard-main">
        <DashboardHeader onChangeSection={onChangeSection} onOpenSearch={onOpenSearch} beforeSignOut={beforeSignOut} />
        <main className="dashboard-content">{children}</main>
      </div>
    </div>
  );
}

interface DashboardNavProps {
  collapsed: boolean;
  onToggle: () => void;
  activeSection: DashboardSection;
  onChangeSection: (section: DashboardSection) => void;
}

const DashboardNav = memo(function DashboardNav({ collapsed, onToggle, activeSection, onChangeSection }: DashboardNavProps) {
  const toggleLabel = collapsed ? translate('Espandi il menu') : translate('Riduci il menu');
  return (
    <nav className="dashboard-nav" aria-label={translate('Navigazione')}>
      <button type="button" className="dashboard-nav__toggle button button--quiet button--icon" onClick={onToggle} title={toggleLabel} aria-label={toggleLabel} aria-expanded={!collapsed}>
        {collapsed ? <ChevronsRight size={18} aria-hidden /> : <ChevronsLeft size={18} aria-hidden />}
      </button>
      {NAV_GROUPS.map((group, index) => {
        const items = group.items.filter((item) => isSectionAvailable(item.section));
        if (items.length === 0) return null;
        return (
          <div key={group.heading ?? index} className="dashboard-nav__group">
            {group.heading && !collapsed && <h2 className="dashboard-nav__heading">{translate(group.heading)}</h2>}
            {items.map(({ section, label, Icon }) => (
              <button
                key={section}
                type="button"
                className="dashboard-nav__item"
                data-section={section}
                aria-current={section === activeSection ? 'page' : undefined}
                title={collapsed ? translate(label) : undefined}
                aria-label={collapsed ? translate(label) : undefined}
                onClick={() => onChangeSection(section)}
              >
                <Icon size={18} aria-hidden />
                {!collapsed && <span>{translate(label)}</span>}
              </button>
            ))}
          </div>
        );
      })}
      <div className="dashboard-nav__foot">
        <ThemeToggle collapsed={collapsed} />
      </div>
    </nav>
  );
});

type DashboardHeaderProps = Pick<DashboardShellProps, 'onChangeSection' | 'onOpenSearch' | 'beforeSignOut'>;

const DashboardHeader = memo(function DashboardHeader({ onChangeSection, onOpenSearch, beforeSignOut }: DashboardHeaderProps) {
  const [version, setVersion] = useState<string | null>(null);
  useEffect(() => {
    let live = true;
    void getRuntimeInfo().then((info) => live && setVersion(info.version));
    return () => {
      live = false;
    };
  }, []);
  const searchTitle = translate('Cerca progetti, organizzazioni, clienti… ({0})', [commandPaletteShortcutLabel]);
  return (
    <header className="dashboard-header">
      <div className="dashboard-header__brand">
        <AppIcon size={28} />
        <span className="dashboard-header__name">Quorl</span>
        {version !== null && <span className="dashboard-header__version">v{version}</span>}
      </div>
      <button type="button" className="button button--secondary dashboard-header__search" onClick={onOpenSearch} title={searchTitle}>
        <Search size={16} aria-hidden />
        <span>{translate('Cerca')}</span>
        <kbd>{commandPaletteShortcutLabel}</kbd>
      </button>
      <UpdateNotices onOpenUpdates={() => onChangeSection('updates')} />
      <AccountMenu onNavigate={onChangeSection} beforeSignOut={beforeSignOut} />
    </header>
  );
});
