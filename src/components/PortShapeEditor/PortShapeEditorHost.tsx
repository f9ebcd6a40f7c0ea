// Shows the port symbol editor while the open project names a port type to edit. Whatever opened it
// (the cable types tab, a port of a drawing), "← Torna" clears the name and the workspace returns.
// A read-only snapshot of a project (or none) never opens it.
import { useLiveProjectSlice, useProjectListing } from '../../project/store';
import { PortShapeEditor } from './PortShapeEditor';

function OpenPortShapeEditor({ typeId }: { typeId: string }) {
  const { setPortShapeEditorType } = useProjectListing();
  return <PortShapeEditor typeId={typeId} onClose={() => setPortShapeEditorType(null)} />;
}

/** Reads only the name of the type to edit, so that no other write of the project renders it. */
export function PortShapeEditorHost() {
  const typeId = useLiveProjectSlice((state) => state.portShapeEditorTypeId);
  if (typeId == null) return null;
  return <OpenPortShapeEditor typeId={typeId} />;
}
