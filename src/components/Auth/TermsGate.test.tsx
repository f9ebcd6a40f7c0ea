import { afterEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { TERMS_REQUIRED_EVENT } from '../../storage/cloud/cloudError';
import { fakeSession, fakeUser } from '../../storage/auth/testing/fakeAuthBackend';
import { HASH_B, termsRow } from '../../storage/auth/testing/fakeTermsBackend';
import { mountAuthTree } from './testSetup';

const signedIn = () => fakeSession(fakeUser('ada@b.it'));
const gate = () => document.querySelector('[data-role="terms-gate"]') as HTMLElement | null;
const role = (name: string) => document.querySelector(`[data-role="${name}"]`) as HTMLElement;
const appShown = () => screen.queryByTestId('app-root') !== null;

async function acceptBoth() {
  fireEvent.click(role('terms-gate-accept'));
  fireEvent.click(role('age-declaration'));
  await act(async () => fireEvent.click(role('terms-gate-submit')));
}

describe('terms gate', () => {
  afterEach(cleanup);

  it('shows the checking screen, then the terms full-screen until both boxes are ticked and accepted', async () => {
    let hold: { release(): void } | undefined;
    const { terms } = await mountAuthTree({
      storedSession: signedIn(),
      contactAddress: 'privacy@site.test',
      prepare: (backend) => (hold = backend.holdCurrentTerms()),
    });
    expect(role('terms-gate-checking').textContent).toBe('Verifica delle condizioni d’uso…');
    expect(appShown()).toBe(false);
    await act(async () => hold!.release());
    await waitFor(() => expect(gate()?.dataset.mode).toBe('required'));
    expect(appShown()).toBe(false);
    const documents = [...role('terms-gate-documents').querySelectorAll('a')].map((a) => a.getAttribute('href'));
    expect(documents).toEqual(['https://quorl.app/terms/', 'https://quorl.app/terms/#dpa', 'https://quorl.app/privacy/']);
    expect(screen.getByRole('link', { name: 'privacy@site.test' }).getAttribute('href')).toBe('mailto:privacy@site.test');

    const submit = role('terms-gate-submit') as HTMLButtonElement;
    expect(submit.disabled).toBe(true);
    fireEvent.click(role('terms-gate-accept'));
    expect(submit.disabled).toBe(true);
    fireEvent.click(role('age-declaration'));
    expect(submit.disabled).toBe(false);
    await act(async () => fireEvent.click(submit));
    await waitFor(() => expect(appShown()).toBe(true));
    expect(gate()).toBeNull();
    expect(terms.acceptances.map((row) => row.version)).toEqual(['2026-01']);
  });

  it('opens the application at once when the backend has no terms procedure', async () => {
    const { terms } = await mountAuthTree({
      storedSession: signedIn(),
      prepare: (backend) => backend.nextRpc.set('get_current_terms', [{ data: null, error: { code: 'PGRST202', message: 'missing' } }]),
    });
    await waitFor(() => expect(appShown()).toBe(true));
    expect(gate()).toBeNull();
    expect(terms.listCalls).toBe(0);
  });

  it('lets the user work offline, and asks above the application once the network is back', async () => {
    const offline = { data: null, error: { code: '', message: 'TypeError: Failed to fetch' } };
    await mountAuthTree({
      storedSession: signedIn(),
      // The sign-in screen is skipped, so the gate's check is the first and only call.
      prepare: (backend) => backend.nextRpc.set('get_current_terms', [offline]),
    });
    await waitFor(() => expect(appShown()).toBe(true));
    expect(gate()).toBeNull();

    act(() => void window.dispatchEvent(new Event('online')));
    await waitFor(() => expect(gate()?.dataset.mode).toBe('required'));
    expect(appShown()).toBe(true);
    expect(role('terms-gate-overlay')).toBeTruthy();
  });

  it('asks again above the application when the backend demands the new terms', async () => {
    const { terms } = await mountAuthTree({ storedSession: signedIn() });
    await waitFor(() => expect(gate()?.dataset.mode).toBe('required'));
    await acceptBoth();
    await waitFor(() => expect(appShown()).toBe(true));

    terms.current = termsRow('2026-06', HASH_B);
    act(() => void window.dispatchEvent(new Event(TERMS_REQUIRED_EVENT)));
    await waitFor(() => expect(gate()?.dataset.mode).toBe('required'));
    expect(appShown()).toBe(true);
    expect(role('terms-gate-overlay')).toBeTruthy();
    expect(gate()!.textContent).toContain('versione 2026-06');
  });

  it('unticks the terms box and checks again when the terms changed while reading', async () => {
    const { terms } = await mountAuthTree({ storedSession: signedIn() });
    await waitFor(() => expect(gate()?.dataset.mode).toBe('required'));
    terms.current = termsRow('2026-06', HASH_B);
    await acceptBoth();
    await waitFor(() => expect(gate()!.textContent).toContain('versione 2026-06'));
    expect(role('terms-gate-error').textContent).toBe('Le Condizioni d’uso sono cambiate.');
    expect((role('terms-gate-accept') as HTMLInputElement).checked).toBe(false);
    expect((role('age-declaration') as HTMLInputElement).checked).toBe(true);
    expect(appShown()).toBe(false);
  });

  it('keeps the application closed when the check fails, and checks again on request', async () => {
    const { terms } = await mountAuthTree({ storedSession: signedIn() });
    await waitFor(() => expect(gate()?.dataset.mode).toBe('required'));
    terms.nextList.push({ data: null, error: { code: 'XX000', message: 'boom' } });
    act(() => void window.dispatchEvent(new Event(TERMS_REQUIRED_EVENT)));
    await waitFor(() => expect(gate()?.dataset.mode).toBe('unavailable'));
    expect(role('terms-gate-error').textContent).toBe('boom');
    expect(appShown()).toBe(false);

    terms.acceptances.push({ document: 'terms', version: '2026-01', accepted_at: '', source: 'app' });
    fireEvent.click(role('terms-gate-retry'));
    await waitFor(() => expect(appShown()).toBe(true));
  });

  it('signs out from the gate back to the sign-in screen', async () => {
    await mountAuthTree({ storedSession: signedIn() });
    await waitFor(() => expect(gate()?.dataset.mode).toBe('required'));
    await act(async () => fireEvent.click(role('terms-gate-sign-out')));
    expect(screen.getByRole('button', { name: 'Accedi' })).toBeTruthy();
  });
});
