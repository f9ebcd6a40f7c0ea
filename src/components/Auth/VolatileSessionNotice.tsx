import { useSyncExternalStore } from 'react';
import { translate } from '../../i18n';
import type { RememberMeStorage } from '../../storage/auth/rememberMeStorage';

/** Tells the user when the sign-in can only be kept in memory and will not survive a restart. */
export function VolatileSessionNotice({ storage }: { storage: Pick<RememberMeStorage, 'isVolatile' | 'subscribe'> }) {
  const volatile = useSyncExternalStore(storage.subscribe, storage.isVolatile, storage.isVolatile);
  if (!volatile) return null;
  return (
    <div role="status" data-role="session-storage-notice" className="session-storage-notice">
      {translate(
        'L’accesso non può essere salvato su questo dispositivo perché lo spazio di archiviazione è esaurito: resta valido finché l’app è aperta, poi dovrai accedere di nuovo.',
      )}
    </div>
  );
}
