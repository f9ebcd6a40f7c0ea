// Test support: the providers the application root finds in the running program (theme, a
// signed-in account over a fake auth backend with the program's session bindings,
// confirmations), without the terms gate.
import { act, render, type RenderResult } from '@testing-library/react';
import type { ReactNode } from 'react';
import { AuthProvider } from '../../storage/auth/AuthProvider';
import { createFakeAuthBackend, fakeSession, fakeUser, type FakeAuthBackend } from '../../storage/auth/testing/fakeAuthBackend';
import { sessionBindings } from '../sessionBindings';
import { ThemeProvider } from '../../components/theme/ThemeProvider';
import { ConfirmProvider } from '../../components/confirm/ConfirmProvider';

export interface SignedInRender {
  view: RenderResult;
  auth: FakeAuthBackend;
  userId: string;
}

export async function renderSignedIn(children: ReactNode, email = 'ada.rossi@example.test'): Promise<SignedInRender> {
  const user = fakeUser(email);
  const auth = createFakeAuthBackend({ storedSession: fakeSession(user) });
  auth.accounts.set(email, { user, password: 'secret-password' });
  const view = render(
    <ThemeProvider>
      <AuthProvider client={auth.client} storage={{ setRemembered: () => {} }} bindings={sessionBindings}>
        <ConfirmProvider>{children}</ConfirmProvider>
      </AuthProvider>
    </ThemeProvider>,
  );
  await act(async () => auth.resolveStoredSession());
  return { view, auth, userId: user.id };
}
