// The canvas banners of print areas: drawing a rectangle, and the area view that is on.
import { useEffect } from 'react';
import { translate } from '../../../i18n';
import type { PrintAreasState } from './usePrintAreas';

export function PrintAreaBanners({ areas }: { areas: PrintAreasState }) {
  const { drawing, setDrawing } = areas;
  // Escape leaves drawing mode wherever the focus is.
  useEffect(() => {
    if (!drawing) return;
    const onKey = (event: KeyboardEvent) => event.key === 'Escape' && setDrawing(false);
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [drawing, setDrawing]);
  return (
    <>
      {drawing && (
        <div className="schematic-banner schematic-banner--action" data-role="print-area-drawing-banner">
          <span>{translate('▭ Traccia un rettangolo per la finestra di cattura')}</span>
          <button type="button" className="button button--small" onClick={() => setDrawing(false)}>
            {translate('Annulla (Esc)')}
          </button>
        </div>
      )}
      {areas.viewId && (
        <div className="schematic-banner schematic-banner--action" data-role="print-area-view-banner">
          <button type="button" className="button button--small" onClick={() => areas.toggleView(areas.viewId!)}>
            {translate('Esci dalla vista')}
          </button>
        </div>
      )}
    </>
  );
}
