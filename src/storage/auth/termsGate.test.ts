import { describe, expect, it } from 'vitest';
import { CloudError } from '../cloud/cloudError';
import { initialTermsGateState, presentTermsGate, termsGateReducer, type TermsGateEvent, type TermsGateState } from './termsGate';

const run = (events: TermsGateEvent[], from: TermsGateState = initialTermsGateState) => events.reduce(termsGateReducer, from);
const started: TermsGateEvent = { type: 'check-started' };
const answered = (status: 'inactive' | 'required' | 'accepted'): TermsGateEvent => ({ type: 'check-answered', status });
const failed = (kind: 'network' | 'server', message = 'Risposta non valida dal server.'): TermsGateEvent => ({
  type: 'check-failed',
  error: new CloudError(message, kind),
});

describe('terms gate decisions', () => {
  it.each([
    ['while the first check runs', [], 'checking', false, 'checking'],
    ['when the backend has no terms', [answered('inactive')], 'inactive', true, 'none'],
    ['when the terms are accepted', [answered('accepted')], 'accepted', true, 'none'],
    ['when acceptance is required at first', [answered('required')], 'required', false, 'terms-full'],
    ['when the first check fails', [failed('server')], 'unavailable', false, 'terms-full'],
    ['when the network is down', [failed('network')], 'offline', true, 'none'],
    ['when a later check runs', [answered('accepted'), started], 'checking', true, 'none'],
    ['when acceptance becomes required later', [answered('accepted'), started, answered('required')], 'required', true, 'terms-overlay'],
    ['when the network comes back and acceptance is required', [failed('network'), started, answered('required')], 'required', true, 'terms-overlay'],
    ['when a later check fails', [answered('accepted'), started, failed('server')], 'unavailable', true, 'terms-overlay'],
  ] as const)('%s', (_name, events, mode, showApplication, screen) => {
    const state = run([...events]);
    expect(state.mode).toBe(mode);
    expect(presentTermsGate(state)).toEqual({ showApplication, screen });
  });

  it('keeps the failure message of an unavailable check, and clears the error when an acceptance starts', () => {
    let state = run([failed('server', 'Errore del server — riprova tra qualche istante.')]);
    expect(state.error).toBe('Errore del server — riprova tra qualche istante.');
    state = run([{ type: 'accept-started' }], state);
    expect(state.error).toBeNull();
    state = run([{ type: 'accept-failed', error: new CloudError('Le Condizioni d’uso sono cambiate.', 'conflict') }], state);
    expect(state.error).toBe('Le Condizioni d’uso sono cambiate.');
  });
});
