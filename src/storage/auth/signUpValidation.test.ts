import { describe, expect, it } from 'vitest';
import { validateNewPassword, validateSignIn, validateSignUp, type SignUpInput } from './signUpValidation';

const valid: SignUpInput = { email: 'new@b.it', password: 'secret1', confirmPassword: 'secret1', adultDeclared: true, termsVersion: 'v1', termsAccepted: true };

describe('sign-up checks', () => {
  it.each([
    ['a valid form', {}, null],
    ['an address without a domain, reported first', { email: 'new@', confirmPassword: 'other' }, 'Indirizzo email non valido.'],
    ['a password shorter than 6 characters', { password: 'abc', confirmPassword: 'abc', adultDeclared: false }, 'La password deve avere almeno 6 caratteri.'],
    ['different passwords, reported before the unticked age box', { confirmPassword: 'other', adultDeclared: false }, 'Le due password non coincidono.'],
    ['no adult declaration', { adultDeclared: false, termsAccepted: false }, 'Per creare un account Quorl devi avere almeno 18 anni.'],
    ['unticked terms while terms exist', { termsAccepted: false }, 'Per creare l’account accetta le Condizioni d’uso.'],
    ['unticked terms while the backend has none', { termsAccepted: false, termsVersion: null }, null],
  ])('%s', (_name, change, expected) => {
    expect(validateSignUp({ ...valid, ...change })).toBe(expected);
  });

  it.each([
    ['secret1', 'secret1', null],
    ['abc', 'abd', 'Le due password non coincidono.'],
    ['abc', 'abc', 'La password deve avere almeno 6 caratteri.'],
  ])('a new password %s / %s', (password, confirm, expected) => {
    expect(validateNewPassword(password, confirm)).toBe(expected);
  });

  it.each([
    [' ada@b.it ', 'x', null],
    ['', 'x', 'Indirizzo email non valido.'],
    ['ada b@c.it', 'x', 'Indirizzo email non valido.'],
    ['ada@b.it', '', 'Email o password non corretti.'],
  ])('signing in as "%s" with "%s"', (email, password, expected) => {
    expect(validateSignIn(email, password)).toBe(expected);
  });
});
