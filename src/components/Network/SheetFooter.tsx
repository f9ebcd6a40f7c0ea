// The footer every network sheet shares: "Elimina" for those who may edit, then "Fatto".
import { translate } from '../../i18n';

export function SheetFooter({ onDone, onDelete }: { onDone: () => void; onDelete?: () => void }) {
  return (
    <>
      {onDelete && (
        <button type="button" className="button button--danger" onClick={onDelete}>
          {translate('Elimina')}
        </button>
      )}
      <button type="button" className="button button--primary" onClick={onDone}>
        {translate('Fatto')}
      </button>
    </>
  );
}
