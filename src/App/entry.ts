// The page's entry module: the start-up chain, then the main module. The translation runtime ships
// inside this module; the tables of a language other than Italian start loading at once, beside
// the chain's first step (loading them touches no database), and the chain waits for them before
// the main module, so the first render never waits for a table.
import { loadInterfaceLanguage } from '../i18n/languageRuntime';
import { runStartupChain } from './startup/startupChain';
import { openLibraryCache } from '../storage/libraryCache';
import './theme.css';

const languageLoaded = loadInterfaceLanguage();

void runStartupChain({
  window,
  loadLanguage: () => languageLoaded,
  openLibraryCache: () => openLibraryCache(),
  importMain: () => import('./main'),
}).catch((error: unknown) => {
  // Without the main module there is nothing to show; the page stays on its themed background.
  console.error('[startup] the application could not be loaded', error);
});
