// The page state of tracing on the shown plan: the outline being drawn, the outline being
// reshaped, the armed junction placement and whether the guided setup is open; and the actions
// that turn them into layout zones, floors and junction points.
import { useCallback, useEffect, useMemo, useState } from 'react';
import {
  addDeviceLayoutFloor,
  addDeviceLayoutJunction,
  addDeviceLayoutZone,
  getDeviceLayoutFloors,
  getDeviceLayoutJunctions,
  getDeviceLayoutZones,
  layoutFloorAtPoint,
  nextJunctionColor,
  nextLayoutFloorColor,
  nextLayoutZoneColor,
  setDeviceLayoutFloorPoints,
  setDeviceLayoutZonePoints,
  setJunctionPoint,
  useDeviceLayoutFloors,
  useDeviceLayoutJunctions,
  useDeviceLayoutZones,
  type LayoutFloor,
  type LayoutJunction,
  type LayoutZone,
} from '../../../project/catalogue/stores';
import { useProject } from '../../../project/store';
import type { XY } from '../cad/geometry';
import type { PlanTool, PlanToolContext } from '../tools/planTool';
import { floorClaims } from './floorClaims';
import { appendDraftPoint, canCloseOutline, insertVertex, removeVertex } from './outlineEdits';
import { getTracingSelection, setTracingSelection, useTracingSelection, type TracingSelection } from './tracingSelection';

export type OutlineKind = 'zone' | 'floor';

export interface OutlineDraft {
  kind: OutlineKind;
  points: XY[];
  name: string;
  /** The project zone's name for a zone, the catalogue floor's id for a floor; empty for none. */
  link: string;
}

export type PendingJunction = { kind: 'new'; name: string } | { kind: 'existing'; id: string };

export const TOOL_OF: Record<OutlineKind, PlanTool> = { zone: 'zone-trace', floor: 'floor-trace' };

export interface TracingState {
  context: PlanToolContext;
  zones: LayoutZone[];
  floors: LayoutFloor[];
  allFloors: readonly LayoutFloor[];
  junctions: readonly LayoutJunction[];
  selection: TracingSelection;
  draft: OutlineDraft | null;
  startDraft(kind: OutlineKind, init?: Partial<Pick<OutlineDraft, 'name' | 'link'>>): void;
  editDraft(patch: Partial<Pick<OutlineDraft, 'name' | 'link'>>): void;
  addDraftPoint(point: XY): void;
  cancelDraft(): void;
  canSave: boolean;
  /** Saves the draft (a zone on the given floor, else on its first point's floor) and selects it. */
  saveDraft(floorId?: string | null): string | null;
  editing: { kind: OutlineKind; id: string } | null;
  setEditing(editing: { kind: OutlineKind; id: string } | null): void;
  reshape: {
    move(kind: OutlineKind, id: string, points: XY[]): void;
    removeVertex(kind: OutlineKind, id: string, index: number): void;
    insert(kind: OutlineKind, id: string, point: XY): void;
  };
  pending: PendingJunction | null;
  arm(pending: PendingJunction | null): void;
  /** A click while a junction placement is armed: only inside a floor (of the given one, when named). */
  placeJunction(point: XY, onlyFloorId?: string | null): void;
  wizardOpen: boolean;
  setWizardOpen(open: boolean): void;
}

export function useTracingState(context: PlanToolContext): TracingState {
  const { drawing, setTool } = context;
  const project = useProject();
  const allZones = useDeviceLayoutZones();
  const allFloors = useDeviceLayoutFloors();
  const junctions = useDeviceLayoutJunctions();
  const selection = useTracingSelection();
  const zones = useMemo(() => allZones.filter((z) => z.drawingId === drawing.id), [allZones, drawing.id]);
  const floors = useMemo(() => allFloors.filter((f) => f.drawingId === drawing.id), [allFloors, drawing.id]);
  const [draft, setDraft] = useState<OutlineDraft | null>(null);
  const [editing, setEditing] = useState<{ kind: OutlineKind; id: string } | null>(null);
  const [pending, setPending] = useState<PendingJunction | null>(null);
  const [wizardOpen, setWizardOpenState] = useState(false);

  // Another plan starts with nothing drawn, armed or selected.
  useEffect(() => {
    setDraft(null);
    setEditing(null);
    setPending(null);
    setWizardOpenState(false);
    // A jump to a traced floor or zone selects it before its plan is shown; that selection stays.
    const kept = getTracingSelection();
    setTracingSelection({
      zoneId: getDeviceLayoutZones().some((z) => z.id === kept.zoneId && z.drawingId === drawing.id) ? kept.zoneId : null,
      floorId: getDeviceLayoutFloors().some((f) => f.id === kept.floorId && f.drawingId === drawing.id) ? kept.floorId : null,
      // Junctions belong to the project, not to one plan.
      junctionId: getDeviceLayoutJunctions().some((j) => j.id === kept.junctionId) ? kept.junctionId : null,
    });
  }, [drawing.id]);

  // A shape being reshaped or selected that no longer exists is let go.
  useEffect(() => {
    if (editing && !(editing.kind === 'zone' ? zones : floors).some((r) => r.id === editing.id)) setEditing(null);
  }, [editing, zones, floors]);

  const startDraft = useCallback(
    (kind: OutlineKind, init: Partial<Pick<OutlineDraft, 'name' | 'link'>> = {}) => {
      setDraft({ kind, points: [], name: init.name ?? '', link: init.link ?? '' });
      setEditing(null);
      setPending(null);
      setTool(TOOL_OF[kind]);
    },
    [setTool],
  );

  const canSave = !!draft && canCloseOutline(draft.points) && draft.name.trim() !== '';

  const saveDraft = (floorId?: string | null): string | null => {
    if (!draft || !canSave) return null;
    const name = draft.name.trim();
    if (draft.kind === 'zone') {
      const first = draft.points[0];
      const id = addDeviceLayoutZone({
        drawingId: drawing.id,
        name,
        points: draft.points,
        color: nextLayoutZoneColor(drawing.id),
        zone: draft.link,
        floorId: floorId ?? layoutFloorAtPoint(first, drawing.id)?.id ?? null,
      });
      setTracingSelection({ zoneId: id });
      setDraft(null);
      return id;
    }
    const id = addDeviceLayoutFloor({ drawingId: drawing.id, name, points: draft.points, color: nextLayoutFloorColor(drawing.id), floorRefId: draft.link || null });
    // Devices already standing inside the new outline belong to it from now on.
    for (const claim of floorClaims(project.devices, drawing.id, getDeviceLayoutFloors())) project.setDeviceStyle(claim.id, { layoutFloorId: claim.floorId });
    setTracingSelection({ floorId: id });
    setDraft(null);
    return id;
  };

  const write = (kind: OutlineKind, id: string, points: XY[]) => (kind === 'zone' ? setDeviceLayoutZonePoints(id, points) : setDeviceLayoutFloorPoints(id, points));
  const pointsOf = (kind: OutlineKind, id: string) => (kind === 'zone' ? zones : floors).find((r) => r.id === id)?.points ?? null;
  const reshape = {
    move: (kind: OutlineKind, id: string, points: XY[]) => write(kind, id, points),
    removeVertex: (kind: OutlineKind, id: string, index: number) => {
      const points = pointsOf(kind, id);
      if (points && points.length > 3) write(kind, id, removeVertex(points, index));
    },
    insert: (kind: OutlineKind, id: string, point: XY) => {
      const points = pointsOf(kind, id);
      if (points) write(kind, id, insertVertex(points, point));
    },
  };

  const placeJunction = (point: XY, onlyFloorId?: string | null) => {
    if (!pending) return;
    const floor = layoutFloorAtPoint(point, drawing.id);
    if (!floor || (onlyFloorId && floor.id !== onlyFloorId)) return;
    if (pending.kind === 'new') {
      const id = addDeviceLayoutJunction({ name: pending.name, color: nextJunctionColor(), floorId: floor.id, x: point.x, y: point.y });
      setTracingSelection({ junctionId: id });
    } else {
      setJunctionPoint(pending.id, floor.id, point.x, point.y);
    }
    setPending(null);
  };

  const setWizardOpen = (open: boolean) => {
    // The guided setup reshapes nothing on opening, and leaves with the hand tool.
    setEditing(null);
    setWizardOpenState(open);
    if (!open) {
      setDraft(null);
      setPending(null);
      setTool('pan');
    }
  };

  return {
    context,
    zones,
    floors,
    allFloors,
    junctions,
    selection,
    draft,
    startDraft,
    editDraft: (patch) => setDraft((d) => (d ? { ...d, ...patch } : d)),
    addDraftPoint: (point) => setDraft((d) => (d ? { ...d, points: appendDraftPoint(d.points, point) } : d)),
    cancelDraft: () => setDraft(null),
    canSave,
    saveDraft,
    editing,
    setEditing,
    reshape,
    pending,
    arm: (next) => {
      setPending(next);
      if (next) {
        setDraft(null);
        setTool('junction');
      }
    },
    placeJunction,
    wizardOpen,
    setWizardOpen,
  };
}
