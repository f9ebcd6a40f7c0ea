// What a DWG placeholder shows on the canvas: without a stored source, the way to the cloud that
// converts it; with one, how the conversion is going.
import { translate } from '../../../i18n';
import type { Drawing } from '../drawing/model';
import type { DwgConversionState } from './dwgConversionPoller';
import { useDwgConversion } from './useDwgConversion';

const AMBER = '#f59e0b';
const GREY = '#64748b';

/** The one line shown for a conversion state, and whether it is a warning. */
export function dwgConversionText(state: DwgConversionState): { text: string; warning: boolean } {
  const { status, category } = state;
  if (status === 'unsupported') return { text: translate('Conversione DWG non supportata per questo file'), warning: true };
  if (status === 'failed' && category === 'oom') {
    return {
      text: translate('Il disegno richiede più risorse del previsto per essere convertito. Riprova tra poco oppure contatta il supporto se il problema persiste.'),
      warning: true,
    };
  }
  if (status === 'failed' || status === 'finalize_failed') return { text: translate('Conversione DWG non riuscita'), warning: true };
  if (status === 'poll_error') {
    return { text: translate('Impossibile verificare lo stato della conversione — controlla la connessione. Il tentativo continua automaticamente.'), warning: true };
  }
  if (status === 'finalizing') return { text: translate('Conversione completata — sto importando il disegno…'), warning: false };
  if (category === 'stalled') return { text: translate('La conversione sta impiegando più del previsto. Il tentativo continua automaticamente.'), warning: true };
  return { text: translate('File DWG in conversione — anteprima a breve'), warning: false };
}

function ConversionLine({ drawing }: { drawing: Drawing }) {
  const { text, warning } = dwgConversionText(useDwgConversion(drawing));
  return (
    <p className="drawing-canvas__pending" data-role="dwg-status" style={{ color: warning ? AMBER : GREY }}>
      {text}
    </p>
  );
}

export function DwgPlaceholderNotice({ drawing, onSaveToCloud }: { drawing: Drawing; onSaveToCloud?: () => void }) {
  if (drawing.sourceFileId) return <ConversionLine drawing={drawing} />;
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
