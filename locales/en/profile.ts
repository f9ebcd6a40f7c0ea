import type { MessageTable } from '../../src/i18n/translate';

export const PROFILE_MESSAGES: MessageTable = {
  'I dati di Quorl sono stati rimossi da questo dispositivo. L’account e i dati nel cloud sono intatti.':
    'Quorl’s data was removed from this device. Your account and your cloud data are untouched.',
  'Rimozione dei dati da questo dispositivo non completata: chiudi le altre finestre o schede di Quorl e riavvia l’app per terminarla.':
    'Removing the data from this device did not finish: close Quorl’s other windows or tabs and restart the app to complete it.',
};
