// The library backup as the palette offers it: export (photos included or not) and import of a
// picked or dropped file, with the questions and messages in the application's dialog.
import { useMemo } from 'react';
import { translate } from '../../i18n';
import { describeMissingBackupImages, exportLibraryBackup, importLibraryBackup } from '../../library/backup/pageBackup';
import { useConfirm } from '../confirm/ConfirmProvider';

export interface LibraryBackupActions {
  exportBackup: (options: { includeImages: boolean }) => Promise<void>;
  importBackup: (file: File, options?: { dropped?: boolean }) => Promise<void>;
}

export function useLibraryBackupActions(): LibraryBackupActions {
  const confirm = useConfirm();
  return useMemo(() => {
    const notify = (message: string) => void confirm(message, { confirmLabel: translate('OK') });
    return {
      async exportBackup({ includeImages }) {
        try {
          const { missingImages } = await exportLibraryBackup({ includeImages });
          if (missingImages > 0) notify(describeMissingBackupImages(missingImages));
        } catch (error) {
          notify(error instanceof Error ? error.message : String(error));
        }
      },
      async importBackup(file, options) {
        await importLibraryBackup(
          file,
          {
            confirm: async (message) => (await confirm(message, { confirmLabel: translate('Continua'), cancelLabel: translate('Annulla') })) === true,
            // Each message is read before the import goes on.
            notify: async (message) => {
              await confirm(message, { confirmLabel: translate('OK') });
            },
          },
          options,
        );
      },
    };
  }, [confirm]);
}
