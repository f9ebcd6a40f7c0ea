export { buildProjectBackup, writeProjectBackup } from './buildBackup';
export { validateProjectBackup } from './validateBackup';
export { importProjectBackup, remapRevisionIds } from './importBackup';
export { exportProjectBackup } from './exportBackup';
export { sanitizeBundleArrays, BUNDLE_LIST_KEYS } from './sanitizeBundle';
export { filesMissingInline } from './fileReferences';
export { installBackupFileFetcher } from './inlineProjectFiles';
export * from './format';
