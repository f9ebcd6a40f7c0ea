import { afterEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { fakeSession, fakeUser } from '../../storage/auth/testing/fakeAuthBackend';
import { mountAuthTree } from './testSetup';

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
const tick = (label: string) => fireEvent.click(screen.getByLabelText(label, { exact: false }));

describe('sign-in screen', () => {
  afterEach(cleanup);

  it('shows the wrong-password text and stays on the sign-in form', async () => {
    const { auth } = await mountAuthTree();
    auth.addAccount('ada@b.it', 'secret1');
    type('Email', '  ada@b.it ');
    type('Password', 'wrong-one');
    fireEvent.click(screen.getByRole('button', { name: 'Accedi' }));
    expect(await screen.findByRole('alert')).toHaveProperty('textContent', 'Email o password non corretti.');
    expect(auth.calls.at(-1)?.args).toEqual({ email: 'ada@b.it', password: 'wrong-one' });
    expect(screen.queryByTestId('app-root')).toBeNull();
  });

  it('checks the form with its own texts, each replacing the last, before anything is sent', async () => {
    const { auth } = await mountAuthTree();
    const submit = () => fireEvent.submit(screen.getByRole('button', { name: 'Accedi' }).closest('form')!);
    submit();
    expect(screen.getByRole('alert').textContent).toBe('Indirizzo email non valido.');
    type('Email', 'ada@b.it');
    submit();
    expect(screen.getAllByRole('alert').map((alert) => alert.textContent)).toEqual(['Email o password non corretti.']);
    expect(auth.calls.filter((call) => call.method === 'signInWithPassword')).toEqual([]);
    expect(screen.getByRole('button', { name: 'Accedi' }).closest('form')!.noValidate).toBe(true);
  });

  it('says on the page that a mailed link was used or expired, and clears it from the address', async () => {
    window.history.replaceState(null, '', '/#error=access_denied&error_code=otp_expired&error_description=Email+link+is+invalid+or+has+expired');
    await mountAuthTree();
    expect(screen.getByRole('alert').textContent).toBe('Il link dell’email non è più valido: è già stato usato o è scaduto. Chiedine uno nuovo.');
    expect(window.location.hash).toBe('');
  });

  it('signs in without remembering unless asked, and leaves the screen', async () => {
    const { auth, remembered } = await mountAuthTree({ terms: null });
    auth.addAccount('ada@b.it', 'secret1');
    type('Email', 'ada@b.it');
    type('Password', 'secret1');
    fireEvent.click(screen.getByRole('button', { name: 'Accedi' }));
    expect(await screen.findByTestId('app-root')).toBeTruthy();
    expect(remembered).toEqual([false]);
  });

  it('reports different passwords first, even with the age box unticked', async () => {
    await mountAuthTree();
    fireEvent.click(screen.getByRole('button', { name: 'Crea account' }));
    type('Email', 'new@b.it');
    type('Password', 'secret1');
    type('Conferma password', 'secret2');
    fireEvent.submit(screen.getByRole('button', { name: 'Crea account' }).closest('form')!);
    expect(screen.getByRole('alert').textContent).toBe('Le due password non coincidono.');
  });

  it('asks for the terms box when current terms exist, and sends their version with the sign-up', async () => {
    const { auth } = await mountAuthTree({ confirmByEmail: true });
    fireEvent.click(screen.getByRole('button', { name: 'Crea account' }));
    type('Email', 'new@b.it');
    type('Password', 'secret1');
    type('Conferma password', 'secret1');
    tick('Dichiaro di avere almeno 18 anni.');
    const form = screen.getByRole('button', { name: 'Crea account' }).closest('form')!;
    fireEvent.submit(form);
    expect(screen.getByRole('alert').textContent).toBe('Per creare l’account accetta le Condizioni d’uso.');

    fireEvent.click(form.querySelector('[data-role="terms-accept"]')!);
    fireEvent.submit(form);
    // A backend that confirms by e-mail: back to the sign-in form, with the notice and the address kept.
    expect(await screen.findByText('Account creato — controlla la tua email per confermare l’indirizzo prima di accedere.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Accedi' })).toBeTruthy();
    expect(field('Email').value).toBe('new@b.it');
    expect(field('Password').value).toBe('');
    expect(auth.calls.at(-1)?.args).toMatchObject({ options: { data: { accepted_terms_version: '2026-01' } } });
  });

  it('clears passwords, error and notice on every mode switch but keeps the address', async () => {
    await mountAuthTree();
    type('Email', 'ada@b.it');
    type('Password', 'secret1');
    fireEvent.click(screen.getByRole('button', { name: 'Password dimenticata?' }));
    fireEvent.click(screen.getByRole('button', { name: 'Invia istruzioni' }));
    expect(
      await screen.findByText('Se l’indirizzo è registrato, riceverai un’email con le istruzioni per reimpostare la password.'),
    ).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Torna al login' }));
    expect(screen.queryByRole('status')).toBeNull();
    expect(field('Email').value).toBe('ada@b.it');
    expect(field('Password').value).toBe('');
  });

  it('asks for a new password after a recovery link, and returns to the application once it is saved', async () => {
    const { auth } = await mountAuthTree({ terms: null });
    const user = auth.addAccount('ada@b.it', 'old-secret');
    act(() => auth.emit('PASSWORD_RECOVERY', fakeSession(user)));
    expect(screen.getByText('Scegli una nuova password.')).toBeTruthy();
    type('Nuova password', 'abc');
    type('Conferma password', 'abc');
    fireEvent.submit(screen.getByRole('button', { name: 'Salva password' }).closest('form')!);
    expect(screen.getByRole('alert').textContent).toBe('La password deve avere almeno 6 caratteri.');
    type('Nuova password', 'new-secret');
    type('Conferma password', 'new-secret');
    fireEvent.submit(screen.getByRole('button', { name: 'Salva password' }).closest('form')!);
    expect(await screen.findByTestId('app-root')).toBeTruthy();
    expect(auth.accounts.get('ada@b.it')?.password).toBe('new-secret');
  });

  it('shows the legal links only once the current terms are known', async () => {
    await mountAuthTree();
    await waitFor(() => expect(document.querySelector('[data-role="auth-legal-links"]')).not.toBeNull());
    const links = [...document.querySelectorAll('[data-role="auth-legal-links"] a')].map((a) => a.textContent);
    expect(links).toEqual(['Informativa privacy', 'Condizioni d’uso']);
    cleanup();
    await mountAuthTree({ terms: null });
    expect(document.querySelector('[data-role="auth-legal-links"]')).toBeNull();
  });

  it('keeps a signed-in user away from the sign-in screen', async () => {
    await mountAuthTree({ terms: null, storedSession: fakeSession(fakeUser('kept@b.it')) });
    expect(await screen.findByTestId('app-root')).toBeTruthy();
  });
});
