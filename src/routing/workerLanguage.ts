// Workers learn the interface language from their own name, so that they need no start-up message.
import { currentLanguage } from '../i18n/translate';

const PREFIX = 'quorl-lang:';
const LANGUAGE_ID = /^[a-z]{2,3}(-[A-Za-z0-9]{2,8})*$/;

export const languageWorkerName = (): string => PREFIX + currentLanguage();

export function languageFromWorkerName(name: unknown): string | null {
  if (typeof name !== 'string' || !name.startsWith(PREFIX)) return null;
  const id = name.slice(PREFIX.length);
  return LANGUAGE_ID.test(id) ? id : null;
}
