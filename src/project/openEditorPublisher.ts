// Publishes the live editor handle of the open project for agent approval in the desktop shell:
// its reads and checks always reach the store's latest callbacks, and a dispatch through it is
// rendered before it answers.
import { useEffect, useRef } from 'react';
import { flushSync } from 'react-dom';
import type { AnyAction } from './neighbours';
import { openEditorSlot } from './outsideHandles';
import type { ProjectState } from './records';

export interface EditorCallbacks {
  readState(): ProjectState;
  canEdit(): boolean;
  dispatch(action: AnyAction): ProjectState;
}

/** Forces pending interface updates to complete now. */
const flushInterface = () => flushSync(() => {});

export function useOpenEditorPublisher(providerId: string, callbacks: EditorCallbacks, isDesktop: () => boolean): void {
  const latest = useRef(callbacks);
  latest.current = callbacks;
  useEffect(() => {
    if (!isDesktop()) return;
    const handle = Object.freeze({
      providerId,
      readState: () => latest.current.readState(),
      canEdit: () => latest.current.canEdit(),
      flush: flushInterface,
      dispatch: (action: AnyAction) => {
        latest.current.dispatch(action);
        flushInterface();
        return latest.current.readState();
      },
    });
    openEditorSlot.publish(handle);
    return () => openEditorSlot.clear(handle);
  }, [providerId, isDesktop]);
}
