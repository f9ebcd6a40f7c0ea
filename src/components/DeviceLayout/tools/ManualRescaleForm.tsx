// Mending proportions by hand: when an earlier replace changed the file's size without moving the
// content along, the previous size typed here stretches everything placed onto the current one.
import { useEffect, useState } from 'react';
import { translate } from '../../../i18n';
import { useProject } from '../../../project/store';
import { applyDrawingRescale } from '../drawing/applyDrawingRescale';
import type { Drawing } from '../drawing/model';
import { rescaleFactors } from './drawingDrafts';

export function ManualRescaleForm({ drawing }: { drawing: Drawing }) {
  const project = useProject();
  const [open, setOpen] = useState(false);
  const [width, setWidth] = useState('');
  const [height, setHeight] = useState('');
  const [message, setMessage] = useState<string | null>(null);
  useEffect(() => {
    setOpen(false);
    setMessage(null);
  }, [drawing.id]);

  const current = { width: Math.round(drawing.width), height: Math.round(drawing.height) };
  const factors = rescaleFactors(drawing, width, height);
  const close = () => {
    setOpen(false);
    setWidth('');
    setHeight('');
  };
  const apply = () => {
    if (!factors) return;
    applyDrawingRescale(project, drawing.id, factors.fx, factors.fy);
    setMessage(translate('Contenuto riproporzionato da {0}×{1} a {2}×{3} px.', [Math.round(factors.width), Math.round(factors.height), current.width, current.height]));
    close();
  };

  return (
    <div className="device-layout__section" data-role="manual-rescale">
      {!open ? (
        <button type="button" className="button" onClick={() => { setMessage(null); setOpen(true); }}>
          {translate('⚙ Correggi proporzioni dopo una sostituzione precedente')}
        </button>
      ) : (
        <>
          <p>
            {translate(
              "Dimensioni (px) del file precedente a questo disegno, prima dell'ultima sostituzione — zone, piani, dispositivi, percorsi cavo, ritaglio e calibrazione verranno riproporzionati dalle dimensioni indicate a quelle attuali ({0}×{1} px).",
              [current.width, current.height],
            )}
          </p>
          <div className="device-layout__row">
            <input className="field__input" type="text" inputMode="decimal" data-role="previous-width" placeholder={translate('largh. precedente')} aria-label={translate('largh. precedente')} value={width} onChange={(e) => setWidth(e.target.value)} />
            <input className="field__input" type="text" inputMode="decimal" data-role="previous-height" placeholder={translate('alt. precedente')} aria-label={translate('alt. precedente')} value={height} onChange={(e) => setHeight(e.target.value)} />
          </div>
          <div className="device-layout__row">
            <button type="button" className="button button--primary" disabled={!factors} onClick={apply}>
              {translate('✓ Applica')}
            </button>
            <button type="button" className="button" onClick={close}>
              {translate('✕ Annulla')}
            </button>
          </div>
        </>
      )}
      {message && <p data-role="rescale-message">{message}</p>}
    </div>
  );
}
