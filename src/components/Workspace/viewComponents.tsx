// The component each view of the workspace mounts in the view area; a view without one shows an
// empty area until its part of the program lands.
import type { ComponentType } from 'react';
import { SchematicView } from '../Canvas/SchematicView';
import { CableListView } from '../CableList/CableListView';
import { ProjectOverviewPage } from '../ProjectOverview/ProjectOverviewPage';
import { EquipmentSchedulePage } from '../EquipmentSchedule/EquipmentSchedulePage';
import { NetworkPage } from '../Network/NetworkPage';
import { DeviceLayoutPage } from '../DeviceLayout/DeviceLayoutPage';
import { RackPage } from '../Rack/RackPage';
import { DinPanelPage } from '../DinPanel/DinPanelPage';
import { FrontPanelPage } from '../FrontPanel/FrontPanelPage';
import { CommissioningPage } from '../Commissioning/view/CommissioningPage';
import { FieldPage } from '../Field/FieldPage';
import { HistoryPage } from '../History/HistoryPage';
import { ProposalsPanel } from '../Proposals/ProposalsPanel';
import { useSyncStatus } from '../../storage/cloud';
import type { ViewId } from './views';

export interface ViewComponentProps {
  projectId: string;
  /** Switches the workspace to another view; ids that are not views are ignored. */
  onChangeView: (view: string) => void;
  /** Leaves the project through the workspace's exit, handing over the current bundle. */
  onLeave?: () => void;
}

function OverviewView({ projectId, onChangeView }: ViewComponentProps) {
  return <ProjectOverviewPage activeProjectId={projectId} onChangeView={onChangeView} />;
}

function DeviceLayoutView({ onLeave }: ViewComponentProps) {
  return <DeviceLayoutPage onExitProject={onLeave} />;
}

function HistoryView({ projectId, onChangeView }: ViewComponentProps) {
  return <HistoryPage projectId={projectId} onChangeView={onChangeView} />;
}

// Proposals live on the server: the view is offered only for a cloud project.
function ProposalsView({ projectId }: ViewComponentProps) {
  const { cloudProjectId } = useSyncStatus();
  return cloudProjectId ? <ProposalsPanel cloudProjectId={cloudProjectId} projectId={projectId} /> : null;
}

export const VIEW_COMPONENTS: Readonly<Partial<Record<ViewId, ComponentType<ViewComponentProps>>>> = Object.freeze({
  overview: OverviewView,
  field: FieldPage,
  equipmentSchedule: EquipmentSchedulePage,
  schematic: SchematicView,
  cableList: CableListView,
  network: NetworkPage,
  deviceLayout: DeviceLayoutView,
  rack: RackPage,
  dinPanels: DinPanelPage,
  frontPanel: FrontPanelPage,
  commissioning: CommissioningPage,
  history: HistoryView,
  proposals: ProposalsView,
});
