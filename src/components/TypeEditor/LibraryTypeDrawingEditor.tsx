// A library type's face drawing edited full screen from the type page. The drawing is written to
// the library when saved (not into the page's draft), and "Salvato" is said only once the device
// really holds it.
import { useMemo, useState } from 'react';
import { translate } from '../../i18n';
import { getCustomType } from '../../library/libraryEntries';
import { librarySync, libraryStatus } from '../../library/sync/librarySync';
import { saveCustomType, saveTypeOverride, flushTypeHistory } from '../../library/typeHistory';
import type { DeviceType } from '../../library/types';
import { DeviceDrawingEditor } from '../DeviceDrawingEditor/DeviceDrawingEditor';
import { resolveLibraryTypeTarget } from '../DeviceDrawingEditor/drawingTarget';
import { PortShapeEditor } from '../PortShapeEditor/PortShapeEditor';

/** Writes a patch of a library type; resolves to the storage failure's text, or null once kept. */
export async function writeLibraryTypePatch(typeId: string, patch: Partial<DeviceType>): Promise<string | null> {
  const custom = getCustomType(typeId);
  if (custom) saveCustomType({ ...custom, ...patch });
  else saveTypeOverride(typeId, patch);
  flushTypeHistory(typeId);
  if (await librarySync.whenPersisted()) return null;
  return translate('Salvataggio non riuscito: {0}', [libraryStatus().persistError?.message ?? '']);
}

export function LibraryTypeDrawingEditor({ typeId, view, onClose }: { typeId: string; view: 'front' | 'top'; onClose: () => void }) {
  // Resolved once per opening: the editor keeps its own state while it is open.
  const target = useMemo(() => resolveLibraryTypeTarget(view === 'top' ? { kind: 'libraryType', id: typeId, view: 'top' } : { kind: 'libraryType', id: typeId }), [typeId, view]);
  // Outside a project no store names the open port symbol: the page holds it, over the drawing.
  const [portShapeTypeId, setPortShapeTypeId] = useState<string | null>(null);
  return (
    <>
      <DeviceDrawingEditor
        target={target}
        textScale={1}
        onSave={(saved) => (target ? writeLibraryTypePatch(typeId, target.patchFor(saved) as Partial<DeviceType>) : Promise.resolve(null))}
        onClose={onClose}
        onEditPortShape={setPortShapeTypeId}
        portShapeOpen={portShapeTypeId !== null}
      />
      {portShapeTypeId !== null && <PortShapeEditor typeId={portShapeTypeId} onClose={() => setPortShapeTypeId(null)} />}
    </>
  );
}
