// Shows the drawing editor while the open project names a drawing to edit. Saving writes the
// device's own drawing through the device style action; "← Torna" clears the target and the
// workspace returns with the device still selected. A read-only snapshot never opens it.
import { useMemo } from 'react';
import { useProjectOptional, type ProjectStoreApi } from '../../project/store';
import { DeviceDrawingEditor } from './DeviceDrawingEditor';
import { readDrawingTarget, resolveDeviceTarget } from './drawingTarget';

function OpenEditor({ project }: { project: ProjectStoreApi }) {
  const target = readDrawingTarget(project.drawingEditorTarget);
  // Resolved once per opening: the editor keeps its own state while it is open.
  const resolved = useMemo(() => (target ? resolveDeviceTarget(target, project.devices) : null), [JSON.stringify(target)]);
  const close = () => project.setDrawingEditorTarget(null);
  return (
    <DeviceDrawingEditor
      key={JSON.stringify(target)}
      target={resolved}
      textScale={project.titleBlock?.deviceDrawingTextScale ?? 1}
      onSave={(saved) => target && resolved && project.setDeviceStyle(target.id, resolved.patchFor(saved))}
      onClose={close}
    />
  );
}

export function DeviceDrawingEditorHost() {
  const project = useProjectOptional();
  if (!project || !('setDrawingEditorTarget' in project)) return null;
  const api = project as ProjectStoreApi;
  if (api.drawingEditorTarget == null) return null;
  return <OpenEditor project={api} />;
}
