// The schematic's start-side panel: its tabs (the device library, the zones of the project and the
// cable types), a resize handle on its end edge, and a hint.
import { memo, useState, type PointerEvent as ReactPointerEvent } from 'react';
import { sourceText, translate } from '../../../i18n';
import { followPointer } from '../../CableList/pointerDrag';
import { clampSidebarWidth, readSidebarWidth, storeSidebarWidth } from './sidebarWidth';
import { LibraryTab } from './LibraryTab';
import { SignalTypesEditor } from './SignalTypesEditor';
import { ZonesPanel } from './ZonesPanel';
import './sidebar.css';

const TABS = [
  { id: 'library', label: sourceText('Libreria') },
  { id: 'zones', label: sourceText('Progetto · Zone') },
  { id: 'cableTypes', label: sourceText('Tipi Cavo') },
] as const;
type TabId = (typeof TABS)[number]['id'];

// Memoised: the view around it renders on every write, the panels inside read their own slices.
export const Sidebar = memo(function Sidebar() {
  const [width, setWidth] = useState(readSidebarWidth);
  // The zones first: a project opens with no zone shown, and they are where that is changed.
  const [tab, setTab] = useState<TabId>('zones');

  const resize = (event: ReactPointerEvent<HTMLDivElement>) => {
    const startWidth = width;
    let latest = startWidth;
    followPointer(
      event,
      (dx) => {
        latest = clampSidebarWidth(startWidth + dx);
        setWidth(latest);
      },
      () => storeSidebarWidth(latest),
    );
  };

  return (
    <aside className="schematic-sidebar" style={{ width }} data-role="schematic-sidebar" aria-label={translate('Sidebar')}>
      <div className="schematic-sidebar__tabs" role="tablist">
        {TABS.map((t) => (
          <button
            key={t.id}
            type="button"
            role="tab"
            id={`schematic-sidebar-tab-${t.id}`}
            aria-selected={tab === t.id}
            className={`schematic-sidebar__tab${tab === t.id ? ' is-active' : ''}`}
            onClick={() => setTab(t.id)}
          >
            {translate(t.label)}
          </button>
        ))}
      </div>
      <div className={`schematic-sidebar__body schematic-sidebar__body--${tab}`} role="tabpanel" aria-labelledby={`schematic-sidebar-tab-${tab}`}>
        {tab === 'library' ? <LibraryTab /> : tab === 'zones' ? <ZonesPanel /> : <SignalTypesEditor />}
      </div>
      <p className="schematic-sidebar__footer muted">{translate("Trascina un dispositivo sul canvas. Clicca e trascina da una porta a un'altra porta compatibile per creare un cavo.")}</p>
      <div className="schematic-sidebar__handle" title={translate('Trascina per ridimensionare')} data-role="sidebar-resize" onPointerDown={resize} />
    </aside>
  );
});
