// A logo chosen for a project: a file of the project when it lives in the cloud and may be
// written, otherwise (or when the upload fails) kept inline as a data URL so it is never lost.
import { blobToDataUrl } from '../bytes';
import { writableCloudProjectId } from './assetStorage';
import { uploadProjectFile } from './fileService';

export interface StoredLogo {
  dataUrl: string | null;
  fileId: string | null;
}

export async function uploadProjectLogo(file: Blob & { name?: string }, cloudProjectId: string | null = writableCloudProjectId()): Promise<StoredLogo> {
  if (cloudProjectId) {
    try {
      const uploaded = await uploadProjectFile({ projectId: cloudProjectId, fileKind: 'project_logo', file });
      return { dataUrl: null, fileId: uploaded.fileId };
    } catch {
      // Fall through: the logo stays with the project inline.
    }
  }
  return { dataUrl: await blobToDataUrl(file), fileId: null };
}
