// The go-to context every view of the open workspace shares: jumping from an object in one view
// to the same object in another. It reaches the open project only through `GoToProjectAccess`,
// which the workspace builds over the project store.
import { createContext, useCallback, useContext, useEffect, useMemo, useReducer, useRef, useState, type ReactNode } from 'react';
import { fieldRouteReducer, INITIAL_FIELD_STACK, type FieldRoute, type FieldRouteAction } from './fieldRoutes';
import { buildGoToIndex, sameGoToLists, type GoToIndex, type GoToLists, type GoToTarget } from './goToIndex';

export interface GoToProjectAccess {
  /** The devices at every end of a connection, branch ends included; null when it is gone. */
  connectionDeviceIds(connectionId: string): readonly string[] | null;
  deviceExists(deviceId: string): boolean;
  /** Zone keys of those devices that the schematic's current zone filter hides. */
  hiddenZoneKeys(deviceIds: readonly string[]): string[];
  /** The filter becomes the union of itself and the keys. */
  widenZoneFilter(zoneKeys: readonly string[]): void;
  setZoneFilter(zoneKeys: readonly string[]): void;
  select(kind: 'device' | 'connection', id: string): void;
  lists(): GoToLists;
}

export interface RevealIntent {
  view: string;
  target: GoToTarget;
  /** A counter, so a repeated jump to the same target is still new. */
  seq: number;
}

export interface GoToContextValue {
  stack: readonly FieldRoute[];
  navigate: (action: FieldRouteAction) => void;
  goTo: (route: FieldRoute) => void;
  openView: (view: string) => void;
  showInSchematic: (target: GoToTarget) => void;
  showInCableSchedule: (connectionId: string) => void;
  reveal: (target: GoToTarget, view: string) => void;
  revealIntent: RevealIntent | null;
  clearRevealIntent: () => void;
  fieldZone: string | null;
  setFieldZone: (zoneKey: string | null) => void;
  index: GoToIndex;
}

const GoToContext = createContext<GoToContextValue | null>(null);
const SchematicFocusContext = createContext<{ signal: number | null; clear: () => void }>({ signal: null, clear: () => {} });

let revealCounter = 0;

export function GoToProvider({ setView, access, children }: { setView: (view: string) => void; access: GoToProjectAccess; children: ReactNode }) {
  const [stack, navigate] = useReducer(fieldRouteReducer, INITIAL_FIELD_STACK);
  const [revealIntent, setRevealIntent] = useState<RevealIntent | null>(null);
  const [fieldZone, setFieldZone] = useState<string | null>(null);
  const [focusSignal, setFocusSignal] = useState<number | null>(null);

  const goTo = useCallback((route: FieldRoute) => {
    navigate({ type: 'open', route });
    setView('field');
  }, [setView]);

  const showInSchematic = useCallback(
    (target: GoToTarget) => {
      let deviceIds: readonly string[];
      if (target.type === 'device') deviceIds = [target.id];
      else if (target.type === 'connection') {
        const ends = access.connectionDeviceIds(target.id);
        if (!ends) return;
        deviceIds = ends;
      } else return;
      const hidden = access.hiddenZoneKeys(deviceIds.filter((id) => access.deviceExists(id)));
      if (hidden.length > 0) access.widenZoneFilter(hidden);
      access.select(target.type, target.id);
      setFocusSignal(Date.now());
      setView('schematic');
    },
    [access, setView],
  );

  const showInCableSchedule = useCallback(
    (connectionId: string) => {
      access.select('connection', connectionId);
      setView('cableList');
    },
    [access, setView],
  );

  const reveal = useCallback(
    (target: GoToTarget, view: string) => {
      switch (view) {
        case 'schematic':
          if (target.type === 'zone') {
            access.setZoneFilter([target.id]);
            setView('schematic');
          } else showInSchematic(target);
          return;
        case 'cableList':
          showInCableSchedule(target.id);
          return;
        case 'field':
          if (target.type === 'revision' || target.type === 'lifecycle') navigate({ type: 'open', route: { screen: 'history' } });
          else if (target.type !== 'zone' || target.id) navigate({ type: 'open', route: { screen: target.type, id: target.id } as FieldRoute });
          setView('field');
          return;
        case 'history':
          setView('history');
          return;
        default:
          setRevealIntent({ view, target, seq: ++revealCounter });
          setView(view);
      }
    },
    [access, setView, showInSchematic, showInCableSchedule],
  );

  // Every reading of the lists is a new object; the index is rebuilt only when a list in it changes,
  // not on each step through the field screens.
  const listsRead = useRef<GoToLists | null>(null);
  const current = access.lists();
  if (listsRead.current === null || !sameGoToLists(listsRead.current, current)) listsRead.current = current;
  const lists = listsRead.current;
  const index = useMemo(() => buildGoToIndex(lists), [lists]);
  const clearRevealIntent = useCallback(() => setRevealIntent(null), []);
  const value = useMemo<GoToContextValue>(
    () => ({ stack, navigate, goTo, openView: setView, showInSchematic, showInCableSchedule, reveal, revealIntent, clearRevealIntent, fieldZone, setFieldZone, index }),
    [stack, goTo, setView, showInSchematic, showInCableSchedule, reveal, revealIntent, clearRevealIntent, fieldZone, index],
  );
  const focus = useMemo(() => ({ signal: focusSignal, clear: () => setFocusSignal(null) }), [focusSignal]);
  return (
    <GoToContext.Provider value={value}>
      <SchematicFocusContext.Provider value={focus}>{children}</SchematicFocusContext.Provider>
    </GoToContext.Provider>
  );
}

/** The go-to context, or null outside an open workspace. */
export function useGoTo(): GoToContextValue | null {
  return useContext(GoToContext);
}

/** The signal the schematic canvas centres its selection on. */
export function useSchematicFocus() {
  return useContext(SchematicFocusContext);
}

/** Hands the targets revealed in a view to it once it has mounted and laid out. */
export function useRevealIntent(view: string, callback: (target: GoToTarget) => void): void {
  const context = useGoTo();
  const latest = useRef(callback);
  latest.current = callback;
  const intent = context?.revealIntent;
  const clear = context?.clearRevealIntent;
  useEffect(() => {
    if (!intent || intent.view !== view || !clear) return;
    const frame = requestAnimationFrame(() => {
      latest.current(intent.target);
      clear();
    });
    return () => cancelAnimationFrame(frame);
  }, [intent, view, clear]);
}
