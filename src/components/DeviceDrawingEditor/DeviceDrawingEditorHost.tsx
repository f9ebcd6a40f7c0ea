// Shows the drawing editor while the open project names a drawing to edit. Saving writes a placed
// device's own drawing through the device style action, a rack accessory's through the accessory
// style action (each says so only when the project took it), and a library type's drawing into the
// custom type (with its history) or the built-in type's override; "← Torna" clears the target and
// the workspace returns with the device still selected. A read-only snapshot never opens it.
import { useMemo } from 'react';
import type { DeviceType } from '../../library/types';
import { useLiveProjectSlice, useProject, type ProjectStoreApi } from '../../project/store';
import { writeLibraryTypePatch } from '../TypeEditor/LibraryTypeDrawingEditor';
import { DeviceDrawingEditor } from './DeviceDrawingEditor';
import { saveProjectDrawing } from './storeDrawingSave';
import { readDrawingTarget, resolveAccessoryTarget, resolveDeviceTarget, resolveLibraryTypeTarget, type DrawingTarget } from './drawingTarget';

const resolve = (target: DrawingTarget, project: ProjectStoreApi) =>
  target.kind === 'device' ? resolveDeviceTarget(target, project.devices) : target.kind === 'accessory' ? resolveAccessoryTarget(target, project.rackAccessories) : resolveLibraryTypeTarget(target);

function OpenEditor() {
  const project = useProject();
  const target = readDrawingTarget(project.drawingEditorTarget);
  // Resolved once per opening: the editor keeps its own state while it is open.
  const resolved = useMemo(() => (target ? resolve(target, project) : null), [JSON.stringify(target)]);
  const close = () => project.setDrawingEditorTarget(null);
  return (
    <DeviceDrawingEditor
      key={JSON.stringify(target)}
      target={resolved}
      textScale={project.titleBlock?.deviceDrawingTextScale ?? 1}
      onTextScale={(deviceDrawingTextScale) => project.setTitleBlock({ deviceDrawingTextScale })}
      onSave={(saved) => {
        if (!target || !resolved) return;
        if (target.kind === 'device' || target.kind === 'accessory') return saveProjectDrawing(project, target.kind, target.id, resolved.patchFor(saved));
        else return writeLibraryTypePatch(target.id, resolved.patchFor(saved) as Partial<DeviceType>);
      }}
      onClose={close}
      onEditPortShape={(portTypeId) => project.setPortShapeEditorType(portTypeId)}
      portShapeOpen={project.portShapeEditorTypeId != null}
    />
  );
}

/** Reads only whether a drawing is to be edited, so that no other write of the project renders it. */
export function DeviceDrawingEditorHost() {
  const target = useLiveProjectSlice((state) => state.drawingEditorTarget);
  if (target == null) return null;
  return <OpenEditor />;
}
