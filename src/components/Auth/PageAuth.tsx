// The sign-in components bound to the page's own backend client, session storage and terms
// service: what the application's root tree mounts.
import type { ReactNode } from 'react';
import { pageSession } from '../../storage/cloud/pageSession';
import { AuthProvider, type SessionBindings } from '../../storage/auth/AuthProvider';
import { privacyContactAddress } from '../../storage/auth/legalDocuments';
import { currentTermsStore, legalTermsService } from '../../storage/auth/legalTerms';
import { rememberMeStorage } from '../../storage/auth/rememberMeStorage';
import { AuthGate } from './AuthGate';
import type { ThemeToggle } from './AuthScreen';
import { VolatileSessionNotice } from './VolatileSessionNotice';

const pageAuthClient = { auth: pageSession };

export function PageAuthProvider({ bindings, children }: { bindings?: SessionBindings; children?: ReactNode }) {
  return (
    <AuthProvider client={pageAuthClient} storage={rememberMeStorage} bindings={bindings}>
      {children}
    </AuthProvider>
  );
}

export function PageAuthGate(props: { startupNotice?: string; themeToggle?: ThemeToggle; children?: ReactNode }) {
  return (
    <AuthGate
      termsService={legalTermsService}
      termsStore={currentTermsStore}
      contactAddress={privacyContactAddress()}
      startupNotice={props.startupNotice}
      themeToggle={props.themeToggle}
    >
      {props.children}
    </AuthGate>
  );
}

export function PageVolatileSessionNotice() {
  return <VolatileSessionNotice storage={rememberMeStorage} />;
}
