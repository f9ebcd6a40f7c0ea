// Replacing a drawing's file: the drawing keeps its id, name, crop, calibration and layer colours,
// and everything placed on it is stretched when the new file has another size, in one undo step.
import { useCallback, useRef, useState } from 'react';
import { translate } from '../../../i18n';
import { replaceDrawingSource } from '../../../project/catalogue/stores';
import { useProject } from '../../../project/store';
import { storeDrawingFiles } from '../../../storage/files';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { pickFiles } from '../../files/fileService';
import { asDrawing, type Drawing } from '../drawing/model';
import { applyDrawingRescale } from '../drawing/applyDrawingRescale';
import { DRAWING_ACCEPT, DRAWING_EXTENSIONS, importDrawingFile } from './importDrawingFile';
import { isPdfFile } from './pdf';

const messageOf = (error: unknown) => (error instanceof Error && error.message ? error.message : String(error));

export function useReplaceDrawingFile(active: Drawing | null) {
  const project = useProject();
  const confirm = useConfirm();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [message, setMessage] = useState<string | null>(null);
  const [pdfFile, setPdfFile] = useState<File | null>(null);
  const running = useRef(false);

  const apply = useCallback(
    async (replacement: Drawing, file: File) => {
      if (!active || running.current) return;
      if (!(await confirm(translate('Sostituire il file di "{0}"? Dispositivi posizionati, percorsi cavo, zone, piani, ritaglio e calibrazione vengono riproporzionati automaticamente se le dimensioni del file cambiano.', [active.name])))) return;
      running.current = true;
      setBusy(true);
      try {
        const stored = asDrawing(await storeDrawingFiles(replacement, { originalFile: file }));
        const old = { width: active.width, height: active.height };
        replaceDrawingSource(active.id, stored);
        if (old.width !== stored.width || old.height !== stored.height) {
          applyDrawingRescale(project, active.id, stored.width / old.width, stored.height / old.height);
          setMessage(
            translate('Disegno sostituito — dimensioni cambiate ({0}×{1} → {2}×{3} px), zone, piani, dispositivi, percorsi cavo, ritaglio e calibrazione riproporzionati automaticamente.', [
              Math.round(old.width),
              Math.round(old.height),
              Math.round(stored.width),
              Math.round(stored.height),
            ]),
          );
        } else {
          setMessage(null);
        }
      } finally {
        running.current = false;
        setBusy(false);
      }
    },
    [active, confirm, project],
  );

  const start = useCallback(async () => {
    if (!active || running.current) return;
    setError(null);
    const file = await pickFiles({ accept: DRAWING_ACCEPT, extensions: DRAWING_EXTENSIONS });
    if (!file) return;
    if (isPdfFile(file)) {
      setPdfFile(file);
      return;
    }
    try {
      await apply(await importDrawingFile(file), file);
    } catch (failure) {
      setError(messageOf(failure));
    }
  }, [active, apply]);

  return {
    busy,
    error,
    message,
    pdfFile,
    dialogOpen: pdfFile !== null,
    start,
    apply,
    closePdf: useCallback(() => setPdfFile(null), []),
    clearMessage: useCallback(() => {
      setMessage(null);
      setError(null);
    }, []),
  };
}
