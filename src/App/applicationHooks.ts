// The page-wide listeners and the hooks between subsystems, installed once, in start order:
// session markers and the autosave flush first, then the hooks between subsystems, the device
// library's (sync when back online or in view, reload on another window's writes), the cloud
// sync's and the revision uploads' retry when back online; the other views' cross-tab listeners
// join with their features.
// Only the application behind the sign-in screen uses them, and together they pull in most of the
// project model, so the main module loads this module beside the sign-in screen and the
// application root waits for it.
import { installDateFormatPreferenceSync } from '../utils/dateFormatPreference';
import { installNavigationPrefsSync } from '../components/CommandPalette/navigationPrefsStore';
import { installRenderQualitySync } from '../components/Canvas/renderQuality';
import { installStoragePageLifecycle } from '../storage/pageLifecycle';
import { getLibraryCache } from '../storage/libraryCache';
import { installLibraryPageHooks } from '../library/sync/pageHooks';
import { installSyncOnlineListener } from '../storage/cloud';
import { installRevisionUploadOnlineListener } from '../storage/cloud/revisionUploadQueue';
import { installStartupHooks } from './startupHooks';

export function installApplicationHooks(window: Window): void {
  installStoragePageLifecycle();
  installStartupHooks();
  installLibraryPageHooks(window, getLibraryCache());
  installSyncOnlineListener(window);
  installRevisionUploadOnlineListener(window);
  installDateFormatPreferenceSync(window);
  installNavigationPrefsSync(window);
  installRenderQualitySync(window);
}
