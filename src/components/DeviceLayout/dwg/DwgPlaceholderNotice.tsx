// What a DWG placeholder shows on the canvas: without a stored source, the way to the cloud that
// converts it; with one, that the conversion is on its way.
import { translate } from '../../../i18n';
import type { Drawing } from '../drawing/model';

export function DwgPlaceholderNotice({ drawing, onSaveToCloud }: { drawing: Drawing; onSaveToCloud?: () => void }) {
  if (drawing.sourceFileId) {
    return (
      <p className="drawing-canvas__pending" data-role="dwg-status">
        {translate('File DWG in conversione — anteprima a breve')}
      </p>
    );
  }
  return (
    <div className="drawing-canvas__panel" data-role="dwg-status">
      <p>{translate('Per convertire un file DWG, salva prima il progetto nel cloud.')}</p>
      {onSaveToCloud && (
        <button type="button" className="button button--primary" onClick={onSaveToCloud}>
          {translate('☁ Salva nel cloud')}
        </button>
      )}
    </div>
  );
}
