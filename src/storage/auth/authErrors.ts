// The backend's authentication failures as the texts the sign-in screens show.
import { translate } from '../../i18n';

const TEXT_BY_CODE: Readonly<Record<string, string>> = {
  invalid_credentials: 'Email o password non corretti.',
  email_not_confirmed: 'Devi confermare la tua email prima di accedere — controlla la posta in arrivo.',
  user_already_exists: 'Esiste già un account con questa email.',
  email_exists: 'Esiste già un account con questa email.',
  weak_password: 'Password troppo debole — usa almeno 6 caratteri.',
  validation_failed: 'Indirizzo email non valido.',
  email_address_invalid: 'Indirizzo email non valido.',
  over_email_send_rate_limit: 'Troppi tentativi — riprova tra qualche minuto.',
  same_password: 'La nuova password deve essere diversa da quella attuale.',
};

export function authErrorMessage(error: unknown): string {
  const record = typeof error === 'object' && error !== null ? (error as Record<string, unknown>) : {};
  const code = typeof record.code === 'string' ? record.code : '';
  const known = TEXT_BY_CODE[code];
  if (known) return translate(known);
  const message = typeof record.message === 'string' ? record.message : '';
  if (record.name === 'AuthRetryableFetchError') {
    if (!record.status) return translate('Impossibile contattare il server — controlla la connessione internet.');
    return translate('Il server ha risposto con un errore imprevisto. Riprova tra qualche istante.');
  }
  if (message.includes('fetch')) {
    return translate('Il server ha risposto con un errore imprevisto. Riprova tra qualche istante.');
  }
  return translate('Si è verificato un errore imprevisto. Riprova.');
}
