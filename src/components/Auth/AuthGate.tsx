// What the window shows for the sign-in state: a loading line, the sign-in screen, or the
// application behind the terms gate.
import type { ReactNode } from 'react';
import { translate } from '../../i18n';
import { useAuth } from '../../storage/auth/AuthProvider';
import type { CurrentTermsStore } from '../../storage/auth/currentTermsStore';
import type { LegalTermsService } from '../../storage/auth/termsService';
import { AuthScreen, type ThemeToggle } from './AuthScreen';
import { TermsGate } from './TermsGate';
import './auth.css';

export interface AuthGateProps {
  termsService: LegalTermsService;
  termsStore: CurrentTermsStore;
  contactAddress?: string | null;
  startupNotice?: string;
  themeToggle?: ThemeToggle;
  children?: ReactNode;
}

export function AuthGate({ termsService, termsStore, contactAddress, startupNotice, themeToggle, children }: AuthGateProps) {
  const { authLoading, session, user, passwordRecovery } = useAuth();

  if (authLoading) {
    return (
      <div className="auth-loading" role="status">
        {translate('Caricamento…')}
      </div>
    );
  }
  if (!session || !user || passwordRecovery) {
    return <AuthScreen termsStore={termsStore} startupNotice={startupNotice} themeToggle={themeToggle} />;
  }
  // Keyed by the account, so that a different account starts its own check from scratch.
  return (
    <TermsGate key={user.id} service={termsService} termsStore={termsStore} contactAddress={contactAddress}>
      {children}
    </TermsGate>
  );
}
