// The project's record in one place: its phase, what happened and who did it, its revisions and,
// for a cloud project, the server's saves and restore points.
import { useCallback, useState } from 'react';
import { sourceText, translate } from '../../i18n';
import { useProject } from '../../project/store';
import { useSyncStatus } from '../../storage/cloud';
import { useGoTo } from '../GoTo/GoToProvider';
import { LifecyclePanel } from './governanceUi';
import { AuditTab } from './AuditTab';
import { RevisionsTab } from './RevisionsTab';
import { ActivityTab } from './ActivityTab';
import { VersionsTab } from './VersionsTab';
import { canGo, goStep, type GoTarget } from './historyModel';
import './history.css';

type TabId = 'audit' | 'revisions' | 'activity' | 'versions';

const TABS: ReadonlyArray<{ id: TabId; label: string; cloudOnly: boolean }> = [
  { id: 'audit', label: sourceText('Cronologia'), cloudOnly: false },
  { id: 'revisions', label: sourceText('Revisioni'), cloudOnly: false },
  { id: 'activity', label: sourceText('Salvataggi cloud'), cloudOnly: true },
  { id: 'versions', label: sourceText('Versioni cloud'), cloudOnly: true },
];

export interface HistoryPageProps {
  projectId: string;
  onChangeView?: (view: string) => void;
}

export function HistoryPage({ projectId, onChangeView }: HistoryPageProps) {
  const project = useProject();
  const { cloudProjectId } = useSyncStatus();
  const goTo = useGoTo();
  const [tab, setTab] = useState<TabId>('audit');
  const tabs = TABS.filter((t) => !t.cloudOnly || cloudProjectId);
  const shown = tabs.some((t) => t.id === tab) ? tab : 'audit';

  const { devices, connections } = project;
  const canFollow = useCallback(
    (target: GoTarget) =>
      canGo(target, {
        canChangeView: !!onChangeView,
        exists: (type, id) => (type === 'device' ? devices : connections).some((record) => record.id === id),
      }),
    [devices, connections, onChangeView],
  );
  const follow = useCallback(
    (target: GoTarget) => {
      const step = goStep(target);
      if ('tab' in step) {
        setTab(step.tab);
        return;
      }
      if ('select' in step && goTo) {
        // The shared jump also widens the schematic's zone filter when it hides the target.
        goTo.showInSchematic({ type: step.select.kind, id: step.select.id });
        return;
      }
      if ('select' in step) project.select(step.select);
      onChangeView?.(step.view);
    },
    [project, onChangeView, goTo],
  );

  return (
    <div className="history-page" data-role="history-page">
      <header className="history-page__header">
        <small className="history-page__eyebrow">{translate('Cronologia')}</small>
        <h2 className="history-page__title">{translate('Ciclo di vita, attività e revisioni')}</h2>
      </header>
      <LifecyclePanel projectId={projectId} cloudProjectId={cloudProjectId} />
      <div className="history-tabs" role="tablist">
        {tabs.map((t) => (
          <button key={t.id} type="button" role="tab" aria-selected={shown === t.id} className={`history-tabs__tab${shown === t.id ? ' history-tabs__tab--active' : ''}`} onClick={() => setTab(t.id)}>
            {translate(t.label)}
          </button>
        ))}
      </div>
      {shown === 'audit' && <AuditTab cloudProjectId={cloudProjectId} canGo={canFollow} onGo={follow} />}
      {shown === 'revisions' && <RevisionsTab projectId={projectId} cloudProjectId={cloudProjectId} canGo={canFollow} onGo={follow} />}
      {shown === 'activity' && cloudProjectId && <ActivityTab cloudProjectId={cloudProjectId} />}
      {shown === 'versions' && cloudProjectId && <VersionsTab cloudProjectId={cloudProjectId} />}
    </div>
  );
}
