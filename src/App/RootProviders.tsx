import type { ReactNode } from 'react';
import { ErrorBoundary } from '../components/ErrorBoundary';
import { ThemeProvider } from '../components/theme/ThemeProvider';
import { ConfirmProvider } from '../components/confirm/ConfirmProvider';

/**
 * The providers around the application root, outermost first: error boundary, theme, sign-in
 * with its terms gate, confirmations. The sign-in pair (`AuthProvider` › `AuthGate`) goes
 * between the theme and the confirmations, where the marker below stands; the memory-only
 * session notice follows the application root inside the gate.
 */
export function RootProviders({ children, onRenderError }: { children: ReactNode; onRenderError?: (error: unknown, stack: string) => void }) {
  return (
    <ErrorBoundary onRenderError={onRenderError}>
      <ThemeProvider>
        {/* AuthProvider › AuthGate */}
        <ConfirmProvider>{children}</ConfirmProvider>
      </ThemeProvider>
    </ErrorBoundary>
  );
}
