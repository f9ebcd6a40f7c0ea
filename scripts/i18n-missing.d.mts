export { collectNeededKeys, collectServerTexts, extractTranslationKeys, sourceFiles } from './i18n-tables.mjs';
