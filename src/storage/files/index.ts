// Project files outside the bundle: the file service client, the device's file cache, the
// geometry file format and the move of inline assets into files.
export { putCachedFile, getCachedFile, FILE_CACHE_DB } from '../fileCache';
export type { FileCacheEntry } from '../fileCache';
export { fileServiceRequest, uploadProjectFile, downloadProjectFile, loadProjectFileDataUrl, FileStoreError } from './fileService';
export type { ProjectFileKind, UploadedFile, DownloadedFile } from './fileService';
export { encodeGeometryEnvelope, decodeGeometryEnvelope, decodeGeometryEnvelopeOffThread } from './geometryEnvelope';
export { GEOMETRY_KIND, GEOMETRY_FILE_NAME } from './geometryProtocol';
export type { GeometryEnvelope, DecodedGeometry } from './geometryProtocol';
export {
  writableCloudProjectId,
  storeDrawingFiles,
  storeDrawingGeometry,
  moveLocalGeometryOut,
  migrateProjectAssets,
  useAssetMigrationProgress,
  fillPhysicalCableTypes,
} from './assetStorage';
export type { AssetMigrationProgress } from './assetStorage';
export { useProjectFileObjectUrl, useProjectFileDataUrl } from './useProjectFile';
export { uploadProjectLogo } from './projectLogo';
export type { StoredLogo } from './projectLogo';
