// The choice for a DWG in the desktop program: convert it here (the file stays on this computer)
// or upload it for the cloud conversion. A failed local conversion says why and lets the user
// choose again; nothing is added to the project meanwhile.
import * as Dialog from '@radix-ui/react-dialog';
import { useEffect, useRef, useState } from 'react';
import { translate } from '../../../i18n';
import { writableCloudProjectId } from '../../../storage/files';
import type { Drawing } from '../drawing/model';
import { convertDwgLocally, LocalDwgError } from './localDwg';
import '../../Dashboard/dashboardDialog.css';

export interface DwgImportDialogProps {
  file: File;
  onClose: () => void;
  onCloud: () => void;
  onLocalImported: (drawing: Drawing) => void;
}

export function DwgImportDialog({ file, onClose, onCloud, onLocalImported }: DwgImportDialogProps) {
  const [state, setState] = useState<'choose' | 'converting' | 'failed'>('choose');
  const [error, setError] = useState<string | null>(null);
  const abort = useRef<AbortController | null>(null);
  const cloud = writableCloudProjectId() !== null;

  // Closing the dialog, however it happens, stops a conversion still running.
  useEffect(() => () => abort.current?.abort(), []);

  const convert = async () => {
    const controller = new AbortController();
    abort.current = controller;
    setState('converting');
    setError(null);
    try {
      const drawing = await convertDwgLocally(file, { signal: controller.signal });
      if (!controller.signal.aborted) onLocalImported(drawing);
    } catch (failure) {
      if (failure instanceof LocalDwgError && failure.code === 'cancelled') return;
      setError(failure instanceof Error ? failure.message : String(failure));
      setState('failed');
    }
  };
  const cancel = () => {
    abort.current?.abort();
    onClose();
  };
  const converting = state === 'converting';

  return (
    <Dialog.Root open onOpenChange={(open) => !open && !converting && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content className="dialog dashboard-dialog dwg-dialog" aria-describedby={undefined} data-role="dwg-dialog">
          <div className="dashboard-dialog__head">
            <Dialog.Title className="dashboard-dialog__title">{translate('Importa DWG — {0}', [file.name])}</Dialog.Title>
            {!converting && (
              <button type="button" className="button button--ghost" onClick={onClose}>
                {translate('✕ Chiudi')}
              </button>
            )}
          </div>
          {converting ? (
            <div className="dwg-dialog__converting">
              <p>{translate('Conversione locale in corso...')}</p>
              <p>{translate('Il file resta su questo computer. Puoi annullare in qualsiasi momento.')}</p>
              <button type="button" className="button" onClick={cancel}>
                {translate('Annulla')}
              </button>
            </div>
          ) : (
            <>
              {error && (
                <p className="device-layout__error" role="alert" data-role="dwg-error">
                  {error}
                </p>
              )}
              <p>{translate('Scegli come convertire questo DWG in un disegno modificabile.')}</p>
              <div className="dwg-dialog__choice">
                <button type="button" className="button button--primary" onClick={() => void convert()}>
                  {translate('Converti in locale')} <span className="dwg-dialog__tag">{translate('locale')}</span>
                </button>
                <p className="device-layout__hint">{translate('Conversione offline con il convertitore incluso in Quorl: il DWG non viene caricato. Funzione in anteprima.')}</p>
                {cloud && (
                  <p className="device-layout__hint">
                    {translate('Il progetto è collegato al cloud: il disegno convertito (DXF) sarà sincronizzato con il progetto come un normale DXF. Il DWG originale resta solo su questo computer.')}
                  </p>
                )}
              </div>
              <div className="dwg-dialog__choice">
                <button type="button" className="button" disabled={!cloud} onClick={onCloud}>
                  {translate('Carica e converti nel cloud')}
                </button>
                <p className="device-layout__hint">
                  {cloud ? translate('Il DWG viene caricato nel progetto e convertito dal servizio cloud, come finora.') : translate('Disponibile solo in un progetto collegato al cloud.')}
                </p>
              </div>
            </>
          )}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
