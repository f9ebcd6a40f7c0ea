// The device type open on the start screen's library page, and the guard that closes it before
// the user goes elsewhere: with unsaved changes the user is asked first.
import { useCallback, useMemo, useRef, useState } from 'react';
import { translate } from '../../i18n';
import { useConfirm } from '../confirm/ConfirmProvider';
import type { LibraryBrowserViewProps, LibraryTypeEditor, TypeDrawingView } from '../Library/LibraryBrowserView';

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

  // The handlers stay the same functions while the page is open, so the page's effects that
  // report to them do not run again on every report.
  const handlers = useMemo(
    () => ({
      onOpenType: (typeId: string) => setEditor({ typeId, dirty: false, drawing: null }),
      onEditorBack: () => void leaveEditor(),
      // A saved type closes its page: the user is back at the list.
      onEditorSaved: () => setEditor(null),
      onEditorDirtyChange: (dirty: boolean) => setEditor((open) => (open && open.dirty !== dirty ? { ...open, dirty } : open)),
      onOpenDrawing: (view: TypeDrawingView) => setEditor((open) => (open ? { ...open, drawing: view } : open)),
      onCloseDrawing: () => setEditor((open) => (open ? { ...open, drawing: null } : open)),
    }),
    [leaveEditor],
  );
  const viewProps = useMemo<EditorViewProps>(() => ({ editor, ...handlers }), [editor, handlers]);
  return { viewProps, leaveEditor };
}
