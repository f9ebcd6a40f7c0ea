// "Porte del dispositivo": every port of the target, placed on the drawing or not, with the
// commands that place, arrange, select and remove the port elements.
import { translate, translatePlural } from '../../i18n';
import { usePortTypes } from '../../library/portTypes';
import type { Port } from '../../library/types';
import { defaultPortElementPoint, portPlacements } from '../../typeEditor/frontPanelGrid';
import { newDrawingElementId } from '../../typeEditor/elementGeometry';
import type { DrawingElement } from '../../typeEditor/drawingModel';
import { useConfirm } from '../confirm/ConfirmProvider';
import { gridPortElements } from './drawingTarget';
import type { DrawingEditing } from './useDrawingEditing';

const portElementAt = (port: Port): DrawingElement => ({ id: newDrawingElementId(), kind: 'port', portId: port.id, ...defaultPortElementPoint(port) });

export function PortsPanel({ editing, ports, portRows }: { editing: DrawingEditing; ports: ReadonlyArray<Port>; portRows: number | null | undefined }) {
  const portTypes = usePortTypes();
  const confirm = useConfirm();
  const placements = portPlacements(editing.elements, ports);
  const portElementIds = editing.elements.filter((e) => e.kind === 'port').map((e) => e.id);
  const unplaced = ports.filter((_, i) => placements[i] === null);

  const place = (list: ReadonlyArray<Port>) => {
    const added = list.map(portElementAt);
    editing.change([...editing.elements, ...added], added.map((e) => e.id));
  };
  const arrangeInGrid = () => {
    const grid = gridPortElements(ports, portRows);
    editing.change([...editing.elements.filter((e) => e.kind !== 'port'), ...grid], []);
  };
  const removeAll = async () => {
    const count = portElementIds.length;
    const message = [
      translate('Rimuovere dal disegno {0}?', [translatePlural(count, '{n} porta posizionata', '{n} porte posizionate')]),
      translate('Le porte restano definite sul dispositivo e i collegamenti non cambiano: potrai riposizionarle da "Porte del dispositivo".'),
      translate('Annullabile con Ctrl/Cmd+Z; nulla viene salvato finché non premi "Salva disegno".'),
    ].join('\n\n');
    if ((await confirm(message, { confirmLabel: translate('Rimuovi porte') })) !== true) return;
    editing.change(
      editing.elements.filter((e) => e.kind !== 'port'),
      [],
    );
  };

  return (
    <section className="drawing-editor__panel" data-role="drawing-ports">
      <h3>{translate('Porte del dispositivo')}</h3>
      {ports.length === 0 ? (
        <p className="muted">{translate('Nessuna porta su questo dispositivo.')}</p>
      ) : (
        <>
          <div className="drawing-editor__row">
            <button type="button" className="button button--small" disabled={unplaced.length === 0} onClick={() => place(unplaced)}>
              {translate('Posiziona tutte')}
            </button>
            <button type="button" className="button button--small" onClick={arrangeInGrid}>
              {translate('Disponi in griglia')}
            </button>
            <button type="button" className="button button--small" disabled={portElementIds.length === 0} onClick={() => editing.setSelection(portElementIds)}>
              {translate('Seleziona tutte')}
            </button>
            <button type="button" className="button button--small" disabled={portElementIds.length === 0} onClick={() => void removeAll()}>
              {translate('Rimuovi tutte')}
            </button>
          </div>
          <ul className="drawing-editor__ports">
            {ports.map((port, i) => {
              const placement = placements[i];
              return (
                <li key={port.id} data-port-row={port.id}>
                  <span className="drawing-editor__swatch" style={{ background: portTypes.get(port.type)?.color ?? '#94a3b8' }} />
                  <span>{port.label || port.id}</span>
                  {placement ? (
                    <button type="button" className="button button--link" onClick={() => editing.setSelection([placement.elementId])}>
                      {translate('sul disegno')}
                    </button>
                  ) : (
                    <button type="button" className="button button--small" onClick={() => place([port])}>
                      {translate('+ Posiziona')}
                    </button>
                  )}
                </li>
              );
            })}
          </ul>
        </>
      )}
    </section>
  );
}
