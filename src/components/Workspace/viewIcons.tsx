import { Cable, ClipboardList, History, Inbox, LayoutDashboard, ListChecks, Map, Package, PanelsTopLeft, Plug, Router, Server, Workflow, type LucideIcon } from 'lucide-react';
import type { ViewIcon, ViewId } from './views';

export const VIEW_ICONS: Readonly<Record<ViewIcon, LucideIcon>> = {
  dashboard: LayoutDashboard,
  diagram: Workflow,
  'floor-plan': Map,
  'rack-server': Server,
  'cable-connect': Cable,
  checklist: ListChecks,
  inventory: Package,
  ports: Plug,
  router: Router,
  'din-panel': PanelsTopLeft,
  history: History,
};

const ICON_OF_VIEW: Readonly<Record<ViewId, ViewIcon | 'field' | 'proposals'>> = {
  overview: 'dashboard',
  schematic: 'diagram',
  deviceLayout: 'floor-plan',
  rack: 'rack-server',
  cableList: 'cable-connect',
  commissioning: 'checklist',
  equipmentSchedule: 'inventory',
  frontPanel: 'ports',
  network: 'router',
  dinPanels: 'din-panel',
  history: 'history',
  field: 'field',
  proposals: 'proposals',
};

export function ViewIconOf({ view, size = 18 }: { view: ViewId; size?: number }) {
  const icon = ICON_OF_VIEW[view];
  const Icon = icon === 'field' ? ClipboardList : icon === 'proposals' ? Inbox : VIEW_ICONS[icon];
  return <Icon size={size} aria-hidden />;
}
