// The desktop update flow: its store and operations, its preferences and the views that show it.
export { getAppVersion } from './appVersion';
export { classifyUpdateError } from './classifyUpdateError';
export { parseReleaseNotes } from './parseReleaseNotes';
export { UpdateNotices } from './UpdateNotices';
export { setUpdatePrefs, useUpdatePrefs, getUpdatePrefs, type UpdatePrefs } from './updatePrefs';
export { updaterReducer, type UpdaterState } from './updaterState';
export {
  checkForUpdates,
  getUpdaterState,
  installAvailableUpdate,
  restartToUpdate,
  scheduleAutoCheck,
  useUpdaterState,
} from './updaterStore';
export { UpdatesView } from './UpdatesView';
export { compareVersions } from './versions';
export { acknowledgeWhatsNew, checkWhatsNew } from './whatsNew';
export { setWorkAtRiskSources, workAtRisk } from './workAtRisk';
