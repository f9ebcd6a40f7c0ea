export * from './types';
export * from './libraryEntries';
export * from './portTypes';
export * from './deviceTypes';
export * from './portGeometry';
export * from './textColors';
export * from './typeImages';
export * from './typeSnapshots';
export * from './typeHistory';
export {
  configureLibrarySync,
  libraryStatus,
  librarySync,
  listLibraryEntries,
  setLibraryScope,
  syncLibrary,
  useLibraryStatus,
  type LibraryListItem,
  type LibraryStatus,
} from './sync/librarySync';
export { runOffset } from './builtinCatalogue';
