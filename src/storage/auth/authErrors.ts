// The backend's authentication failures as the texts the sign-in screens show.
import { sourceText, translate } from '../../i18n';
import { PASSWORD_TOO_LONG_TEXT } from './signUpValidation';

const TEXT_BY_CODE: Readonly<Record<string, string>> = {
  invalid_credentials: sourceText('Email o password non corretti.'),
  email_not_confirmed: sourceText('Devi confermare la tua email prima di accedere — controlla la posta in arrivo.'),
  user_already_exists: sourceText('Esiste già un account con questa email.'),
  email_exists: sourceText('Esiste già un account con questa email.'),
  weak_password: sourceText('Password troppo debole — usa almeno 6 caratteri.'),
  validation_failed: sourceText('Indirizzo email non valido.'),
  email_address_invalid: sourceText('Indirizzo email non valido.'),
  over_email_send_rate_limit: sourceText('Troppi tentativi — riprova tra qualche minuto.'),
  same_password: sourceText('La nuova password deve essere diversa da quella attuale.'),
};

export function authErrorMessage(error: unknown): string {
  const record = typeof error === 'object' && error !== null ? (error as Record<string, unknown>) : {};
  const code = typeof record.code === 'string' ? record.code : '';
  const message = typeof record.message === 'string' ? record.message : '';
  // The backend words an over-long password as a failed validation, like a malformed address.
  if (code === 'validation_failed' && message.startsWith('Password cannot be longer')) return translate(PASSWORD_TOO_LONG_TEXT);
  const known = TEXT_BY_CODE[code];
  if (known) return translate(known);
  if (record.name === 'AuthRetryableFetchError') {
    if (!record.status) return translate('Impossibile contattare il server — controlla la connessione internet.');
    return translate('Il server ha risposto con un errore imprevisto. Riprova tra qualche istante.');
  }
  if (message.includes('fetch')) {
    return translate('Il server ha risposto con un errore imprevisto. Riprova tra qualche istante.');
  }
  return translate('Si è verificato un errore imprevisto. Riprova.');
}

/**
 * The failure a mailed link brought back in the address's fragment (a used or expired link), as
 * the text to show, or null when the fragment carries none.
 */
export function mailedLinkErrorMessage(fragment: string): string | null {
  const params = new URLSearchParams(fragment.replace(/^#/, ''));
  if (!params.has('error') && !params.has('error_code')) return null;
  const code = params.get('error_code') ?? '';
  if (code === 'otp_expired') return translate('Il link dell’email non è più valido: è già stato usato o è scaduto. Chiedine uno nuovo.');
  return authErrorMessage({ code, message: params.get('error_description') ?? '' });
}
