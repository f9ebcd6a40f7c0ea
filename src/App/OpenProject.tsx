// The open project: undo and redo keys, the workspace frame, the device library's window, the port
// symbol editor and the device drawing editor over everything while one is open, and the
// PDF export machinery (the progress panel, the job host that runs the queue on frozen copies of
// this project, and the hidden host where export pages are drawn). The print request slots live as
// long as the project.
import { useEffect, useState } from 'react';
import { clearGeometryCache } from '../components/DeviceLayout/geometry/geometryCache';
import { ProjectWorkspace } from '../components/Workspace/ProjectWorkspace';
import { UndoRedoKeys } from '../components/Workspace/UndoRedoKeys';
import { useWorkspaceBinding } from '../components/Workspace/WorkspaceBinding';
import { LibraryModal } from '../components/Library/LibraryModal';
import { PortShapeEditorHost } from '../components/PortShapeEditor/PortShapeEditorHost';
import { DeviceDrawingEditorHost } from '../components/DeviceDrawingEditor/DeviceDrawingEditorHost';
import { ExportJobHost } from '../print/engine/ExportJobHost';
import { ExportProgressPanel } from '../print/engine/ExportProgressPanel';
import { usePrintRequestSlots } from '../print/engine/printRequestSlots';
import { PrintRequestProvider } from '../print/engine/printRequestContext';
import { PrintRenderHost } from '../print/engine/renderHost';
import '../print/print.css';
import type { BundleGetter } from './App';
import type { ViewId } from '../components/Workspace/views';

export default function OpenProject({ projectId, view, setView, onLeave }: { projectId: string; view: ViewId; setView: (v: ViewId) => void; onLeave: (getBundle: BundleGetter) => void }) {
  const binding = useWorkspaceBinding();
  const slots = usePrintRequestSlots();
  const { requests, setPrintRequest } = slots;
  const [libraryOpen, setLibraryOpen] = useState(false);
  // Decoded plans belong to one project: none is kept once it is left or another is opened.
  useEffect(() => {
    clearGeometryCache();
    return clearGeometryCache;
  }, [projectId]);
  return (
    <PrintRequestProvider value={slots}>
      <UndoRedoKeys undo={binding.undo} redo={binding.redo} disabled={binding.editorOpen} />
      <ProjectWorkspace
        view={view}
        setView={setView}
        activeProjectId={projectId}
        onLeave={() => onLeave(binding.currentBundle)}
        onOpenLibrary={() => setLibraryOpen(true)}
        printRequests={requests}
        setPrintRequest={setPrintRequest}
      />
      <ExportProgressPanel />
      <ExportJobHost />
      <PrintRenderHost />
      {libraryOpen && <LibraryModal onClose={() => setLibraryOpen(false)} />}
      <PortShapeEditorHost />
      <DeviceDrawingEditorHost />
    </PrintRequestProvider>
  );
}
