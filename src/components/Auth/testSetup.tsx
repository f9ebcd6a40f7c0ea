// Mounts the sign-in tree over fake backends, as the page mounts it over the real client.
import { act, render } from '@testing-library/react';
import { AuthProvider } from '../../storage/auth/AuthProvider';
import { createCurrentTermsStore } from '../../storage/auth/currentTermsStore';
import { createLegalTermsService } from '../../storage/auth/termsService';
import { createFakeAuthBackend, type FakeAuthOptions } from '../../storage/auth/testing/fakeAuthBackend';
import {
  createFakeTermsBackend,
  termsRow,
  type FakeTermsBackend,
  type TermsRow,
} from '../../storage/auth/testing/fakeTermsBackend';
import { AuthGate } from './AuthGate';

export async function mountAuthTree(
  options: FakeAuthOptions & {
    terms?: TermsRow | null;
    contactAddress?: string | null;
    /** Scripts the terms backend before the first check runs. */
    prepare?: (terms: FakeTermsBackend) => void;
  } = {},
) {
  const auth = createFakeAuthBackend(options);
  const terms = createFakeTermsBackend(options.terms === undefined ? termsRow('2026-01') : options.terms);
  options.prepare?.(terms);
  const service = createLegalTermsService(terms);
  const termsStore = createCurrentTermsStore(() => service.getCurrentTerms());
  const remembered: boolean[] = [];
  const view = render(
    <AuthProvider client={auth.client} storage={{ setRemembered: (flag) => remembered.push(flag) }}>
      <AuthGate termsService={service} termsStore={termsStore} contactAddress={options.contactAddress}>
        <div data-testid="app-root">Quorl</div>
      </AuthGate>
    </AuthProvider>,
  );
  await act(async () => auth.resolveStoredSession());
  return { auth, terms, view, remembered };
}
