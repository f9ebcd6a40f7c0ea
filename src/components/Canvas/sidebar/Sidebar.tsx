// The schematic's start-side panel: its tabs (the zones of the project for now; the library and
// cable type tabs join when their editors exist), a resize handle on its end edge, and a hint.
import { useState, type PointerEvent as ReactPointerEvent } from 'react';
import { translate } from '../../../i18n';
import { followPointer } from '../../CableList/pointerDrag';
import { clampSidebarWidth, readSidebarWidth, storeSidebarWidth } from './sidebarWidth';
import { ZonesPanel } from './ZonesPanel';
import './sidebar.css';

export function Sidebar() {
  const [width, setWidth] = useState(readSidebarWidth);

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
    <aside className="schematic-sidebar" style={{ width }} data-role="schematic-sidebar" aria-label={translate('Progetto · Zone')}>
      <div className="schematic-sidebar__tabs" role="tablist">
        <button type="button" role="tab" aria-selected className="schematic-sidebar__tab is-active">
          {translate('Progetto · Zone')}
        </button>
      </div>
      <div className="schematic-sidebar__body">
        <ZonesPanel />
      </div>
      <p className="schematic-sidebar__footer muted">{translate("Trascina un dispositivo sul canvas. Clicca e trascina da una porta a un'altra porta compatibile per creare un cavo.")}</p>
      <div className="schematic-sidebar__handle" title={translate('Trascina per ridimensionare')} data-role="sidebar-resize" onPointerDown={resize} />
    </aside>
  );
}
