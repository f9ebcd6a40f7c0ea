// "Copia disegno da un altro tipo di dispositivo": pick a type whose drawing of this view has
// artwork, see its face, and copy it over the drawing being edited as one undoable step.
import * as Dialog from '@radix-ui/react-dialog';
import { useMemo, useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import { useCustomTypes } from '../../library/libraryEntries';
import { COPY_SOURCE_LIMIT, copyDrawingFrom, copyNeedsConfirmation, drawingCopySources, type DrawingCopy } from '../../typeEditor/drawingCopy';
import type { DrawingElement } from '../../typeEditor/drawingModel';
import { DeviceFacePreview } from '../DeviceFace/DeviceFacePreview';
import { paletteTypes } from '../Library/paletteModel';
import { productChoiceLabel } from '../ReplaceProduct/productSearch';
import { useConfirm } from '../confirm/ConfirmProvider';

interface Props {
  ownTypeId: string | null;
  view: 'front' | 'top';
  current: ReadonlyArray<DrawingElement>;
  portIds: ReadonlySet<string>;
  onCopy: (copy: DrawingCopy, sourceName: string, copyPorts: boolean) => void;
  onClose: () => void;
}

/** What the header says for a while after a copy. */
export function copiedText(copy: DrawingCopy, sourceName: string, copyPorts: boolean): string {
  let text = translatePlural(copy.copied, 'Copiato {n} elemento da "{0}"', 'Copiati {n} elementi da "{0}"', [sourceName]);
  if (copyPorts) {
    const skipped = copy.portsSkipped > 0 ? translatePlural(copy.portsSkipped, ', {n} non presente qui ignorata', ', {n} non presenti qui ignorate') : '';
    text += translatePlural(copy.portsPlaced, ' · {n} porta posizionata{0}', ' · {n} porte posizionate{0}', [skipped]);
  }
  return text;
}

export function CopyDrawingDialog({ ownTypeId, view, current, portIds, onCopy, onClose }: Props) {
  const confirm = useConfirm();
  const types = paletteTypes(useCustomTypes());
  const [query, setQuery] = useState('');
  const [chosenId, setChosenId] = useState<string | null>(null);
  const [copyPorts, setCopyPorts] = useState(false);
  const { listed, total } = useMemo(() => drawingCopySources(types, ownTypeId, view, query), [types, ownTypeId, view, query]);
  const chosen = chosenId ? (types.find((t) => t.id === chosenId) ?? null) : null;
  const count = `${translatePlural(total, '{n} tipo con un disegno', '{n} tipi con un disegno')} ${view === 'top' ? translate('vista superiore') : translate('frontale')}`;

  const copy = async () => {
    if (!chosen) return;
    const name = chosen.name || chosen.id;
    if (copyNeedsConfirmation(current, copyPorts)) {
      const replaced = copyPorts
        ? translate('Il disegno attuale verrà sostituito con quello di "{0}", comprese le posizioni delle porte.', [name])
        : translate('Il disegno attuale verrà sostituito con quello di "{0}". Le porte già posizionate restano dove sono.', [name]);
      const message = [replaced, translate('Annullabile con Ctrl/Cmd+Z; nulla viene salvato finché non premi "Salva disegno".')].join('\n\n');
      // Asked over this window, which stays open beneath for another choice if the user declines.
      if ((await confirm(message, { confirmLabel: translate('Sostituisci disegno') })) !== true) return;
    }
    onCopy(copyDrawingFrom(current, chosen, view, copyPorts, portIds), name, copyPorts);
  };

  return (
    // Rendered in place, inside the drawing editor's layer, so that it shows above the editor.
    <Dialog.Root open onOpenChange={(open) => !open && onClose()}>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content className="dialog drawing-copy" data-role="drawing-copy-dialog" aria-describedby={undefined}>
          <Dialog.Title className="decision-dialog__title">{translate('Copia disegno da un altro tipo di dispositivo')}</Dialog.Title>
          <input className="field__input" type="search" aria-label={translate('Cerca per nome, produttore, modello, codice…')} placeholder={translate('Cerca per nome, produttore, modello, codice…')} value={query} onChange={(e) => setQuery(e.target.value)} />
          <p className="muted" data-role="drawing-copy-count">
            {total > COPY_SOURCE_LIMIT ? `${count} ${translate('— mostrati i primi {0}, affina la ricerca', [String(COPY_SOURCE_LIMIT)])}` : count}
          </p>
          <ul className="drawing-copy__list">
            {listed.map((type) => (
              <li key={type.id}>
                <button type="button" className={`button button--small${chosenId === type.id ? ' is-active' : ''}`} aria-pressed={chosenId === type.id} onClick={() => setChosenId(type.id)}>
                  {productChoiceLabel(type)}
                </button>
              </li>
            ))}
          </ul>
          {chosen && (
            <div className="drawing-copy__chosen">
              {view === 'top' ? (
                <DeviceFacePreview mode="top" widthMm={chosen.width} heightMm={chosen.height} color={chosen.color} drawing={chosen.drawingTop} ports={chosen.ports} label={chosen.name} />
              ) : (
                <DeviceFacePreview mode="rack" ru={chosen.ru} widthMm={chosen.physicalWidthMm} heightMm={chosen.physicalHeightMm} color={chosen.color} drawing={chosen.drawing} ports={chosen.ports} portRows={chosen.portRows} label={chosen.name} />
              )}
              <label className="drawing-editor__field">
                <input type="checkbox" checked={copyPorts} onChange={(e) => setCopyPorts(e.target.checked)} /> {translate('Copia anche la posizione delle porte (solo porte con lo stesso identificativo su questo dispositivo)')}
              </label>
              <p className="muted">{translate("La copia è indipendente: se l'altro tipo cambia in seguito, questo disegno resta com'è. Le misure fisiche e le porte definite su questo dispositivo non cambiano.")}</p>
            </div>
          )}
          <div className="confirm-dialog__buttons">
            <button type="button" className="button button--secondary" onClick={onClose}>
              {translate('Annulla')}
            </button>
            <button type="button" className="button button--primary" disabled={!chosen} onClick={() => void copy()}>
              {translate('Copia disegno')}
            </button>
          </div>
        </Dialog.Content>
    </Dialog.Root>
  );
}
