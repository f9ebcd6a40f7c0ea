export { openLibraryCache, getLibraryCache, createLibraryCache, LibraryCache, resetLibraryCacheForTests } from './libraryCache';
export type { MigrationResult } from './libraryCache';
export * from './constants';
