// The main module: evaluating it starts the application. The start-up chain of the entry module
// has already run (wipe, language, library cache), so every text translated here is final.
import { lazy, Suspense, useEffect } from 'react';
import { createRoot } from 'react-dom/client';
import { applyDocumentLanguage } from '../i18n/languageRuntime';
import { installRtlTextFixup } from '../i18n/rtlTextFixup';
import { installFileDropGuard } from './startup/fileDropGuard';
import { installDesktopDrops } from '../components/files/desktopDrops';
import { installPlaceholderHints } from './startup/placeholderHints';
import { installErrorCapture } from '../help/support/recentErrors';
import { RootProviders } from './RootProviders';
import { loadConfirmDialog } from '../components/confirm/confirmDialogLoader';
import '../components/ui.css';
import '../components/fonts.css';

// The application's page-wide listeners and the hooks between subsystems, installed once: their
// module starts loading once the first screen is on the page (it does not wait for them), or
// earlier when the application root is asked for first.
let applicationHooks: Promise<void> | null = null;
const installApplicationHooksOnce = () =>
  (applicationHooks ??= import('./applicationHooks').then(({ installApplicationHooks }) => installApplicationHooks(window)));

installFileDropGuard(window);
installDesktopDrops(window);
applyDocumentLanguage(document);
installRtlTextFixup(document);
installPlaceholderHints(document);
installErrorCapture(window);

// The sign-in screen is the first screen: the dashboard and what opens from it load behind it,
// and it shows only once the application's hooks are installed.
const ApplicationRoot = lazy(async () => {
  const [{ ApplicationRoot: root }] = await Promise.all([import('./ApplicationRoot'), installApplicationHooksOnce()]);
  return { default: root };
});

// After the first screen is committed the hooks are installed, then the agent access start-up
// module restores the agent endpoint when its stored switch is on; it is loaded on demand and its
// failures are ignored (a failure of the hooks shows where the application root renders). The
// confirmation dialog loads beside them, so that it is there before anyone can be asked anything
// (a failure here is retried by the first question).
function AfterFirstScreen() {
  useEffect(() => {
    loadConfirmDialog().catch(() => undefined);
    installApplicationHooksOnce()
      .then(() => import('../agent/boot'))
      .then(({ restoreAgentAccess }) => restoreAgentAccess())
      .catch(() => undefined);
  }, []);
  return null;
}

const container = document.getElementById('root');
if (!container) throw new Error('missing #root element');
createRoot(container).render(
  <>
    <RootProviders>
      <Suspense fallback={null}>
        <ApplicationRoot />
      </Suspense>
    </RootProviders>
    <AfterFirstScreen />
  </>,
);
