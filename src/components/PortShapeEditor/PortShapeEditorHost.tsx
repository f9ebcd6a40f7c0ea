// Shows the port symbol editor while the open project names a port type to edit. Whatever opened it
// (the cable types tab, a port of a drawing), "← Torna" clears the name and the workspace returns.
import { useProject } from '../../project/store';
import { PortShapeEditor } from './PortShapeEditor';

export function PortShapeEditorHost() {
  const { portShapeEditorTypeId, setPortShapeEditorType } = useProject();
  if (portShapeEditorTypeId == null) return null;
  return <PortShapeEditor typeId={portShapeEditorTypeId} onClose={() => setPortShapeEditorType(null)} />;
}
