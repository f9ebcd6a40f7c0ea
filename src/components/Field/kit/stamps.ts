// Who did what and when, as one short line: the time in the interface language and the name.
import { currentLocale } from '../../../i18n';

let cached: { locale: string; format: Intl.DateTimeFormat } | null = null;

function stampFormat(): Intl.DateTimeFormat {
  const locale = currentLocale();
  if (cached?.locale !== locale) cached = { locale, format: new Intl.DateTimeFormat(locale, { dateStyle: 'short', timeStyle: 'short' }) };
  return cached.format;
}

/** The short date and time of an ISO time; empty for none or an invalid one. */
export function stampTimeText(at: unknown): string {
  if (typeof at !== 'string' || at === '') return '';
  const time = new Date(at);
  return Number.isNaN(time.getTime()) ? '' : stampFormat().format(time);
}

/** The time and the user's name, leaving out whichever is empty. */
export function stampText(at: unknown, by: unknown): string {
  const name = by && typeof by === 'object' && typeof (by as { name?: unknown }).name === 'string' ? (by as { name: string }).name : '';
  return [stampTimeText(at), name].filter((part) => part !== '').join(' · ');
}
