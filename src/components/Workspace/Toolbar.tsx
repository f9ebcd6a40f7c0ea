// The toolbar over every project view: the project's phase (not on phones), the slot the sync
// status fills, undo and redo, and the export menu of the view (none in the field view, which
// prints nothing, and none on phones).
import type { ReactNode } from 'react';
import { translate, translateInContext } from '../../i18n';
import { ExportMenu } from '../../print/ExportMenu';
import type { SetPrintRequest } from '../../print/engine/printRequestSlots';
import { LifecycleBadge } from '../History/governanceUi';
import { useWorkspaceBinding } from './WorkspaceBinding';
import type { ViewId } from './views';

export interface ToolbarProps {
  view: ViewId;
  projectId: string;
  isPhone: boolean;
  setPrintRequest?: SetPrintRequest;
  /** The open project's sync status, shown first. */
  syncStatus?: ReactNode;
}

export function Toolbar({ view, projectId, isPhone, setPrintRequest, syncStatus }: ToolbarProps) {
  const binding = useWorkspaceBinding();
  return (
    <header className="workspace__toolbar" data-role="project-toolbar">
      {!isPhone && binding.lifecycleState && <LifecycleBadge state={binding.lifecycleState} title={translate('Fase del progetto (Overview / Cronologia)')} />}
      <div id="toolbar-sync-slot" className="workspace__toolbar-sync">
        {syncStatus}
      </div>
      <button type="button" className="button button--small" title={translate('Annulla (Ctrl/Cmd+Z)')} disabled={!binding.canUndo} onClick={binding.undo}>
        <span aria-hidden>↩</span> {translateInContext('toolbar', 'Annulla')}
      </button>
      <button type="button" className="button button--small" title={translate('Ripeti (Ctrl/Cmd+Shift+Z)')} disabled={!binding.canRedo} onClick={binding.redo}>
        <span aria-hidden>↪</span> {translate('Ripeti')}
      </button>
      {!isPhone && view !== 'field' && <ExportMenu view={view} projectId={projectId} setPrintRequest={setPrintRequest} currentBundle={binding.currentBundle} />}
    </header>
  );
}
