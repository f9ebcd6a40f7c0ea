// The device type open on the start screen's library page, and the guard that closes it before
// the user goes elsewhere: with unsaved changes the user is asked first.
import { useCallback, useMemo, useRef, useState } from 'react';
import { translate } from '../../i18n';
import { useConfirm } from '../confirm/ConfirmProvider';
import type { LibraryBrowserViewProps, LibraryTypeEditor } from '../Library/LibraryBrowserView';

type EditorViewProps = Omit<LibraryBrowserViewProps, 'TypePage' | 'renderNewDeviceForm' | 'backup'>;

export function useLibraryTypeEditor(): { viewProps: EditorViewProps; leaveEditor: () => Promise<boolean> } {
  const confirm = useConfirm();
  const [editor, setEditor] = useState<LibraryTypeEditor | null>(null);
  const current = useRef(editor);
  current.current = editor;

  /** Closes the open type; false when the user chose to go on editing it. */
  const leaveEditor = useCallback(async (): Promise<boolean> => {
    if (current.current?.dirty) {
      const discard = await confirm(translate('Ci sono modifiche non salvate a questo tipo dispositivo. Uscire senza salvarle?'), {
        confirmLabel: translate('Scarta modifiche'),
        cancelLabel: translate('Continua a modificare'),
      });
      if (discard !== true) return false;
    }
    setEditor(null);
    return true;
  }, [confirm]);

  const viewProps = useMemo<EditorViewProps>(
    () => ({
      editor,
      onOpenType: (typeId) => setEditor({ typeId, dirty: false, drawing: null }),
      onEditorBack: () => setEditor(null),
      onEditorSaved: () => setEditor((open) => (open ? { ...open, dirty: false } : open)),
      onEditorDirtyChange: (dirty) => setEditor((open) => (open && open.dirty !== dirty ? { ...open, dirty } : open)),
      onOpenDrawing: (view) => setEditor((open) => (open ? { ...open, drawing: view } : open)),
      onCloseDrawing: () => setEditor((open) => (open ? { ...open, drawing: null } : open)),
    }),
    [editor],
  );
  return { viewProps, leaveEditor };
}
