// The landing view of an open project: whether it holds together, what is left to do in each part,
// and the data every print carries. Everything shown is read from the open project.
import { useMemo } from 'react';
import { translate } from '../../i18n';
import { useDinPanels, useDrawings, useRacks } from '../../project/catalogue/stores';
import { useProject } from '../../project/store';
import { ClientAssignment } from './ClientAssignment';
import { FloorsAndZonesEditor } from './FloorsAndZonesEditor';
import { GovernanceSummary } from './GovernanceSummary';
import { HealthPanels } from './HealthPanels';
import { PhysicalCableTypesEditor } from './PhysicalCableTypesEditor';
import { ProjectInfoEditor } from './ProjectInfoEditor';
import { StatCard } from './StatCard';
import { statCards } from './statCards';
import { useProjectHealth } from './useProjectHealth';
import './projectOverview.css';

export interface ProjectOverviewPageProps {
  onChangeView: (view: string) => void;
  activeProjectId: string;
}

export function ProjectOverviewPage({ onChangeView, activeProjectId }: ProjectOverviewPageProps) {
  const { devices, connections, titleBlock } = useProject();
  const drawings = useDrawings();
  const racks = useRacks();
  const dinPanels = useDinPanels();
  const health = useProjectHealth();
  const cards = useMemo(
    () => statCards({ devices, connections, drawingCount: drawings.length, rackCount: racks.length, dinPanelCount: dinPanels.length, health }),
    [devices, connections, drawings.length, racks.length, dinPanels.length, health],
  );
  const name = typeof titleBlock?.projectName === 'string' ? titleBlock.projectName.trim() : '';
  return (
    <div className="project-overview" data-role="project-overview">
      <header className="project-overview__header">
        <div className="project-overview__caption">Project Overview</div>
        <h1 className="project-overview__title" data-role="overview-title">
          {name || translate('Progetto senza nome')}
        </h1>
      </header>
      <GovernanceSummary projectId={activeProjectId} onChangeView={onChangeView} />
      <div className="overview-cards">
        {cards.map((card) => (
          <StatCard key={card.key} card={card} onOpen={onChangeView} />
        ))}
      </div>
      <HealthPanels health={health} onChangeView={onChangeView} />
      <ClientAssignment projectId={activeProjectId} />
      <ProjectInfoEditor />
      <FloorsAndZonesEditor />
      <PhysicalCableTypesEditor />
    </div>
  );
}
