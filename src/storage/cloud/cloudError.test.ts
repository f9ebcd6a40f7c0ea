import { afterEach, describe, expect, it, vi } from 'vitest';
import { AuthSessionMissingError, PostgrestError } from '@supabase/supabase-js';
import { setTranslationRuntime } from '../../i18n';
import { CloudError, TERMS_REQUIRED_EVENT, toCloudError, type CloudErrorKind } from './cloudError';

const NETWORK = 'Impossibile contattare il server — controlla la connessione internet.';
const RELOGIN = 'Accedi nuovamente per usare il cloud.';

const postgrest = (code: string, message: string) => new PostgrestError({ code, message, details: '', hint: '' });

describe('toCloudError', () => {
  afterEach(() => setTranslationRuntime({ languageId: 'it', table: null, english: {} }));

  const cases: Array<[string, unknown, CloudErrorKind, string]> = [
    ['no error at all', null, 'unknown', 'Errore sconosciuto.'],
    ['undefined', undefined, 'unknown', 'Errore sconosciuto.'],
    ['a server conflict keeps the text after the prefix, trimmed', { message: 'CONFLICT:  Il nome è già usato. ' }, 'conflict', 'Il nome è già usato.'],
    ['auth prefix', { message: 'AUTH: Accesso richiesto.' }, 'auth', 'Accesso richiesto.'],
    ['forbidden prefix', postgrest('P0001', 'FORBIDDEN: Solo il proprietario.'), 'forbidden', 'Solo il proprietario.'],
    ['not-found prefix', { message: 'NOT_FOUND: Progetto assente.' }, 'not_found', 'Progetto assente.'],
    ['too-large prefix', { message: 'TOO_LARGE: Troppo grande.' }, 'too_large', 'Troppo grande.'],
    ['other unsupported-schema refusals', { message: 'UNSUPPORTED_SCHEMA: Versione 9.' }, 'unsupported_schema', 'Versione 9.'],
    ['a server prefix wins over words that look like a session failure', { message: 'FORBIDDEN: session' }, 'forbidden', 'session'],
    ['the auth library without a session', new AuthSessionMissingError(), 'auth', RELOGIN],
    ['a message naming the JWT in any case', postgrest('PGRST303', 'JWT expired'), 'auth', RELOGIN],
    ['a message naming the session', { message: 'Invalid Session' }, 'auth', RELOGIN],
    ['an unaccepted token', postgrest('PGRST301', 'No suitable key or wrong key type'), 'auth', RELOGIN],
    ['a failed fetch from the query client', postgrest('', 'TypeError: fetch failed'), 'network', NETWORK],
    ['Safari load failure', { message: 'Load failed' }, 'network', NETWORK],
    ['a dropped connection', { message: 'The network connection was lost.' }, 'network', NETWORK],
    ['Firefox network error', { message: 'NetworkError when attempting to fetch resource.' }, 'network', NETWORK],
    ['a TypeError thrown by the platform', new TypeError('Failed to reach'), 'network', NETWORK],
    ['a text that begins with the TypeError marker', 'typeerror: boom', 'network', NETWORK],
    ['row-level security', postgrest('42501', 'new row violates row-level security policy'), 'rls', 'Non hai i permessi per questa operazione.'],
    ['no single row', postgrest('PGRST116', 'JSON object requested, multiple (or no) rows returned'), 'not_found', 'Progetto cloud non trovato.'],
    ['a database code of class 5', postgrest('57014', 'canceling statement due to statement timeout'), 'server', 'Errore del server — riprova tra qualche istante.'],
    ['a numeric status is not a code', { message: 'Bad gateway', code: 502 }, 'server', 'Bad gateway'],
    ['anything else keeps its own message', postgrest('23505', 'duplicate key value'), 'server', 'duplicate key value'],
    ['anything else without a message', { code: '22P02' }, 'server', 'Errore imprevisto.'],
  ];

  it.each(cases)('%s', (_name, input, kind, message) => {
    const error = toCloudError(input);
    expect(error).toBeInstanceOf(CloudError);
    expect(error.name).toBe('CloudError');
    expect(error.kind).toBe(kind);
    expect(error.message).toBe(message);
  });

  it('returns an existing CloudError unchanged', () => {
    const original = new CloudError('Conflitto.', 'conflict', { currentRevision: 7, currentName: 'Villa' });
    expect(toCloudError(original)).toBe(original);
    expect(original.currentRevision).toBe(7);
  });

  it('turns the terms-required refusal into its own kind and tells the window', () => {
    const heard = vi.fn();
    window.addEventListener(TERMS_REQUIRED_EVENT, heard);
    try {
      const error = toCloudError(postgrest('P0001', 'UNSUPPORTED_SCHEMA: TERMS_REQUIRED — Condizioni da accettare'));
      expect(error.kind).toBe('unsupported_schema');
      expect(error.termsRequired).toBe(true);
      expect(error.message).toBe('Per usare il cloud accetta le Condizioni d’uso aggiornate.');
      expect(heard).toHaveBeenCalledTimes(1);
      // The general prefix alone does not fire the event.
      toCloudError({ message: 'UNSUPPORTED_SCHEMA: Versione 9.' });
      expect(heard).toHaveBeenCalledTimes(1);
    } finally {
      window.removeEventListener(TERMS_REQUIRED_EVENT, heard);
    }
  });

  it('passes the server text after a prefix through the translation table', () => {
    setTranslationRuntime({ languageId: 'en', table: { 'Il nome è già usato.': 'The name is taken.' }, english: {} });
    expect(toCloudError({ message: 'CONFLICT: Il nome è già usato.' }).message).toBe('The name is taken.');
  });
});
