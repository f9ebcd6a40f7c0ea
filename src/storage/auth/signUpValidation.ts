// Checks made on the sign-up and new-password forms before anything is sent.
import { translate } from '../../i18n';

export const MIN_PASSWORD_LENGTH = 6;
/** Passwords are hashed with bcrypt, which reads only their first 72 bytes (UTF-8). */
export const MAX_PASSWORD_BYTES = 72;
export const PASSWORD_TOO_LONG_TEXT = 'Password troppo lunga — al massimo 72 caratteri (le lettere accentate contano doppio).';

/** The refusal of a password longer than the backend can hash whole, or null. */
export function passwordTooLong(password: string): string | null {
  return new TextEncoder().encode(password).length > MAX_PASSWORD_BYTES ? translate(PASSWORD_TOO_LONG_TEXT) : null;
}

export interface SignUpInput {
  password: string;
  confirmPassword: string;
  adultDeclared: boolean;
  termsVersion: string | null;
  termsAccepted: boolean;
}

/** The first failing check's text, or null when the form may be sent. */
export function validateSignUp(input: SignUpInput): string | null {
  if (input.password !== input.confirmPassword) return translate('Le due password non coincidono.');
  if (!input.adultDeclared) return translate('Per creare un account Quorl devi avere almeno 18 anni.');
  if (input.termsVersion && !input.termsAccepted) return translate('Per creare l’account accetta le Condizioni d’uso.');
  return null;
}

export function validateNewPassword(password: string, confirmPassword: string): string | null {
  if (password !== confirmPassword) return translate('Le due password non coincidono.');
  if (password.length < MIN_PASSWORD_LENGTH) return translate('La password deve avere almeno 6 caratteri.');
  return null;
}
