import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { renderSignedIn } from '../../../App/testing/SignedIn';
import { freshStorageEnvironment } from '../../../storage/testing/storageTestEnv';
import { DEVICE_WIPE_FLAG_KEY } from '../../../storage/deviceWipe';
import { ProfileView } from './ProfileView';
import type { DeviceStores } from './deviceOnlyData';

const emptyDevice: DeviceStores = { projectMetas: async () => [], projectBundles: async () => [], recoveryCopies: async () => [] };

beforeEach(() => {
  freshStorageEnvironment();
});
afterEach(cleanup);

const field = (name: string) => screen.getByLabelText(name, { selector: 'input' }) as HTMLInputElement;
const type = (name: string, value: string) => fireEvent.change(field(name), { target: { value } });

describe('the account page', () => {
  it('answers each refused new password with its text, in order, before anything is sent, then changes the password', async () => {
    const { auth } = await renderSignedIn(<ProfileView deviceStores={emptyDevice} />);
    const form = document.querySelector('[data-role="password-change"]') as HTMLFormElement;
    const update = within(form).getByRole('button', { name: 'Aggiorna password' });
    expect(update).toHaveProperty('disabled', true);
    expect(field('Nuova password').minLength).toBe(6);
    expect(form.noValidate).toBe(true);

    const attempts: Array<[string, string, string, string]> = [
      ['secret-password', 'abcde', 'other', 'La nuova password deve avere almeno 6 caratteri.'],
      ['secret-password', 'abcdef', 'abcdeg', 'Le due password non coincidono.'],
      ['secret-password', 'secret-password', 'secret-password', 'La nuova password deve essere diversa da quella attuale.'],
      ['wrong-password', 'nuova-password', 'nuova-password', 'La password attuale non è corretta.'],
    ];
    for (const [current, next, confirmation, text] of attempts) {
      type('Password attuale', current);
      type('Nuova password', next);
      type('Conferma nuova password', confirmation);
      await act(async () => fireEvent.click(update));
      expect(within(form).getByRole('alert').textContent).toBe(text);
    }
    expect(auth.calls.filter((call) => call.method === 'updateUser')).toEqual([]);

    type('Password attuale', 'secret-password');
    await act(async () => fireEvent.click(update));
    expect(within(form).getByRole('status').textContent).toBe('Password aggiornata.');
    expect(auth.accounts.get('ada.rossi@example.test')?.password).toBe('nuova-password');
    expect([field('Password attuale').value, field('Nuova password').value, field('Conferma nuova password').value]).toEqual(['', '', '']);
  });

  it('shows and hides a password without taking the focus from the field', async () => {
    await renderSignedIn(<ProfileView deviceStores={emptyDevice} />);
    const input = field('Password attuale');
    input.focus();
    const toggle = within(input.parentElement!).getByRole('button', { name: 'Mostra password' });
    const press = fireEvent.mouseDown(toggle);
    fireEvent.click(toggle);
    expect([press, input.type, document.activeElement === input]).toEqual([false, 'text', true]);
    expect(within(input.parentElement!).getByRole('button', { name: 'Nascondi password' })).toBeTruthy();
  });

  it('saves personal data only when a trimmed value changed, and writes it trimmed', async () => {
    const { auth } = await renderSignedIn(<ProfileView deviceStores={emptyDevice} />);
    const save = screen.getByRole('button', { name: 'Salva modifiche' });
    expect(save).toHaveProperty('disabled', true);
    type('Nome', '   ');
    expect(save).toHaveProperty('disabled', true);
    type('Nome', ' Ada ');
    type('Ruolo / qualifica', 'Progettista AV ');
    await act(async () => fireEvent.click(save));
    expect(auth.calls.find((call) => call.method === 'updateUser')?.args).toEqual({ data: { first_name: 'Ada', last_name: '', phone: '', job_title: 'Progettista AV' } });
    expect(screen.getByText('Dati salvati.')).toBeTruthy();
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Ada');
    expect(save).toHaveProperty('disabled', true);
  });

  it('removes the device data after one question when nothing exists only here', async () => {
    const reloads: string[] = [];
    const location = window.location;
    Object.defineProperty(window, 'location', { configurable: true, value: { ...location, reload: () => reloads.push('reload') } });
    try {
      const { auth } = await renderSignedIn(<ProfileView deviceStores={emptyDevice} />);
      fireEvent.click(screen.getByRole('button', { name: 'Rimuovi i dati di Quorl da questo dispositivo' }));
      const question = await screen.findByRole('alertdialog');
      expect(question.textContent).toContain('Rimuovere da questo dispositivo tutti i dati di Quorl');
      await act(async () => fireEvent.click(within(question).getByRole('button', { name: 'Continua' })));
      expect([localStorage.getItem(DEVICE_WIPE_FLAG_KEY), reloads]).toEqual(['1', ['reload']]);
      expect(auth.calls.some((call) => call.method === 'signOut')).toBe(true);
    } finally {
      Object.defineProperty(window, 'location', { configurable: true, value: location });
    }
  });
});
