export * from './translate';
export * from './languages';
export * from './languageRuntime';
export * from './readingArrows';
export * from './sourceText';
