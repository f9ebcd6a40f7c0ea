// The preferred print date format: one page-wide value, followed by every view and every window.
import { DEFAULT_DATE_FORMAT, isDateFormat, type DateFormatId } from './dates';
import { createPagePreference } from './pagePreference';

export const DATE_FORMAT_STORAGE_KEY = 'quorl-date-format';

const preference = createPagePreference<DateFormatId>(DATE_FORMAT_STORAGE_KEY, isDateFormat, DEFAULT_DATE_FORMAT);

export const getDateFormatPreference = (): DateFormatId => preference.get();
export const setDateFormatPreference = (id: unknown): void => preference.set(id);
export const useDateFormatPreference = (): DateFormatId => preference.use();
/** Follows a change made in another window (a cleared storage counts as a change). */
export const installDateFormatPreferenceSync = (target: Window): (() => void) => preference.installSync(target);
