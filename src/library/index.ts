export * from './types';
export * from './libraryEntries';
export * from './portTypes';
export * from './deviceTypes';
export * from './portGeometry';
export * from './textColors';
export { runOffset } from './builtinCatalogue';
