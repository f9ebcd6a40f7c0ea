// The pointer gestures of the schematic canvas over one small state machine: at most one drag kind
// runs at a time, the armed connection source lives beside it. Every change to the project goes
// through the store's operations; this hook keeps only the gesture in progress.
import { useCallback, useContext, useMemo, useRef, useState, type Dispatch, type PointerEvent as ReactPointerEvent, type RefObject, type SetStateAction } from 'react';
import type { EffectiveDeviceType } from '../../../library/deviceTypes';
import { nearestSideOffset, portEffectiveSide, portWorldPoint, resizeFromHandle, rotateSide } from '../../../library/portGeometry';
import { arePortTypesCompatible, type PortTypeMap } from '../../../library/portTypes';
import type { Device } from '../../../project/records';
import type { ProjectListingApi } from '../../../project/store';
import type { ProjectState } from '../../../project/records';
import { resolveZoneRef, type ZoneRecord } from '../../../project/zones';
import { deviceRect } from '../../../routing/geometry';
import type { Point } from '../../../routing/types';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { CollaborationPresenceContext } from '../../GoTo/collaboratorLock';
import type { ArmedSource } from '../layers';
import { createDragOffsetStore } from '../drag/dragOffset';
import { clientToWorld, zoomAt, type Viewport } from '../viewport';
import { connect } from './connect';
import { TOUCH_DRAG_THRESHOLD_PX } from './constants';
import { groupMoves, guestZoneKey, passedDragThreshold, type GroupEntry } from './dragMath';
import { hitOf, pickNearestPort, portHitOf, type PortHit } from './hitTest';
import { marqueeRect, marqueeSelection, type Marquee, type WorldRect } from './marquee';
import { backgroundPointerPolicy, devicePointerPolicy, type PointerKind } from './pointerPolicies';
import { manualRouteZone, routeEdit } from './routeEdit';

type ActiveGesture =
  | { kind: 'none' }
  | { kind: 'device-drag'; deviceId: string; offsetX: number; offsetY: number; zone: string | null; startX: number; startY: number; finger: boolean; moved: boolean; startClientX: number; startClientY: number }
  | { kind: 'group-drag'; anchorId: string; startClientX: number; startClientY: number; moved: boolean; finger: boolean; dx: number; dy: number; entries: GroupEntry[] }
  | { kind: 'marquee'; marquee: Marquee }
  | { kind: 'pan'; startClientX: number; startClientY: number; viewportX: number; viewportY: number; clearOnTap: boolean }
  | { kind: 'vertex-drag'; cableId: string; index: number; points: Point[] }
  | { kind: 'port-drag'; deviceId: string; portId: string; moved: boolean }
  | { kind: 'resize'; deviceId: string; axis: 'width' | 'height' | 'both'; moved: boolean }
  | { kind: 'pinch'; startDistance: number; startMidX: number; startMidY: number; startViewport: Viewport }
  | { kind: 'area-draw'; startX: number; startY: number; rect: WorldRect };

export interface ConnectionTarget {
  deviceId: string;
  portId: string;
  state: 'valid' | 'invalid';
}

/** The project as the canvas reads it; handlers that need the present read `readState`. */
export type CanvasProject = ProjectListingApi & { readState(): ProjectState };

/** What the canvas draws of the gesture in progress (a group drag's displacement is `dragOffset`). */
export interface GestureView {
  liveMovedIds: readonly string[] | null;
  activeDeviceId: string | null;
  armedSource: ArmedSource | null;
  cursor: Point | null;
  target: ConnectionTarget | null;
  vertexDrag: { cableId: string; points: Point[] } | null;
  marquee: WorldRect | null;
  areaRect: WorldRect | null;
}

export const IDLE_GESTURE_VIEW: GestureView = Object.freeze({
  liveMovedIds: null,
  activeDeviceId: null,
  armedSource: null,
  cursor: null,
  target: null,
  vertexDrag: null,
  marquee: null,
  areaRect: null,
});

export interface CanvasGestureInputs {
  project: CanvasProject;
  root: RefObject<HTMLDivElement | null>;
  viewport: Viewport;
  setViewport: Dispatch<SetStateAction<Viewport>>;
  visibleDevices: ReadonlyArray<Device>;
  effectiveFilter: ReadonlyArray<string>;
  dimmed: ReadonlySet<string> | null;
  zones: ReadonlyArray<ZoneRecord>;
  resolveType: (device: Device) => EffectiveDeviceType;
  portTypes: PortTypeMap;
  /** The drawn route of a cable, for editing it vertex by vertex. */
  routeOf: (cableId: string) => Point[] | null;
  notice: (message: string) => void;
  /** While a print-area rectangle is drawn, presses draw it; the released rectangle is handed over here (null when cancelled). */
  areaDrawing: boolean;
  onAreaDrawn: (rect: WorldRect | null) => void;
  /** The boundary pick of a segment change, when that mode is on. */
  onBoundaryPick: (event: ReactPointerEvent, world: Point) => void;
}

/**
 * Only presses on the drawing itself start gestures. The rails, banners, empty-state buttons and
 * the popovers portalled out of the canvas (whose events still bubble through it) handle their own,
 * and capturing the pointer for them would send their click to the canvas instead.
 */
export function isCanvasPress(target: Element | null, root: HTMLElement | null): boolean {
  if (!target || !root) return false;
  if (target === root) return true;
  const drawing = root.querySelector('.schematic-canvas__svg');
  return !!drawing && drawing.contains(target) && !target.closest('[data-canvas-overlay]');
}

const pointerKind = (event: { pointerType: string }): PointerKind => (event.pointerType === 'touch' ? 'touch' : event.pointerType === 'pen' ? 'pen' : 'mouse');

/**
 * The inputs are read through a ref, filled in by the canvas once it has derived its view model
 * (which itself shows the gesture in progress); handlers only run after that render.
 */
export function useCanvasGestures(inputsRef: RefObject<CanvasGestureInputs>) {
  const confirm = useConfirm();
  const presence = useContext(CollaborationPresenceContext);
  const live = { confirm, presence, get project() { return inputsRef.current.project; }, get inputs() { return inputsRef.current; } };
  const latest = useRef(live);
  latest.current = live;

  const active = useRef<ActiveGesture>({ kind: 'none' });
  const armed = useRef<ArmedSource | null>(null);
  const touches = useRef(new Map<number, { x: number; y: number }>());
  const spaceHeld = useRef(false);
  const [view, setView] = useState<GestureView>(IDLE_GESTURE_VIEW);
  // A group drag's displacement changes on every move: only the drag's own layers follow it.
  const [dragOffset] = useState(createDragOffsetStore);
  const patchView = useCallback((patch: Partial<GestureView>) => setView((v) => ({ ...v, ...patch })), []);

  const toWorld = useCallback((clientX: number, clientY: number): Point => {
    const { root, viewport } = latest.current.inputs;
    const rect = root.current?.getBoundingClientRect() ?? { left: 0, top: 0 };
    return clientToWorld(viewport, rect, clientX, clientY);
  }, []);

  const deviceById = (id: string) => latest.current.inputs.visibleDevices.find((d) => d.id === id);
  const rawDevice = (id: string) => latest.current.project.readState().devices.find((d) => d.id === id);

  const disarm = useCallback(() => {
    armed.current = null;
    patchView({ armedSource: null, cursor: null, target: null });
  }, [patchView]);

  const armSource = useCallback(
    (port: PortHit): ArmedSource | null => {
      const device = deviceById(port.deviceId);
      if (!device) return null;
      const type = latest.current.inputs.resolveType(device);
      const definition = type.ports.find((p) => p.id === port.portId);
      if (!definition) return null;
      const box = { width: type.width, height: type.height };
      const rotation = device.rotation ?? 0;
      const source: ArmedSource = {
        deviceId: device.id,
        portId: port.portId,
        side: rotateSide(portEffectiveSide(box, definition), rotation),
        portType: definition.type,
        position: portWorldPoint(device, box, definition),
      };
      armed.current = source;
      patchView({ armedSource: source, cursor: source.position, target: null });
      return source;
    },
    [patchView],
  );

  /** In click-to-connect mode the port is the nearest one on screen, not only the one under the pointer. */
  const portAt = useCallback((target: Element | null, clientX: number, clientY: number): PortHit | null => {
    const { root } = latest.current.inputs;
    const under = target?.closest?.('[data-role="port"]') ?? null;
    if (!latest.current.project.clickConnectMode) return under ? portHitOf(under) : null;
    const elements = [...(root.current?.querySelectorAll('[data-role="port"]') ?? [])];
    const screen = elements.map((el) => {
      const r = el.getBoundingClientRect();
      return { port: el, x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    const picked = pickNearestPort(screen, { x: clientX, y: clientY }, under);
    return picked ? portHitOf(picked) : null;
  }, []);

  const tryConnect = useCallback(async (source: ArmedSource, target: PortHit): Promise<boolean> => {
    const { project, confirm, inputs } = latest.current;
    return connect(source, target, {
      connections: project.connections,
      typeLabel: (type) => inputs.portTypes.get(type).label,
      notice: inputs.notice,
      ask: async (question) => (await confirm(question)) === true,
      addConnectionEndpoint: (id, deviceId, portId) => project.addConnectionEndpoint(id, deviceId, portId),
      addConnection: (...args) => project.addConnection(...args) as { ok: boolean; message?: unknown },
    });
  }, []);

  const capture = (event: ReactPointerEvent) => {
    try {
      (event.currentTarget as Element).setPointerCapture(event.pointerId);
    } catch {
      // A pointer that cannot be captured still drives the gesture while it stays over the canvas.
    }
  };

  const startPan = (event: ReactPointerEvent, clearOnTap: boolean) => {
    const { viewport } = latest.current.inputs;
    active.current = { kind: 'pan', startClientX: event.clientX, startClientY: event.clientY, viewportX: viewport.x, viewportY: viewport.y, clearOnTap };
  };

  const onPointerDown = useCallback(
    (event: ReactPointerEvent) => {
      const { inputs, project } = latest.current;
      if (!isCanvasPress(event.target as Element, inputs.root.current)) return;
      const kind = pointerKind(event);
      // 1. Fingers and pens are tracked; a second one pinches unless something is being edited.
      if (kind !== 'mouse') {
        const tracked = touches.current;
        if (tracked.size >= 2) return;
        tracked.set(event.pointerId, { x: event.clientX, y: event.clientY });
        if (tracked.size === 2) {
          const a = active.current;
          const editing = a.kind === 'vertex-drag' || a.kind === 'port-drag' || a.kind === 'resize';
          const dragMoved = (a.kind === 'device-drag' || a.kind === 'group-drag') && a.moved;
          if (!editing && !dragMoved) {
            const [p, q] = [...tracked.values()];
            const rect = inputs.root.current?.getBoundingClientRect() ?? { left: 0, top: 0 };
            active.current = { kind: 'pinch', startDistance: Math.hypot(p.x - q.x, p.y - q.y), startMidX: (p.x + q.x) / 2 - rect.left, startMidY: (p.y + q.y) / 2 - rect.top, startViewport: inputs.viewport };
            dragOffset.set(null);
            patchView({ marquee: null, liveMovedIds: null, activeDeviceId: null });
          }
          return;
        }
      }
      // 2–3. Middle button, or main button with Space held: pan. Other buttons do nothing.
      if (event.button === 1 || (event.button === 0 && spaceHeld.current)) {
        startPan(event, false);
        capture(event);
        return;
      }
      if (event.button !== 0) return;
      const world = toWorld(event.clientX, event.clientY);
      // 4. A print-area rectangle being drawn.
      if (inputs.areaDrawing) {
        active.current = { kind: 'area-draw', startX: world.x, startY: world.y, rect: { x: world.x, y: world.y, width: 0, height: 0 } };
        patchView({ areaRect: active.current.rect });
        capture(event);
        return;
      }
      // 5. Boundary pick for a segment change.
      if (project.boundaryPickMode) {
        inputs.onBoundaryPick(event, world);
        return;
      }
      const hit = hitOf(event.target as Element);
      const modes = project;
      if (hit.kind === 'vertex-handle') {
        const points = inputs.routeOf(hit.cableId);
        if (!points) return;
        active.current = { kind: 'vertex-drag', cableId: hit.cableId, index: hit.index, points: points.map((p) => ({ ...p })) };
        capture(event);
        return;
      }
      if (hit.kind === 'resize-handle') {
        active.current = { kind: 'resize', deviceId: hit.deviceId, axis: hit.axis, moved: false };
        project.beginGesture();
        capture(event);
        return;
      }
      const port = hit.kind === 'port' || project.clickConnectMode ? portAt(event.target as Element, event.clientX, event.clientY) : null;
      const pressedDevice = port?.deviceId ?? (hit.kind === 'device-body' ? hit.deviceId : null);
      // 9. A finger on a device not yet selected selects it and scrolls the view.
      if (pressedDevice && kind === 'touch') {
        const selected = project.selectedDeviceIds.includes(pressedDevice) || (project.selection?.kind === 'device' && project.selection.id === pressedDevice);
        if (devicePointerPolicy(kind, selected, modes) === 'select-and-pan') {
          project.select({ kind: 'device', id: pressedDevice });
          project.setDeviceSelection([pressedDevice]);
          startPan(event, false);
          capture(event);
          return;
        }
      }
      // 10. Cables select themselves on click; a finger on one scrolls the view.
      if (hit.kind === 'cable' && !pressedDevice) {
        if (kind === 'touch') startPan(event, false);
        return;
      }
      // 11. Ports: connect (by dragging or by two clicks) or move the port.
      if (port) {
        if (project.clickConnectMode) {
          const source = armed.current;
          if (source) {
            if (source.deviceId === port.deviceId && source.portId === port.portId) disarm();
            else void tryConnect(source, port).then((made) => made && disarm());
            return;
          }
          if (port.occupied && !project.isPortConnectionSource(port.deviceId, port.portId)) return;
          armSource(port);
          return;
        }
        if (project.portEditMode) {
          active.current = { kind: 'port-drag', deviceId: port.deviceId, portId: port.portId, moved: false };
          project.beginGesture();
          project.select({ kind: 'device', id: port.deviceId });
          capture(event);
          return;
        }
        if (port.occupied && !project.isPortConnectionSource(port.deviceId, port.portId)) return;
        if (armSource(port)) capture(event);
        return;
      }
      // 12. Device body: toggle, group drag or single drag.
      if (hit.kind === 'device-body') {
        if (project.clickConnectMode && armed.current) return;
        const id = hit.deviceId;
        const inGroup = project.selectedDeviceIds.length >= 2 && project.selectedDeviceIds.includes(id);
        if (event.metaKey || event.ctrlKey || event.shiftKey || (project.multiSelectMode && !inGroup)) {
          project.toggleDeviceSelection(id);
          return;
        }
        const finger = kind === 'touch';
        if (inGroup) {
          const entries = project.selectedDeviceIds
            .map((selectedId) => deviceById(selectedId))
            .filter((d): d is Device => !!d)
            .map((d) => ({ id: d.id, x: d.x, y: d.y, zone: guestZoneKey(rawDevice(d.id) ?? d, inputs.effectiveFilter) }));
          active.current = { kind: 'group-drag', anchorId: id, startClientX: event.clientX, startClientY: event.clientY, moved: false, finger, dx: 0, dy: 0, entries };
          capture(event);
          return;
        }
        const device = deviceById(id);
        if (!device) return;
        project.setDeviceSelection([id]);
        project.select({ kind: 'device', id });
        active.current = {
          kind: 'device-drag',
          deviceId: id,
          offsetX: world.x - device.x,
          offsetY: world.y - device.y,
          zone: guestZoneKey(rawDevice(id) ?? device, inputs.effectiveFilter),
          startX: device.x,
          startY: device.y,
          finger,
          moved: false,
          startClientX: event.clientX,
          startClientY: event.clientY,
        };
        project.beginGesture();
        capture(event);
        return;
      }
      // 13. Background: pan or marquee.
      const policy = backgroundPointerPolicy(kind, modes, !!armed.current && project.clickConnectMode);
      if (policy.action === 'pan') {
        startPan(event, policy.clearOnTap);
        capture(event);
      } else if (policy.action === 'marquee') {
        project.select(null);
        project.setDeviceSelection([]);
        active.current = { kind: 'marquee', marquee: { startX: world.x, startY: world.y, endX: world.x, endY: world.y } };
        capture(event);
      }
    },
    [toWorld, patchView, portAt, armSource, disarm, tryConnect],
  );

  const onPointerMove = useCallback(
    (event: ReactPointerEvent) => {
      const { inputs, project } = latest.current;
      if (touches.current.has(event.pointerId)) touches.current.set(event.pointerId, { x: event.clientX, y: event.clientY });
      const a = active.current;
      const world = toWorld(event.clientX, event.clientY);
      switch (a.kind) {
        case 'pinch': {
          if (touches.current.size < 2 || a.startDistance === 0) return;
          const [p, q] = [...touches.current.values()];
          const rect = inputs.root.current?.getBoundingClientRect() ?? { left: 0, top: 0 };
          const zoomed = zoomAt(a.startViewport, a.startMidX, a.startMidY, (a.startViewport.scale * Math.hypot(p.x - q.x, p.y - q.y)) / a.startDistance);
          const midX = (p.x + q.x) / 2 - rect.left;
          const midY = (p.y + q.y) / 2 - rect.top;
          inputs.setViewport({ ...zoomed, x: zoomed.x + midX - a.startMidX, y: zoomed.y + midY - a.startMidY });
          return;
        }
        case 'area-draw':
          a.rect = marqueeRect({ startX: a.startX, startY: a.startY, endX: world.x, endY: world.y });
          patchView({ areaRect: a.rect });
          return;
        case 'resize': {
          const device = deviceById(a.deviceId);
          if (!device) return;
          const type = inputs.resolveType(device);
          const size = resizeFromHandle(world, device, { width: type.width, height: type.height }, a.axis);
          if (!a.moved) {
            a.moved = true;
            patchView({ liveMovedIds: [a.deviceId], activeDeviceId: a.deviceId });
          }
          if (size.width !== type.width || size.height !== type.height) project.setDeviceSize(a.deviceId, size.width, size.height);
          return;
        }
        case 'port-drag': {
          const device = deviceById(a.deviceId);
          if (!device) return;
          const type = inputs.resolveType(device);
          const { side, offset } = nearestSideOffset(world, device, { width: type.width, height: type.height });
          if (!a.moved) {
            a.moved = true;
            patchView({ liveMovedIds: [a.deviceId], activeDeviceId: a.deviceId });
          }
          project.setDevicePorts(a.deviceId, type.ports.map((p) => (p.id === a.portId ? { ...p, side, offset } : p)));
          return;
        }
        case 'vertex-drag': {
          a.points = a.points.map((p, i) => (i === a.index ? world : p));
          patchView({ vertexDrag: { cableId: a.cableId, points: a.points } });
          return;
        }
        case 'pan':
          inputs.setViewport((v) => ({ ...v, x: a.viewportX + event.clientX - a.startClientX, y: a.viewportY + event.clientY - a.startClientY }));
          return;
        case 'group-drag': {
          const dxClient = event.clientX - a.startClientX;
          const dyClient = event.clientY - a.startClientY;
          if (!a.moved) {
            if (!passedDragThreshold(dxClient, dyClient, a.finger)) return;
            a.moved = true;
            patchView({ liveMovedIds: a.entries.map((e) => e.id), activeDeviceId: a.anchorId });
          }
          a.dx = dxClient / inputs.viewport.scale;
          a.dy = dyClient / inputs.viewport.scale;
          dragOffset.set({ deviceIds: new Set(a.entries.map((e) => e.id)), dx: a.dx, dy: a.dy });
          return;
        }
        case 'marquee':
          a.marquee = { ...a.marquee, endX: world.x, endY: world.y };
          patchView({ marquee: marqueeRect(a.marquee) });
          return;
        case 'device-drag': {
          if (!a.moved) {
            if (a.finger && !passedDragThreshold(event.clientX - a.startClientX, event.clientY - a.startClientY, true)) return;
            a.moved = true;
            patchView({ liveMovedIds: [a.deviceId], activeDeviceId: a.deviceId });
          }
          project.moveDevice(a.deviceId, world.x - a.offsetX, world.y - a.offsetY, a.zone ?? undefined);
          return;
        }
        default:
          break;
      }
      // The armed source's preview follows the pointer and shows whether the port under it fits.
      const source = armed.current;
      if (source) {
        const port = portAt(document.elementFromPoint?.(event.clientX, event.clientY) ?? (event.target as Element), event.clientX, event.clientY);
        let target: ConnectionTarget | null = null;
        if (port && !(port.deviceId === source.deviceId && port.portId === source.portId)) {
          const fits = !port.occupied && arePortTypesCompatible(source.portType, port.portType);
          target = { deviceId: port.deviceId, portId: port.portId, state: fits ? 'valid' : 'invalid' };
        }
        patchView({ cursor: world, target });
      }
    },
    [toWorld, patchView, portAt],
  );

  const endGesture = useCallback(
    (event: ReactPointerEvent, cancelled: boolean) => {
      const { inputs, project } = latest.current;
      const wasTracked = touches.current.delete(event.pointerId);
      const a = active.current;
      if (a.kind === 'none' && !armed.current) return;
      if (a.kind === 'pinch') {
        if (wasTracked && touches.current.size < 2) active.current = { kind: 'none' };
        return;
      }
      active.current = { kind: 'none' };
      // A device drag ends its undo step itself, after the closing edit of a zone drop.
      if (a.kind !== 'device-drag') project.endGesture();
      dragOffset.set(null);
      setView((v) => ({ ...v, liveMovedIds: null, activeDeviceId: null, marquee: null, vertexDrag: null, areaRect: null }));
      switch (a.kind) {
        case 'area-draw':
          inputs.onAreaDrawn(cancelled ? null : a.rect);
          return;
        case 'group-drag':
          if (cancelled) return;
          if (a.moved) project.updateDevicePositionsBatch(groupMoves(a.entries, a.dx, a.dy));
          else if (project.multiSelectMode) project.toggleDeviceSelection(a.anchorId);
          else {
            project.setDeviceSelection([a.anchorId]);
            project.select({ kind: 'device', id: a.anchorId });
          }
          return;
        case 'marquee': {
          if (cancelled) return;
          const boxes = inputs.visibleDevices.map((d) => ({ id: d.id, box: deviceRect(d, inputs.resolveType(d)) }));
          const picked = marqueeSelection(a.marquee, boxes, inputs.dimmed);
          if (picked) {
            project.setDeviceSelection(picked);
            if (picked.length === 1) project.select({ kind: 'device', id: picked[0] });
          }
          return;
        }
        case 'device-drag': {
          const drop = cancelled || !a.moved ? null : document.elementFromPoint?.(event.clientX, event.clientY)?.closest('[data-zone-drop-key]');
          const key = drop?.getAttribute('data-zone-drop-key');
          // Dropped on a zone, the device goes back where the drag began, inside the gesture's undo step.
          if (key) project.moveDevice(a.deviceId, a.startX, a.startY, a.zone ?? undefined);
          project.endGesture();
          if (key) {
            const zone = resolveZoneRef(key, inputs.zones);
            project.setDeviceZone(a.deviceId, zone.name, zone.id);
          }
          return;
        }
        case 'vertex-drag':
          if (!cancelled) project.setManualPoints(a.cableId, a.points, manualRouteZone(a.cableId, latest.current.project, inputs.effectiveFilter));
          return;
        case 'pan': {
          const still = Math.hypot(event.clientX - a.startClientX, event.clientY - a.startClientY) < TOUCH_DRAG_THRESHOLD_PX;
          if (a.clearOnTap && still && !cancelled) {
            project.select(null);
            project.setDeviceSelection([]);
          }
          return;
        }
        default:
          break;
      }
      // A source armed by dragging from a port connects where it is released.
      const source = armed.current;
      if (source && !project.clickConnectMode) {
        disarm();
        if (cancelled) return;
        const under = document.elementFromPoint?.(event.clientX, event.clientY) ?? null;
        const port = under ? portAt(under, event.clientX, event.clientY) : null;
        if (port) void tryConnect(source, port);
      }
    },
    [disarm, portAt, tryConnect],
  );

  const onPointerUp = useCallback((event: ReactPointerEvent) => endGesture(event, false), [endGesture]);
  const onPointerCancel = useCallback((event: ReactPointerEvent) => endGesture(event, true), [endGesture]);

  const onDoubleClick = useCallback(
    (event: React.MouseEvent) => {
      const { inputs, project } = latest.current;
      if (!isCanvasPress(event.target as Element, inputs.root.current)) return;
      if (!project.editMode || project.selection?.kind !== 'connection') return;
      const cableId = project.selection.id;
      const cable = project.connections.find((c) => c.id === cableId);
      const points = inputs.routeOf(cableId);
      if (!cable || cable.locked || !points) return;
      const hit = hitOf(event.target as Element);
      const edited = routeEdit(points, hit, cableId, toWorld(event.clientX, event.clientY));
      if (edited) project.setManualPoints(cableId, edited, manualRouteZone(cableId, project, inputs.effectiveFilter));
    },
    [toWorld],
  );

  /** Escape: everything armed or half-drawn goes away. */
  const cancelAll = useCallback(() => {
    disarm();
    const a = active.current;
    if (a.kind === 'marquee' || a.kind === 'area-draw') active.current = { kind: 'none' };
    setView((v) => ({ ...v, marquee: null, areaRect: null }));
  }, [disarm]);

  const setSpaceHeld = useCallback((held: boolean) => {
    spaceHeld.current = held;
  }, []);

  const handlers = useMemo(() => ({ onPointerDown, onPointerMove, onPointerUp, onPointerCancel, onDoubleClick }), [onPointerDown, onPointerMove, onPointerUp, onPointerCancel, onDoubleClick]);
  return { view, dragOffset, handlers, disarm, cancelAll, setSpaceHeld, toWorld };
}
