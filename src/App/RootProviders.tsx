import type { ReactNode } from 'react';
import { ErrorBoundary } from '../components/ErrorBoundary';
import { ThemeProvider, useTheme } from '../components/theme/ThemeProvider';
import { ConfirmProvider } from '../components/confirm/ConfirmProvider';
import { PageAuthGate, PageAuthProvider, PageVolatileSessionNotice } from '../components/Auth/PageAuth';
import { deviceWipeResultMessage } from '../components/Dashboard/profile/deviceWipeMessage';
import { sessionBindings } from './sessionBindings';


function SignInGate({ children }: { children: ReactNode }) {
  const { theme, toggleTheme } = useTheme();
  return (
    <PageAuthGate
      startupNotice={deviceWipeResultMessage(globalThis.__quorlDeviceWipeResult) || undefined}
      themeToggle={{ theme, toggle: toggleTheme }}
    >
      {children}
    </PageAuthGate>
  );
}

/**
 * The providers around the application root, outermost first: error boundary, theme, sign-in
 * with its terms gate, confirmations. Nothing of the application shows until the user is signed
 * in and has accepted the current terms; the memory-only session notice follows the root.
 */
export function RootProviders({ children, onRenderError }: { children: ReactNode; onRenderError?: (error: unknown, stack: string) => void }) {
  return (
    <ErrorBoundary onRenderError={onRenderError}>
      <ThemeProvider>
        <PageAuthProvider bindings={sessionBindings}>
          <SignInGate>
            <ConfirmProvider>
              {children}
              <PageVolatileSessionNotice />
            </ConfirmProvider>
          </SignInGate>
        </PageAuthProvider>
      </ThemeProvider>
    </ErrorBoundary>
  );
}
