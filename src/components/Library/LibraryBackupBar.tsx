// The palette's library backup row: export (with or without the product photos) and import of a
// backup file picked from the disk. What a backup holds and how it is restored is the backup
// module's; the palette only starts it.
import { useState } from 'react';
import { translate } from '../../i18n';
import { pickFiles } from '../files/fileService';

import type { LibraryBackupActions } from '../LibraryBackup/useLibraryBackupActions';

export type { LibraryBackupActions };

export function LibraryBackupBar({ backup }: { backup: LibraryBackupActions }) {
  const [includeImages, setIncludeImages] = useState(true);
  const pickBackup = async () => {
    const file = await pickFiles({ accept: '.json,application/json', extensions: ['json'] });
    if (file) await backup.importBackup(file);
  };
  return (
    <div className="library-palette__backup">
      <button type="button" className="button button--small button--secondary" onClick={() => void backup.exportBackup({ includeImages })}>
        {translate('Esporta backup libreria')}
      </button>
      <label className="library-palette__check">
        <input type="checkbox" checked={includeImages} onChange={(event) => setIncludeImages(event.target.checked)} />
        {translate('Includi le immagini prodotto nel backup')}
      </label>
      <button type="button" className="button button--small button--secondary" onClick={() => void pickBackup()}>
        {translate('Importa backup libreria')}
      </button>
    </div>
  );
}
