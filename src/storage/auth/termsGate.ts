// The decisions of the terms gate: which state the account is in, and what the window shows for
// it. The application stays usable offline and once shown it is never torn down again: a later
// demand for acceptance appears as an overlay above it.
import { useCallback, useEffect, useReducer, useRef } from 'react';
import { TERMS_REQUIRED_EVENT, toCloudError, type CloudError } from '../cloud/cloudError';
import type { CurrentTermsStore } from './currentTermsStore';
import { acceptTermsAndVerify, checkTermsStatus, type TermsStatus } from './termsStatus';
import type { LegalTermsService } from './termsService';

export type TermsGateMode = 'checking' | TermsStatus | 'offline' | 'unavailable';

export interface TermsGateState {
  mode: TermsGateMode;
  /** True once any check let the user in; from then on the gate only overlays the application. */
  appShown: boolean;
  error: string | null;
}

export type TermsGateEvent =
  | { type: 'check-started' }
  | { type: 'check-answered'; status: TermsStatus }
  | { type: 'check-failed'; error: CloudError }
  | { type: 'accept-started' }
  | { type: 'accept-failed'; error: CloudError };

export const initialTermsGateState: TermsGateState = { mode: 'checking', appShown: false, error: null };

export function termsGateReducer(state: TermsGateState, event: TermsGateEvent): TermsGateState {
  switch (event.type) {
    case 'check-started':
      return { ...state, mode: 'checking' };
    case 'check-answered':
      return { ...state, mode: event.status, appShown: state.appShown || event.status !== 'required' };
    case 'check-failed':
      if (event.error.kind === 'network') return { ...state, mode: 'offline', appShown: true };
      return { ...state, mode: 'unavailable', error: event.error.message };
    case 'accept-started':
      return { ...state, error: null };
    case 'accept-failed':
      return { ...state, error: event.error.message };
  }
}

export interface TermsGatePresentation {
  showApplication: boolean;
  /** What the gate draws itself: nothing, the checking screen, or its terms screen. */
  screen: 'none' | 'checking' | 'terms-full' | 'terms-overlay';
}

export function presentTermsGate(state: TermsGateState): TermsGatePresentation {
  switch (state.mode) {
    case 'inactive':
    case 'accepted':
    case 'offline':
      return { showApplication: true, screen: 'none' };
    case 'checking':
      return state.appShown ? { showApplication: true, screen: 'none' } : { showApplication: false, screen: 'checking' };
    case 'required':
    case 'unavailable':
      return state.appShown
        ? { showApplication: true, screen: 'terms-overlay' }
        : { showApplication: false, screen: 'terms-full' };
  }
}

export interface TermsGateController {
  state: TermsGateState;
  recheck(): void;
  /** Resolves to 'conflict' when the terms changed meanwhile (the caller unticks its box). */
  accept(): Promise<'accepted' | 'conflict' | 'failed'>;
}

export function useTermsGate(service: LegalTermsService, termsStore: CurrentTermsStore): TermsGateController {
  const [state, dispatch] = useReducer(termsGateReducer, initialTermsGateState);
  // Only the newest check may decide: an older one that answers late is ignored.
  const latestCheck = useRef(0);
  const mounted = useRef(true);

  const recheck = useCallback(() => {
    const id = ++latestCheck.current;
    dispatch({ type: 'check-started' });
    void (async () => {
      try {
        const terms = await service.getCurrentTerms();
        termsStore.set(terms);
        const status = await checkTermsStatus(service, terms);
        if (mounted.current && id === latestCheck.current) dispatch({ type: 'check-answered', status });
      } catch (error) {
        if (mounted.current && id === latestCheck.current) dispatch({ type: 'check-failed', error: toCloudError(error) });
      }
    })();
  }, [service, termsStore]);

  useEffect(() => {
    mounted.current = true;
    recheck();
    window.addEventListener('online', recheck);
    window.addEventListener(TERMS_REQUIRED_EVENT, recheck);
    return () => {
      mounted.current = false;
      latestCheck.current++;
      window.removeEventListener('online', recheck);
      window.removeEventListener(TERMS_REQUIRED_EVENT, recheck);
    };
  }, [recheck]);

  const accept = useCallback(async () => {
    dispatch({ type: 'accept-started' });
    try {
      await acceptTermsAndVerify(service, termsStore.get());
      if (mounted.current) {
        latestCheck.current++;
        dispatch({ type: 'check-answered', status: 'accepted' });
      }
      return 'accepted' as const;
    } catch (thrown) {
      const error = toCloudError(thrown);
      if (!mounted.current) return 'failed' as const;
      dispatch({ type: 'accept-failed', error });
      if (error.kind === 'conflict') {
        recheck();
        return 'conflict' as const;
      }
      return 'failed' as const;
    }
  }, [service, termsStore, recheck]);

  return { state, recheck, accept };
}
