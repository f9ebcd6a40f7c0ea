// The account page's own checks of a password change, in the order the user meets them; only a
// change that passes all three is sent.
import { translate } from '../../../i18n';
import { MIN_PASSWORD_LENGTH } from '../../../storage/auth/signUpValidation';

export { MIN_PASSWORD_LENGTH };

export function passwordChangeProblem(current: string, next: string, confirmation: string): string | null {
  if (next.length < MIN_PASSWORD_LENGTH) return translate('La nuova password deve avere almeno {0} caratteri.', [String(MIN_PASSWORD_LENGTH)]);
  if (confirmation !== next) return translate('Le due password non coincidono.');
  if (next === current) return translate('La nuova password deve essere diversa da quella attuale.');
  return null;
}
