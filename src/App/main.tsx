// The main module: evaluating it starts the application. The start-up chain of the entry module
// has already run (wipe, language, library cache), so every text translated here is final.
import { createRoot } from 'react-dom/client';
import { applyDocumentLanguage } from '../i18n/languageRuntime';
import { installRtlTextFixup } from '../i18n/rtlTextFixup';
import { installFileDropGuard } from './startup/fileDropGuard';
import { installPlaceholderHints } from './startup/placeholderHints';
import { installErrorCapture } from '../help/support/recentErrors';
import { installDateFormatPreferenceSync } from '../utils/dateFormatPreference';
import { installNavigationPrefsSync } from '../components/CommandPalette/navigationPrefsStore';
import { installRenderQualitySync } from '../components/Canvas/renderQuality';
import { installStoragePageLifecycle } from '../storage/pageLifecycle';
import { getLibraryCache } from '../storage/libraryCache';
import { installLibraryPageHooks } from '../library/sync/pageHooks';
import { RootProviders } from './RootProviders';
import { ApplicationRoot } from './ApplicationRoot';
import { installStartupHooks } from './startupHooks';
import '../components/ui.css';
import '../components/fonts.css';

// Page-wide listeners, in start order: session markers and the autosave flush first, then the
// hooks between subsystems, the device library's (sync when back online or in view, reload on
// another window's writes); the revision-upload retry and the other views' cross-tab listeners
// join with their features.
installStoragePageLifecycle();
installStartupHooks();
installLibraryPageHooks(window, getLibraryCache());
installDateFormatPreferenceSync(window);
installNavigationPrefsSync(window);
installRenderQualitySync(window);

installFileDropGuard(window);
applyDocumentLanguage(document);
installRtlTextFixup(document);
installPlaceholderHints(document);
installErrorCapture(window);

const container = document.getElementById('root');
if (!container) throw new Error('missing #root element');
createRoot(container).render(
  <RootProviders>
    <ApplicationRoot />
  </RootProviders>,
);
// One tick after the render call the agent access start-up module restores the agent endpoint
// when its stored switch is on; it is loaded on demand and its failures are ignored.
setTimeout(() => {
  import('../agent/boot').then(({ restoreAgentAccess }) => restoreAgentAccess()).catch(() => undefined);
}, 0);
