// The views of the project workspace. Product names of views read the same in every language:
// three are shown as they stand, the other English names go through the tables unchanged.
import { translate } from '../../i18n';

export const VIEW_IDS = [
  'overview', 'field', 'history', 'proposals', 'schematic', 'frontPanel', 'equipmentSchedule',
  'rack', 'dinPanels', 'deviceLayout', 'cableList', 'commissioning', 'network',
] as const;
export type ViewId = (typeof VIEW_IDS)[number];

export const isViewId = (id: unknown): id is ViewId => (VIEW_IDS as readonly unknown[]).includes(id);

export const VIEW_LABELS: Readonly<Record<ViewId, string>> = Object.freeze({
  overview: 'Project Overview',
  field: translate('Campo'),
  history: translate('Cronologia'),
  proposals: translate('Proposte in attesa'),
  schematic: translate('System Schematic'),
  frontPanel: translate('I/O Mapping'),
  equipmentSchedule: translate('Equipment Schedule'),
  rack: translate('Rack Layout'),
  dinPanels: translate('Electrical Panel Layout'),
  deviceLayout: 'Device Layout',
  cableList: 'Cable Schedule',
  commissioning: translate('Commissioning'),
  network: translate('Network / IP Plan'),
});

export type ViewIcon =
  | 'dashboard' | 'diagram' | 'floor-plan' | 'rack-server' | 'cable-connect' | 'checklist'
  | 'inventory' | 'ports' | 'router' | 'din-panel' | 'history';

/** Every view, in the order of the phone bar's sheet. */
export const PROJECT_VIEWS: ReadonlyArray<{ id: ViewId; icon: ViewIcon }> = Object.freeze([
  { id: 'overview', icon: 'dashboard' },
  { id: 'schematic', icon: 'diagram' },
  { id: 'deviceLayout', icon: 'floor-plan' },
  { id: 'rack', icon: 'rack-server' },
  { id: 'cableList', icon: 'cable-connect' },
  { id: 'commissioning', icon: 'checklist' },
  { id: 'equipmentSchedule', icon: 'inventory' },
  { id: 'frontPanel', icon: 'ports' },
  { id: 'network', icon: 'router' },
  { id: 'dinPanels', icon: 'din-panel' },
  { id: 'history', icon: 'history' },
]);

export const NAV_GROUPS: ReadonlyArray<{ heading: string; views: readonly ViewId[] }> = Object.freeze([
  { heading: translate('ENGINEERING'), views: ['schematic', 'frontPanel', 'network', 'equipmentSchedule'] },
  { heading: translate('LAYOUTS'), views: ['deviceLayout', 'rack', 'dinPanels'] },
  { heading: translate('CABLING'), views: ['cableList'] },
  { heading: translate('COMMISSIONING'), views: ['commissioning'] },
]);

const PALETTE_VIEW_ORDER: readonly ViewId[] = [
  'overview', 'field', 'history', 'schematic', 'frontPanel', 'network', 'equipmentSchedule',
  'deviceLayout', 'rack', 'dinPanels', 'cableList', 'commissioning',
];
export const PALETTE_VIEWS: ReadonlyArray<{ id: ViewId; label: string }> = Object.freeze(
  PALETTE_VIEW_ORDER.map((id) => ({ id, label: VIEW_LABELS[id] })),
);
