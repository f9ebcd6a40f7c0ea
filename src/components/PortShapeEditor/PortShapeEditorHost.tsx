// Shows the port symbol editor while the open project names a port type to edit. Whatever opened it
// (the cable types tab, a port of a drawing), "← Torna" clears the name and the workspace returns.
// A read-only snapshot of a project (or none) never opens it.
import { useProjectOptional, type ProjectStoreApi } from '../../project/store';
import { PortShapeEditor } from './PortShapeEditor';

export function PortShapeEditorHost() {
  const project = useProjectOptional();
  if (!project || !('setPortShapeEditorType' in project)) return null;
  const { portShapeEditorTypeId, setPortShapeEditorType } = project as ProjectStoreApi;
  if (portShapeEditorTypeId == null) return null;
  return <PortShapeEditor typeId={portShapeEditorTypeId} onClose={() => setPortShapeEditorType(null)} />;
}
