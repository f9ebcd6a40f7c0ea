// Who else is editing an object, as the realtime presence of the open project reports it. Without
// a realtime session (a local project, offline) nobody else can be editing.
import { createContext, useCallback, useContext, useEffect, useRef, useState, useSyncExternalStore } from 'react';

export interface EntityRef {
  type: string;
  id: string;
}

export interface CollaborationPresence {
  /** How many other sessions edit the entity right now. */
  remoteEditorCount(entity: EntityRef): number;
  subscribe(listener: () => void): () => void;
  /** Starts or renews this user's own edit intent on the entity. */
  overrideEditIntent(entity: EntityRef): void;
  endEditIntent(entity: EntityRef): void;
}

const NOBODY: CollaborationPresence = {
  remoteEditorCount: () => 0,
  subscribe: () => () => {},
  overrideEditIntent: () => {},
  endEditIntent: () => {},
};

export const CollaborationPresenceContext = createContext<CollaborationPresence>(NOBODY);

export function useRemoteEditorCount(entity: EntityRef | null): number {
  const presence = useContext(CollaborationPresenceContext);
  return useSyncExternalStore(presence.subscribe, () => (entity ? presence.remoteEditorCount(entity) : 0));
}

/** Properties panels disable their form while another session edits the object, until overridden. */
export function useCollaboratorLock(entity: EntityRef | null) {
  const presence = useContext(CollaborationPresenceContext);
  const editors = useRemoteEditorCount(entity);
  const [overridden, setOverridden] = useState(false);
  const key = entity ? `${entity.type}:${entity.id}` : null;
  const current = useRef(entity);
  current.current = entity;

  // Another object (or closing the panel) ends the override and this user's intent on the old one.
  useEffect(() => {
    setOverridden(false);
    const previous = current.current;
    return () => {
      if (previous) presence.endEditIntent(previous);
    };
  }, [key, presence]);

  const onOverride = useCallback(() => {
    if (!current.current) return;
    setOverridden(true);
    presence.overrideEditIntent(current.current);
  }, [presence]);

  return { locked: editors > 0 && !overridden, overridden, onOverride, entity, editors };
}
