// The lv interface table, keyed by the Italian source text. Entries not here read in English.
import type { MessageTable } from '../src/i18n/translate';

const table: MessageTable = Object.freeze({});
export default table;
