// One run per request for actions that create or send something: a double click, a second Enter or
// a click that arrives before the button is drawn disabled must not make a second project,
// organization or account. The guard is a ref, not state, so it holds within the same moment too.
import { useCallback, useRef, useState } from 'react';

export interface SingleFlight {
  /** True while an action runs: for disabling the button and saying "Creazione…". */
  busy: boolean;
  /** Runs the action unless one is already running; a request made meanwhile is dropped. */
  run: (action: () => Promise<void>) => Promise<void>;
}

export function useSingleFlight(): SingleFlight {
  const running = useRef(false);
  const [busy, setBusy] = useState(false);
  const run = useCallback(async (action: () => Promise<void>) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await action();
    } finally {
      running.current = false;
      setBusy(false);
    }
  }, []);
  return { busy, run };
}
