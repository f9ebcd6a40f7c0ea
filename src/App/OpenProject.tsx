// The open project: undo and redo keys, the workspace frame and the device library's panel.
import { ProjectWorkspace } from '../components/Workspace/ProjectWorkspace';
import { UndoRedoKeys } from '../components/Workspace/UndoRedoKeys';
import { useWorkspaceBinding } from '../components/Workspace/WorkspaceBinding';
import { LibraryConflictsPanel } from '../components/LibraryConflicts/LibraryConflictsPanel';
import type { BundleGetter } from './App';
import type { ViewId } from '../components/Workspace/views';

export default function OpenProject({ projectId, view, setView, onLeave }: { projectId: string; view: ViewId; setView: (v: ViewId) => void; onLeave: (getBundle: BundleGetter) => void }) {
  const binding = useWorkspaceBinding();
  return (
    <>
      <UndoRedoKeys undo={binding.undo} redo={binding.redo} disabled={binding.editorOpen} />
      <ProjectWorkspace view={view} setView={setView} activeProjectId={projectId} onLeave={() => onLeave(binding.currentBundle)} />
      <LibraryConflictsPanel />
    </>
  );
}
