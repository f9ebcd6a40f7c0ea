// The frame of an open project: go-to context around everything, the palette, the navigation,
// the toolbar, the active view and the device library's panel of choices. Views of the later parts of the program mount into their
// containers here; the frame decides only which one is shown.
import { useCallback, useEffect, useState } from 'react';
import { isDesktop } from '../../utils/shellBridge';
import { projectShellBridge } from '../../project/projectShellBridge';
import { GoToProvider } from '../GoTo/GoToProvider';
import { ProjectCommandPalette } from '../CommandPalette/ProjectCommandPalette';
import { useCommandPaletteHotkey } from '../CommandPalette/paletteHotkey';
import { usePhoneLayout } from '../useMediaQuery';
import { isViewId, VIEW_LABELS, type ViewId } from './views';
import { NavSidebar } from './NavSidebar';
import { useWorkspaceBinding } from './WorkspaceBinding';
import { SyncStatusSlot } from './SyncStatusSlot';
import { setPresenceView } from '../../storage/cloud';
import { VIEW_COMPONENTS } from './viewComponents';
import { Toolbar } from './Toolbar';
import { pendingPrintSlots, PrintRequestSheets } from '../../print/PrintRequestSheets';
import { LibraryConflictsPanel } from '../LibraryConflicts/LibraryConflictsPanel';
import { usePrinting } from '../../print/engine/printRequests';
import type { PrintRequests, SetPrintRequest } from '../../print/engine/printRequestSlots';
import { ProjectAssistant } from '../../help/assistant/ProjectAssistant';
import { assistantPaletteGroup } from '../../help/assistant/assistantState';

const assistantGroups = (query: string) => [assistantPaletteGroup(query.trim())];

interface Props {
  view: ViewId;
  setView: (view: ViewId) => void;
  activeProjectId: string;
  onLeave: () => void;
  onOpenLibrary?: () => void;
  /** One request slot per printable scope; views and the toolbar set them. */
  printRequests?: PrintRequests;
  setPrintRequest?: SetPrintRequest;
}

export function ProjectWorkspace({ view, setView, activeProjectId, onLeave, onOpenLibrary, printRequests, setPrintRequest }: Props) {
  const binding = useWorkspaceBinding();
  const isPhone = usePhoneLayout();
  const [paletteOpen, setPaletteOpen] = useState(false);
  const togglePalette = useCallback(() => setPaletteOpen((open) => !open), []);
  useCommandPaletteHotkey(togglePalette, !binding.editorOpen);
  const changeView = useCallback((next: string) => isViewId(next) && setView(next), [setView]);
  const showProposals = binding.cloudProjectId !== null;
  const shownView: ViewId = view === 'proposals' && !showProposals ? 'overview' : view;
  const View = VIEW_COMPONENTS[shownView];
  const printing = usePrinting();
  // A print asked from the menu prints its own sheets only: the navigation, the toolbar and the view stay off the paper.
  const printingRequest = !!printRequests && pendingPrintSlots(printRequests).length > 0;

  // Others see which view this session is on.
  useEffect(() => setPresenceView(shownView), [shownView]);

  // Agent tooling may take the user back to the start page, by the same way out as the sidebar.
  useEffect(() => {
    if (!isDesktop()) return;
    return projectShellBridge.publishLeave(onLeave);
  }, [onLeave]);

  return (
    <GoToProvider setView={changeView} access={binding.goToAccess}>
      <ProjectCommandPalette
        open={paletteOpen && !binding.editorOpen}
        onClose={() => setPaletteOpen(false)}
        projectId={activeProjectId}
        search={binding.searchLists}
        finder={binding.finderInput}
        extraGroups={assistantGroups}
      />
      <ProjectAssistant projectId={activeProjectId} cloudProjectId={binding.cloudProjectId} />
      <div className={`workspace${printingRequest ? ' no-print' : ''}`} data-project-id={activeProjectId}>
        <NavSidebar
          view={shownView}
          onChangeView={changeView}
          onLeave={onLeave}
          onOpenSearch={() => setPaletteOpen(true)}
          isPhone={isPhone}
          showProposals={showProposals}
          onOpenLibrary={onOpenLibrary}
        />
        <div className="workspace__main">
          <Toolbar
            view={shownView}
            projectId={activeProjectId}
            isPhone={isPhone}
            setPrintRequest={setPrintRequest}
            syncStatus={<SyncStatusSlot projectId={activeProjectId} resolution={binding.resolution} />}
          />
          <main className="workspace__view" data-view={shownView} aria-label={VIEW_LABELS[shownView]}>
            {View && <View projectId={activeProjectId} onChangeView={changeView} onLeave={onLeave} />}
          </main>
          {/* The library's panel floats in the bottom start corner of the view, clear of the navigation. */}
          <div className="workspace__corner">
            <LibraryConflictsPanel />
          </div>
        </div>
      </div>
      {/* The print-only sheets of the active view and of the pending print requests. */}
      <div className="print-only workspace__print-sheets" data-role="print-sheets" data-printing={printing ? 'true' : undefined}>
        {printRequests && <PrintRequestSheets requests={printRequests} />}
      </div>
    </GoToProvider>
  );
}
