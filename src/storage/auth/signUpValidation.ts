// Checks made on the sign-in screen's forms before anything is sent. The forms check with these
// texts, in the interface language, never with the browser's own bubbles.
import { sourceText, translate } from '../../i18n';

export const MIN_PASSWORD_LENGTH = 6;
/** Passwords are hashed with bcrypt, which reads only their first 72 bytes (UTF-8). */
export const MAX_PASSWORD_BYTES = 72;
export const PASSWORD_TOO_LONG_TEXT = sourceText('Password troppo lunga — al massimo 72 caratteri (le lettere accentate contano doppio).');

/** The refusal of a password longer than the backend can hash whole, or null. */
export function passwordTooLong(password: string): string | null {
  return new TextEncoder().encode(password).length > MAX_PASSWORD_BYTES ? translate(PASSWORD_TOO_LONG_TEXT) : null;
}

// The shape the backend accepts: something, "@", something, ".", something, without blanks.
const EMAIL_SHAPE = /^[^@\s]+@[^@\s]+\.[^@\s]+$/;

export function emailProblem(email: string): string | null {
  return EMAIL_SHAPE.test(email.trim()) ? null : translate('Indirizzo email non valido.');
}

const passwordLengthProblem = (password: string): string | null =>
  password.length < MIN_PASSWORD_LENGTH ? translate('La password deve avere almeno 6 caratteri.') : null;

/** Sign-in: an address of the right shape and some password. */
export function validateSignIn(email: string, password: string): string | null {
  return emailProblem(email) ?? (password === '' ? translate('Email o password non corretti.') : null);
}

export interface SignUpInput {
  email: string;
  password: string;
  confirmPassword: string;
  adultDeclared: boolean;
  termsVersion: string | null;
  termsAccepted: boolean;
}

/** The first failing check's text, or null when the form may be sent. */
export function validateSignUp(input: SignUpInput): string | null {
  const email = emailProblem(input.email);
  if (email) return email;
  if (input.password !== input.confirmPassword) return translate('Le due password non coincidono.');
  const length = passwordLengthProblem(input.password);
  if (length) return length;
  if (!input.adultDeclared) return translate('Per creare un account Quorl devi avere almeno 18 anni.');
  if (input.termsVersion && !input.termsAccepted) return translate('Per creare l’account accetta le Condizioni d’uso.');
  return null;
}

export function validateNewPassword(password: string, confirmPassword: string): string | null {
  if (password !== confirmPassword) return translate('Le due password non coincidono.');
  return passwordLengthProblem(password);
}
