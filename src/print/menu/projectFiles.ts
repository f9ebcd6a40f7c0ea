// The open project as files: the portable `.quorl` backup and the project as JSON with the types
// it uses, so that it can be read without the library it was made with.
import { saveBlobAs } from '../../components/files/fileService';
import { projectJsonFileName } from '../../components/files/printFileNames';
import { buildDeviceTypeManifest } from '../../library/deviceTypeManifest';
import { buildProjectBundle } from '../../project/bundle';
import type { ProjectState } from '../../project/records';
import { translate } from '../../i18n';
import { exportProjectBackup } from '../../storage/backup/exportBackup';
import { getProjectMeta } from '../../storage/projectStore';
import { inlineLocalGeometry } from '../../storage/files/localGeometry';
import { getRuntimeInfo } from '../../utils/runtimeInfo';

const JSON_INDENT = 2;

/**
 * The project document with one more member, the resolved types it uses; the plan geometry a
 * local project keeps in this device's cache goes back inline, so the file opens anywhere.
 */
export async function projectJsonText(state: ProjectState): Promise<string> {
  const bundle = await inlineLocalGeometry(buildProjectBundle(state) as unknown as Record<string, unknown>);
  return JSON.stringify({ ...bundle, deviceTypeManifest: buildDeviceTypeManifest(state) }, null, JSON_INDENT);
}

export async function saveProjectJson(state: ProjectState): Promise<void> {
  const blob = new Blob([await projectJsonText(state)], { type: 'application/json' });
  return saveBlobAs(blob, projectJsonFileName(state.titleBlock?.projectName), { extensions: ['json'] });
}

/**
 * The name a backup keeps: the project's own, the one the start screen lists and an import gives
 * back; the title block's name (the drawing's caption, often left empty) only for a project the
 * store does not know.
 */
async function backupName(projectId: string, titleBlockName: string): Promise<string> {
  const meta = await getProjectMeta(projectId).catch(() => undefined);
  return meta?.name.trim() || titleBlockName.trim() || translate('progetto');
}

export async function saveProjectBackup(projectId: string, titleBlockName: string, bundle: Record<string, unknown>): Promise<void> {
  const version = await getRuntimeInfo().then(
    (info) => info.version || null,
    () => null,
  );
  const file = await exportProjectBackup({ projectId, name: await backupName(projectId, titleBlockName), bundle, appVersion: version });
  await saveBlobAs(file.blob, file.fileName, { extensions: ['quorl'] });
}
