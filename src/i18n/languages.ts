// The registry of interface languages, in the order every language picker lists them.

export type DateInputPattern =
  | 'dd/mm/yyyy'
  | 'dd.mm.yyyy'
  | 'dd-mm-yyyy'
  | 'mm/dd/yyyy'
  | 'yyyy-mm-dd'
  | 'yyyy.mm.dd'
  | 'yyyy/mm/dd';

export interface LanguageInfo {
  readonly id: string;
  /** The language's own name, written in its own script. */
  readonly label: string;
  /** BCP 47 tag for the platform's number and date formatting; Latin digits everywhere. */
  readonly locale: string;
  readonly dateInput: DateInputPattern;
  /** ISO 15924 code of the writing system. */
  readonly script: string;
  readonly dir?: 'rtl';
}

const lang = (
  id: string,
  label: string,
  locale: string,
  dateInput: DateInputPattern,
  script: string,
  dir?: 'rtl',
): LanguageInfo => Object.freeze(dir ? { id, label, locale, dateInput, script, dir } : { id, label, locale, dateInput, script });

export const LANGUAGES: readonly LanguageInfo[] = Object.freeze([
  lang('id', 'Bahasa Indonesia', 'id-ID', 'dd/mm/yyyy', 'Latn'),
  lang('ms', 'Bahasa Melayu', 'ms-MY', 'dd/mm/yyyy', 'Latn'),
  lang('bs', 'Bosanski', 'bs-BA', 'dd.mm.yyyy', 'Latn'),
  lang('cs', 'Čeština', 'cs-CZ', 'dd.mm.yyyy', 'Latn'),
  lang('da', 'Dansk', 'da-DK', 'dd.mm.yyyy', 'Latn'),
  lang('de', 'Deutsch', 'de-DE', 'dd.mm.yyyy', 'Latn'),
  lang('et', 'Eesti', 'et-EE', 'dd.mm.yyyy', 'Latn'),
  lang('en', 'English', 'en-GB', 'dd/mm/yyyy', 'Latn'),
  lang('es-ES', 'Español (España)', 'es-ES', 'dd/mm/yyyy', 'Latn'),
  lang('es-419', 'Español (Latinoamérica)', 'es-419', 'dd/mm/yyyy', 'Latn'),
  lang('fil', 'Filipino', 'fil-PH', 'mm/dd/yyyy', 'Latn'),
  lang('fr', 'Français', 'fr-FR', 'dd/mm/yyyy', 'Latn'),
  lang('ga', 'Gaeilge', 'ga-IE', 'dd/mm/yyyy', 'Latn'),
  lang('hr', 'Hrvatski', 'hr-HR', 'dd.mm.yyyy', 'Latn'),
  lang('is', 'Íslenska', 'is-IS', 'dd.mm.yyyy', 'Latn'),
  lang('it', 'Italiano', 'it-IT', 'dd/mm/yyyy', 'Latn'),
  lang('sw', 'Kiswahili', 'sw-KE', 'dd/mm/yyyy', 'Latn'),
  lang('lv', 'Latviešu', 'lv-LV', 'dd.mm.yyyy', 'Latn'),
  lang('lt', 'Lietuvių', 'lt-LT', 'yyyy-mm-dd', 'Latn'),
  lang('hu', 'Magyar', 'hu-HU', 'yyyy.mm.dd', 'Latn'),
  lang('mt', 'Malti', 'mt-MT', 'dd/mm/yyyy', 'Latn'),
  lang('nl', 'Nederlands', 'nl-NL', 'dd-mm-yyyy', 'Latn'),
  lang('nb', 'Norsk bokmål', 'nb-NO', 'dd.mm.yyyy', 'Latn'),
  lang('pl', 'Polski', 'pl-PL', 'dd.mm.yyyy', 'Latn'),
  lang('pt-BR', 'Português (Brasil)', 'pt-BR', 'dd/mm/yyyy', 'Latn'),
  lang('pt-PT', 'Português (Portugal)', 'pt-PT', 'dd/mm/yyyy', 'Latn'),
  lang('ro', 'Română', 'ro-RO', 'dd.mm.yyyy', 'Latn'),
  lang('sq', 'Shqip', 'sq-AL', 'dd.mm.yyyy', 'Latn'),
  lang('sk', 'Slovenčina', 'sk-SK', 'dd.mm.yyyy', 'Latn'),
  lang('sl', 'Slovenščina', 'sl-SI', 'dd.mm.yyyy', 'Latn'),
  lang('fi', 'Suomi', 'fi-FI', 'dd.mm.yyyy', 'Latn'),
  lang('sv', 'Svenska', 'sv-SE', 'yyyy-mm-dd', 'Latn'),
  lang('vi', 'Tiếng Việt', 'vi-VN', 'dd/mm/yyyy', 'Latn'),
  lang('tr', 'Türkçe', 'tr-TR', 'dd.mm.yyyy', 'Latn'),
  lang('el', 'Ελληνικά', 'el-GR', 'dd/mm/yyyy', 'Grek'),
  lang('bg', 'Български', 'bg-BG', 'dd.mm.yyyy', 'Cyrl'),
  lang('mk', 'Македонски', 'mk-MK', 'dd.mm.yyyy', 'Cyrl'),
  lang('ru', 'Русский', 'ru-RU', 'dd.mm.yyyy', 'Cyrl'),
  lang('sr-Cyrl', 'Српски', 'sr-Cyrl-RS', 'dd.mm.yyyy', 'Cyrl'),
  lang('uk', 'Українська', 'uk-UA', 'dd.mm.yyyy', 'Cyrl'),
  lang('he', 'עברית', 'he-IL', 'dd.mm.yyyy', 'Hebr', 'rtl'),
  lang('ar', 'العربية', 'ar-u-nu-latn', 'dd/mm/yyyy', 'Arab', 'rtl'),
  lang('fa', 'فارسی', 'fa-IR-u-ca-gregory-nu-latn', 'yyyy/mm/dd', 'Arab', 'rtl'),
  lang('hi', 'हिन्दी', 'hi-IN-u-nu-latn', 'dd/mm/yyyy', 'Deva'),
  lang('th', 'ไทย', 'th-TH-u-ca-gregory-nu-latn', 'dd/mm/yyyy', 'Thai'),
  lang('ko', '한국어', 'ko-KR', 'yyyy.mm.dd', 'Kore'),
  lang('ja', '日本語', 'ja-JP', 'yyyy/mm/dd', 'Jpan'),
  lang('zh-Hans', '简体中文', 'zh-CN', 'yyyy/mm/dd', 'Hans'),
  lang('zh-Hant', '繁體中文', 'zh-TW', 'yyyy/mm/dd', 'Hant'),
]);

const BY_ID: ReadonlyMap<string, LanguageInfo> = new Map(LANGUAGES.map((info) => [info.id, info]));
const ITALIAN = BY_ID.get('it')!;

export const DEFAULT_LANGUAGE_ID = 'it';

export function isLanguageId(id: unknown): id is string {
  return typeof id === 'string' && BY_ID.has(id);
}

/** An unknown id gives Italian's entry, the language the program is written in. */
export function getLanguageInfo(id: string): LanguageInfo {
  return BY_ID.get(id) ?? ITALIAN;
}

export function textDirection(id: string): 'rtl' | 'ltr' {
  return BY_ID.get(id)?.dir ?? 'ltr';
}
