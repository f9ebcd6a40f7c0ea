// The plan tools for layout zones, floors and junctions traced on the plan, and the guided setup.
import { LayoutDashboard } from 'lucide-react';
import { useMemo, type ReactNode } from 'react';
import type { Viewport } from '../../Canvas/viewport';
import { translate } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { useDeviceLayoutDimensions, useDeviceLayoutRoutes, useRacks, type LayoutFloor, type LayoutZone } from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';
import { useViewTypography } from '../../Typography/TypographyPanel';
import { cadItemsForDrawing, cadItemKey, type CadItem } from '../cad/cadItems';
import type { XY } from '../cad/geometry';
import type { PlanToolContext, PlanToolGroup } from '../tools/planTool';
import { floorOfZone } from './floorClaims';
import { JunctionPanel } from './JunctionPanel';
import { LayoutWizard } from './LayoutWizard';
import { FloorList, SelectedFloorSection, SelectedZoneSection, TraceSection, ZoneList, zonesShown } from './OutlinePanels';
import { placeFloorLabels } from './placeFloorLabels';
import { snapVertex } from './snapVertex';
import { TracingLayer, type Pickable, type ShapeEditing } from './TracingLayer';
import { setTracingSelection } from './tracingSelection';
import { TOOL_OF, useTracingState, type OutlineKind, type TracingState } from './useTracingState';
import './tracing.css';

const typeOf = (device: Device) => getEffectiveDeviceTypeCached(device);

/** The CAD items of the plan, the targets a dragged vertex snaps to. */
export function usePlanItems(state: TracingState): CadItem[] {
  const project = useProject();
  const racks = useRacks();
  const routes = useDeviceLayoutRoutes();
  const dimensions = useDeviceLayoutDimensions();
  const { drawing } = state.context;
  return useMemo(
    () => cadItemsForDrawing(drawing, { devices: project.devices, racks, zones: state.zones, floors: state.allFloors, routes, junctions: state.junctions, dimensions }, typeOf),
    [drawing, project.devices, racks, state.zones, state.allFloors, routes, state.junctions, dimensions],
  );
}

/** The reshaping handles of the outline being edited, when its tool is active. */
export function shapeEditing(state: TracingState, items: readonly CadItem[], view: Viewport): ShapeEditing | null {
  const { editing } = state;
  if (!editing || state.context.tool !== TOOL_OF[editing.kind]) return null;
  const record: LayoutZone | LayoutFloor | undefined = (editing.kind === 'zone' ? state.zones : state.floors).find((r) => r.id === editing.id);
  if (!record) return null;
  const own = cadItemKey(editing.kind, editing.id);
  const targets = items.filter((i) => i.key !== own);
  return {
    points: record.points,
    color: record.color,
    onMove: (points) => state.reshape.move(editing.kind, editing.id, points),
    onRemoveVertex: (index) => state.reshape.removeVertex(editing.kind, editing.id, index),
    onInsert: (point) => state.reshape.insert(editing.kind, editing.id, point),
    snap: (point) => snapVertex(point, targets, view.scale, state.context.mmPerUnit),
  };
}

export function useFloorLabels(state: TracingState, floors: readonly LayoutFloor[], view: Viewport) {
  const typography = useViewTypography('deviceLayout');
  const { drawing } = state.context;
  const size = typography.floorName.size / view.scale;
  const area = drawing.crop ?? { minX: 0, minY: 0, maxX: drawing.width, maxY: drawing.height };
  const labels = placeFloorLabels(floors, (floorId) => state.zones.filter((z) => floorOfZone(z, state.floors) === floorId), area, typography.floorName.size / 9 / view.scale);
  const colorOf = (floorId: string) => typography.floorName.color ?? floors.find((f) => f.id === floorId)?.color ?? '#facc15';
  return { labels, size, colorOf };
}

function PlanTracingLayer({ state, view }: { state: TracingState; view: Viewport }) {
  const items = usePlanItems(state);
  const floorLabels = useFloorLabels(state, state.floors, view);
  const { tool } = state.context;
  const { draft, pending } = state;
  const editing = shapeEditing(state, items, view);
  const drafting = draft && tool === TOOL_OF[draft.kind] ? draft : null;
  let onClick: ((p: XY) => void) | null = null;
  if (drafting) onClick = state.addDraftPoint;
  else if (pending && tool === 'junction') onClick = (p) => state.placeJunction(p);
  // With a tracing tool and nothing drawn, a click on a traced shape selects it.
  const pickables: Pickable[] =
    onClick || editing
      ? []
      : tool === 'zone-trace'
        ? state.zones.filter((z) => z.points.length >= 3).map((z) => ({ key: z.id, points: z.points, onPick: () => setTracingSelection({ zoneId: z.id }) }))
        : tool === 'floor-trace'
          ? state.floors.filter((f) => f.points.length >= 3).map((f) => ({ key: f.id, points: f.points, onPick: () => setTracingSelection({ floorId: f.id }) }))
          : [];
  return (
    <TracingLayer
      px={1 / view.scale}
      draft={draft}
      onClick={onClick}
      editing={editing}
      pickables={pickables}
      floorLabels={floorLabels.labels}
      floorLabelColor={floorLabels.colorOf}
      floorLabelSize={floorLabels.size}
    />
  );
}

function hintOf(tool: string, draftKind: OutlineKind | null): string | undefined {
  if (tool === 'zone-trace') return draftKind === 'zone' ? translate('· Clicca per aggiungere punti al contorno della zona') : translate('· Seleziona una zona tracciata per rinominarla, oppure traccia una nuova zona');
  if (tool === 'floor-trace') return draftKind === 'floor' ? translate('· Clicca per aggiungere punti al contorno del piano') : translate('· Seleziona un piano tracciato per rinominarlo, oppure traccia un nuovo piano');
  return undefined;
}

export function useTracingTools(context: PlanToolContext): PlanToolGroup {
  const state = useTracingState(context);
  const { tool } = context;
  const hasDrawing = context.drawing.id !== '';
  const selectedZone = state.zones.find((z) => z.id === state.selection.zoneId) ?? null;
  const selectedFloor = state.floors.find((f) => f.id === state.selection.floorId) ?? null;

  const selection: ReactNode = (
    <>
      {state.zones.length > 0 && <ZoneList state={state} title={translate('Zone tracciate')} zones={zonesShown(state)} />}
      {selectedZone && <SelectedZoneSection state={state} zone={selectedZone} />}
      {state.floors.length > 0 && <FloorList state={state} title={translate('Piani tracciati')} />}
      {selectedFloor && <SelectedFloorSection state={state} floor={selectedFloor} />}
      {tool === 'junction' && <JunctionPanel state={state} />}
    </>
  );
  const activeTool: ReactNode = tool === 'zone-trace' ? <TraceSection state={state} kind="zone" /> : tool === 'floor-trace' ? <TraceSection state={state} kind="floor" /> : null;

  const wizardButton = (
    <button
      type="button"
      className="button"
      data-role="layout-wizard-open"
      disabled={!hasDrawing}
      title={hasDrawing ? undefined : translate('Seleziona prima un disegno')}
      onClick={() => state.setWizardOpen(true)}
    >
      {translate('🧭 Percorso guidato')}
    </button>
  );

  return {
    rail: [
      { id: 'zone-trace', group: 'tracing', order: 0, symbol: '⬠', title: translate('Traccia zone — disegna il contorno di una zona sulla planimetria') },
      { id: 'floor-trace', group: 'tracing', order: 1, symbol: <LayoutDashboard size={16} aria-hidden="true" />, title: translate('Traccia piani — disegna il contorno di un piano quando il foglio ne contiene più di uno') },
      { id: 'junction', group: 'tracing', order: 2, symbol: '⏚', title: translate('Punti di giunzione — segna dove un cavo passa da un piano all’altro (cavedio verticale)') },
    ],
    sections: hasDrawing ? { selection, activeTool } : undefined,
    overlay: (view) => <PlanTracingLayer state={state} view={view} />,
    hint: hintOf(tool, state.draft?.kind ?? null),
    leftColumnHead: wizardButton,
    dialogs: hasDrawing && state.wizardOpen ? <LayoutWizard state={state} /> : null,
  };
}
