// Dragging between port elements: a press on a port starts a pending connection, moving shows a
// dashed line and marks the port under the pointer as a valid or invalid target, releasing on a
// valid port connects (moving the origin's cable, bringing back a disconnected one, or making a
// new one), releasing outside any port opens the picker, and a press released in place is a click.
import { useCallback, useRef, useState, useSyncExternalStore, type PointerEvent as ReactPointerEvent } from 'react';
import { occupiedPortKeys, portKey } from '../../project/portUse';
import type { Connection, DetachedCable, Device } from '../../project/records';
import { cableFailureText, isValidTarget, planPortDrop, samePort, type DragPort } from './cableDrop';

export interface PendingConnection extends DragPort {
  occupied: boolean;
  startX: number;
  startY: number;
}

export interface Highlight {
  deviceId: string;
  portId: string;
  valid: boolean;
}

type Result = { ok: boolean; [key: string]: unknown };

export interface CableDragActions {
  addConnection(fromDeviceId: string, fromPortId: string, toDeviceId: string, toPortId: string, fromType: string, toType: string): Result;
  repatchConnection(id: string, end: 'from' | 'to', deviceId: string, portId: string, signalType: string): Result;
  reattachConnection(cable: Connection): void;
}

const CLICK_SLOP_PX = 4;

type Point = { x: number; y: number };

/**
 * A value of a drag kept outside React state, read by the few components that show it: the pointer
 * changes on every move and only the dashed line follows it; the port under the pointer changes
 * often and only the panel of ports shows it, so a move never redraws the whole view.
 */
export interface ValueStore<T> {
  get(): T;
  set(value: T): void;
  subscribe(listener: () => void): () => void;
}

export type PointerStore = ValueStore<Point | null>;
export type HighlightStore = ValueStore<Highlight | null>;

function createValueStore<T>(initial: T): ValueStore<T> {
  let value = initial;
  const listeners = new Set<() => void>();
  return {
    get: () => value,
    set(next) {
      if (Object.is(next, value)) return;
      value = next;
      listeners.forEach((listener) => listener());
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

export const usePointer = (store: PointerStore): Point | null => useSyncExternalStore(store.subscribe, store.get, store.get);
export const useHighlight = (store: HighlightStore): Highlight | null => useSyncExternalStore(store.subscribe, store.get, store.get);

/** The port element at a point of the screen, as the drag reads it. */
export function portAt(x: number, y: number): DragPort & { occupied: boolean } | null {
  const hit = typeof document.elementFromPoint === 'function' ? document.elementFromPoint(x, y) : null;
  return portOfElement(hit);
}

export function portOfElement(element: Element | null): (DragPort & { occupied: boolean }) | null {
  const el = element?.closest<HTMLElement>('[data-role="port"]');
  if (!el || !el.dataset.deviceId || !el.dataset.portId) return null;
  return { deviceId: el.dataset.deviceId, portId: el.dataset.portId, type: el.dataset.portType ?? 'any', occupied: el.dataset.occupied === 'true' };
}

export function useCableDrag(
  devices: ReadonlyArray<Device>,
  connections: ReadonlyArray<Connection>,
  actions: CableDragActions,
  detachedCables: ReadonlyArray<DetachedCable>,
  onPortClick: (port: DragPort) => void,
  onRefused: (message: string) => void,
  enabled: boolean,
) {
  const [pending, setPending] = useState<PendingConnection | null>(null);
  const [pointer] = useState(() => createValueStore<Point | null>(null));
  const [highlight] = useState(() => createValueStore<Highlight | null>(null));
  const [pickerOrigin, setPickerOrigin] = useState<DragPort | null>(null);
  const live = useRef({ devices, connections, detachedCables, actions, onRefused });
  live.current = { devices, connections, detachedCables, actions, onRefused };
  // The cabled ports, gathered once per state of the cables rather than on every pointer move.
  const occupied = useRef<{ connections: ReadonlyArray<Connection>; keys: ReadonlySet<string> } | null>(null);
  const isOccupied = (deviceId: string, portId: string): boolean => {
    const current = live.current.connections;
    if (occupied.current?.connections !== current) occupied.current = { connections: current, keys: occupiedPortKeys(current) };
    return occupied.current.keys.has(portKey(deviceId, portId));
  };

  const complete = useCallback((origin: DragPort, target: DragPort) => {
    const { devices: d, connections: c, detachedCables: kept, actions: act, onRefused: refuse } = live.current;
    const plan = planPortDrop(origin, target, c, d, kept);
    if (plan.kind === 'repatch') {
      const verdict = act.repatchConnection(plan.cableId, plan.end, target.deviceId, target.portId, plan.signalType);
      if (!verdict.ok) refuse(cableFailureText(verdict));
    } else if (plan.kind === 'reattach') {
      act.reattachConnection(plan.connection);
    } else if (plan.kind === 'refused') {
      refuse(plan.message);
    } else if (plan.kind === 'create') {
      const result = act.addConnection(origin.deviceId, origin.portId, target.deviceId, target.portId, origin.type, target.type);
      if (!result.ok) refuse(cableFailureText(result));
    }
  }, []);

  const clear = () => {
    setPending(null);
    pointer.set(null);
    highlight.set(null);
  };

  const onPointerDown = (event: ReactPointerEvent<HTMLElement>) => {
    if (event.button !== 0) return;
    const port = portOfElement(event.target as Element);
    if (!port) return;
    if (!enabled) {
      onPortClick(port);
      return;
    }
    event.preventDefault();
    event.currentTarget.setPointerCapture?.(event.pointerId);
    setPending({ ...port, startX: event.clientX, startY: event.clientY });
    pointer.set({ x: event.clientX, y: event.clientY });
  };

  const onPointerMove = (event: ReactPointerEvent<HTMLElement>) => {
    if (!pending) return;
    pointer.set({ x: event.clientX, y: event.clientY });
    const over = portAt(event.clientX, event.clientY);
    if (!over || samePort(over, pending)) {
      highlight.set(null);
      return;
    }
    const valid = isValidTarget(pending, over, isOccupied);
    const shown = highlight.get();
    if (!shown || !samePort(shown, over) || shown.valid !== valid) highlight.set({ deviceId: over.deviceId, portId: over.portId, valid });
  };

  const onPointerUp = (event: ReactPointerEvent<HTMLElement>) => {
    if (!pending) return;
    const origin = pending;
    clear();
    event.currentTarget.releasePointerCapture?.(event.pointerId);
    const over = portAt(event.clientX, event.clientY);
    const moved = Math.hypot(event.clientX - origin.startX, event.clientY - origin.startY);
    if (over && samePort(over, origin) && moved <= CLICK_SLOP_PX) {
      onPortClick(origin);
      return;
    }
    if (over) {
      if (!samePort(over, origin)) complete(origin, over);
      return;
    }
    setPickerOrigin({ deviceId: origin.deviceId, portId: origin.portId, type: origin.type });
  };

  const onPointerCancel = () => clear();

  const handlePick = (target: DragPort | null) => {
    const origin = pickerOrigin;
    setPickerOrigin(null);
    if (origin && target) complete(origin, target);
  };

  return { handlers: { onPointerDown, onPointerMove, onPointerUp, onPointerCancel }, pending, pointer, highlight, pickerOrigin, handlePick };
}
