import { currentLanguage } from '../../i18n/translate';

/** A time shown as local date and time in the interface language. */
export function formatLocalDateTime(value: number | string): string {
  const date = new Date(value);
  try {
    return date.toLocaleString(currentLanguage());
  } catch {
    return date.toLocaleString();
  }
}
