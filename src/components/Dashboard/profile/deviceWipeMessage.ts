// What the sign-in screen says about a device data wipe that ran at this start.
import { translate } from '../../../i18n';
import type { DeviceWipeResult } from '../../../storage/deviceWipe';

export function deviceWipeResultMessage(result: DeviceWipeResult | null | undefined): string {
  if (!result) return '';
  if (result.ok) return translate('I dati di Quorl sono stati rimossi da questo dispositivo. L’account e i dati nel cloud sono intatti.');
  // The flag stays set, so the next start tries again.
  return translate(
    'Rimozione dei dati da questo dispositivo non completata: chiudi le altre finestre o schede di Quorl e riavvia l’app per terminarla.',
  );
}
