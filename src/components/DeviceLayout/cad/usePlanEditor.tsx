// Everything the Device Layout page needs to edit the shown plan: the controller over its items,
// the active tool, the imported entity selection and deletions with their own history, the keys,
// and the pieces the page places (canvas overlay and controls, rail, tools sections).

import { Hand, MousePointer2 } from 'lucide-react';
import { Fragment, useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import type { Viewport } from '../../Canvas/viewport';
import { translate } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import {
  setDrawingDeletedEntities,
  useDeviceLayoutDimensions,
  useDeviceLayoutFloors,
  useDeviceLayoutJunctions,
  useDeviceLayoutRoutes,
  useDeviceLayoutZones,
  useRacks,
} from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';
import { buildEntityGrid } from '../drawing/grid';
import type { Bounds, Drawing, VectorEntity } from '../drawing/model';
import { createDeletionHistory, useCadDeletionHistory } from '../entities/deletionHistory';
import { deletedEntitySet, deleteEntities, restoreEntities } from '../entities/entityDeletion';
import { EntitySelectionSection } from '../entities/EntitySelectionSection';
import type { EntityPicker } from '../geometry/useEntityPicker';
import { useGeometryFile } from '../geometry/useGeometryFile';
import { LayerPanel } from '../layers/LayerPanel';
import { layerStatistics } from '../layers/layerStatistics';
import { formatDistance } from '../snap/formatDistance';
import { gridSnapProvider, keyPointSnapProvider, objectSnapProvider, type SnapProvider } from '../snap/providers';
import { snapPoint } from '../snap/snap';
import type { CadTypeSize } from './cadItems';
import { CadPropertiesBox } from './CadPropertiesBox';
import { useCadKeys } from './cadKeys';
import { CadOverlay, dimensionHint, type CadTool } from './CadOverlay';
import { CadToolbar } from './CadToolbar';
import { geometryBounds, type XY } from './geometry';
import { useCadClipboard, useCadEditController } from './useCadEditController';
import { useAlignmentTools } from '../alignment/useAlignmentTools';
import { usePlacementTools } from '../placement/usePlacementTools';
import { useRouteTools } from '../routes/useRouteTools';
import type { PlanRailTool, PlanTool, PlanToolContext, PlanToolGroup } from '../tools/planTool';
import { DrawingToolRail } from '../tools/DrawingToolRail';
import type { DrawingToolsPanelSections } from '../tools/DrawingToolsPanel';
import { useDrawingTools } from '../tools/useDrawingTools';
import { useTracingTools } from '../tracing/useTracingTools';

const typeOf = (device: Device): CadTypeSize => getEffectiveDeviceTypeCached(device);
const EMPTY_ENTITIES: VectorEntity[] = [];
const EMPTY_SET: ReadonlySet<number> = new Set();
const CAD_TOOLS: ReadonlySet<PlanTool> = new Set<PlanTool>(['pan', 'select', 'dimension']);
const placeholderDrawing = { id: '', name: '', width: 0, height: 0, units: 'mm', scale: null } as unknown as Drawing;

export function usePlanEditor(drawing: Drawing | null, page: { activateDrawing?: (id: string) => void } = {}) {
  const project = useProject();
  const racks = useRacks();
  const zones = useDeviceLayoutZones();
  const floors = useDeviceLayoutFloors();
  const routes = useDeviceLayoutRoutes();
  const junctions = useDeviceLayoutJunctions();
  const dimensions = useDeviceLayoutDimensions();
  const clipboard = useCadClipboard();
  const [tool, setTool] = useState<PlanTool>('pan');
  const [toolChoice, setToolChoice] = useState(0);
  // A tool chosen on the rail, even the active one, starts without drafts.
  const chooseTool = useCallback((next: PlanTool) => {
    setTool(next);
    setToolChoice((n) => n + 1);
  }, []);
  const [cursor, setCursor] = useState<XY | null>(null);
  const [dimensionStage, setDimensionStage] = useState<0 | 1 | 2>(0);
  const [frame, setFrame] = useState<Bounds | null>(null);

  const selectedDeviceId = project.selection && (project.selection as { kind?: string }).kind === 'device' ? ((project.selection as { id?: string }).id ?? null) : null;
  const { select, applyCadTransaction, beginGesture, endGesture } = project;
  const selectDevice = useCallback((id: string | null) => select(id ? { kind: 'device', id } : null), [select]);
  const placeholder = useMemo(() => ({ id: '', units: 'mm', scale: null }), []);
  const controller = useCadEditController(
    {
      drawing: drawing ?? placeholder,
      devices: project.devices,
      racks,
      zones,
      floors,
      routes,
      junctions,
      dimensions,
      typeOf,
      selectedDeviceId,
      select: selectDevice,
      applyCadTransaction: applyCadTransaction as never,
    },
    clipboard,
  );

  // Imported entities: the geometry, the deleted set of its file, the selection and the history.
  const geometry = useGeometryFile(drawing?.geometryFileId);
  const entities = useMemo(() => geometry.entities ?? (Array.isArray(drawing?.vectorEntities) ? drawing!.vectorEntities : EMPTY_ENTITIES), [geometry.entities, drawing?.vectorEntities]);
  const grid = useMemo(() => (entities.length > 0 && drawing ? buildEntityGrid(entities, drawing.width, drawing.height) : null), [entities, drawing?.width, drawing?.height]); // eslint-disable-line react-hooks/exhaustive-deps
  const deleted = useMemo(() => deletedEntitySet(drawing), [drawing?.cadEdits, drawing?.geometryFileId]); // eslint-disable-line react-hooks/exhaustive-deps
  const [entitySelection, setEntitySelection] = useState<Set<number>>(new Set());
  // Clearing keeps an empty selection as it is: a new set would redraw the whole bitmap for nothing.
  const clearEntitySelection = useCallback(() => setEntitySelection((current) => (current.size === 0 ? current : new Set())), []);
  const history = useRef(createDeletionHistory()).current;
  const deletion = useCadDeletionHistory(history);
  const fileId = drawing?.geometryFileId ?? null;
  useEffect(() => {
    history.setTarget(fileId);
    clearEntitySelection();
  }, [drawing?.id, fileId, history, clearEntitySelection]);
  // Activating another plan starts again with the hand; each group drops its own drafts.
  useEffect(() => {
    setTool('pan');
  }, [drawing?.id]);

  const writeDeleted = (next: Set<number>) => drawing && setDrawingDeletedEntities(drawing.id, fileId, [...next]);
  const deleteSelectedEntities = () => {
    if (!drawing || !fileId || entitySelection.size === 0) return;
    writeDeleted(deleteEntities(deleted, entitySelection, history));
    clearEntitySelection();
  };
  const undoDeletion = () => {
    const indexes = fileId ? history.undo() : null;
    if (indexes) writeDeleted(restoreEntities(deleted, indexes));
  };
  const redoDeletion = () => {
    const indexes = fileId ? history.redo() : null;
    if (indexes) writeDeleted(deleteEntities(deleted, indexes, null));
  };

  useCadKeys(!!drawing, controller, {
    hasEntitySelection: entitySelection.size > 0,
    deleteEntities: deleteSelectedEntities,
    clearEntities: clearEntitySelection,
    canUndoDeletion: !!fileId && deletion.canUndo,
    canRedoDeletion: !!fileId && deletion.canRedo,
    undoDeletion,
    redoDeletion,
  });

  const stats = useMemo(() => (drawing ? layerStatistics(drawing.layers ?? [], entities, deleted, grid?.bounds) : { layers: [], bounds: null }), [drawing?.layers, entities, deleted, grid]); // eslint-disable-line react-hooks/exhaustive-deps
  const selectedLayer = useMemo(() => {
    const names = new Set([...entitySelection].map((i) => entities[i]?.layer));
    return names.size === 1 ? [...names][0] ?? null : null;
  }, [entitySelection, entities]);

  const onEntityClick = (index: number | null, toggle: boolean) =>
    setEntitySelection((current) => {
      if (index === null) return toggle || current.size === 0 ? current : new Set();
      if (!toggle) return new Set([index]);
      const next = new Set(current);
      if (next.has(index)) next.delete(index);
      else next.add(index);
      return next;
    });
  const onEntityArea = (indexes: number[], toggle: boolean) =>
    setEntitySelection((current) => {
      if (indexes.length === 0 && (toggle || current.size === 0)) return current;
      if (!toggle) return new Set(indexes);
      const next = new Set(current);
      for (const i of indexes) {
        if (next.has(i)) next.delete(i);
        else next.add(i);
      }
      return next;
    });

  const mm = controller.mmPerUnit;
  // A calibrated plan keeps a device's real size; an uncalibrated one sets its own box size,
  // which the System Schematic shows too.
  const resizeDevice = (id: string, width: number, height: number) => {
    if (mm !== null) project.setDeviceLayoutSize(id, width * mm, height * mm);
    else project.setDeviceSize(id, width, height);
  };
  const readout = cursor ? (
    <div data-role="cad-cursor">
      {mm !== null
        ? `X ${formatDistance(cursor.x * mm, cursor.x)} · Y ${formatDistance(cursor.y * mm, cursor.y)}`
        : translate('X {0} · Y {1} (non calibrato)', [formatDistance(null, cursor.x), formatDistance(null, cursor.y)])}
    </div>
  ) : null;

  const hint = tool === 'select' ? translate('· Clicca una linea o polilinea CAD per evidenziarne il layer') : tool === 'dimension' ? dimensionHint(dimensionStage) : undefined;

  const snapToPlan = (p: XY, viewScale: number): XY => {
    const { settings } = controller;
    if (!settings.snapEnabled) return p;
    const providers: SnapProvider[] = [];
    if (settings.snapGrid) providers.push(gridSnapProvider(controller.step));
    if (settings.snapObjects) providers.push(objectSnapProvider(controller.items));
    if (settings.snapKeyPoints) providers.push(keyPointSnapProvider(controller.items));
    const tolerance = settings.snapTolerancePx / Math.max(1e-9, viewScale);
    const s = snapPoint(p, controller.items, providers, tolerance, { keyPoints: settings.snapKeyPoints, intersections: settings.snapIntersections });
    return { x: s.x, y: s.y };
  };

  // Every group of tools runs on every render (hooks), also without a plan, with a stand-in drawing.
  const context: PlanToolContext = {
    drawing: drawing ?? placeholderDrawing,
    tool,
    setTool,
    toolChoice,
    cadSelection: controller.selection,
    selectCad: controller.selectKeys,
    entities,
    grid,
    deleted: drawing ? deleted : EMPTY_SET,
    mmPerUnit: mm,
    activateDrawing: page.activateDrawing,
    snap: snapToPlan,
  };
  const groups: PlanToolGroup[] = [useDrawingTools(context), useAlignmentTools(context), usePlacementTools(context), useRouteTools(context), useTracingTools(context)];
  const groupHint = groups.map((g) => g.hint).find((h) => h !== undefined);
  const cadTool: CadTool = CAD_TOOLS.has(tool) ? (tool as CadTool) : 'pan';

  // The navigator maps the plan's devices; the selected ones stand out.
  const navigator = useMemo(() => {
    const devices = controller.items.filter((i) => i.kind === 'device').map((i) => ({ id: i.key, box: geometryBounds(i.geometry) }));
    return { devices, selectedIds: new Set(controller.selection) };
  }, [controller.items, controller.selection]);

  const canvas = drawing
    ? {
        geometry,
        entityGrid: grid,
        deletedEntities: deleted,
        selectedEntities: entitySelection,
        hint: hint ?? groupHint,
        readout,
        frame,
        hud: (
          // Presses on the controls are theirs, not the start of a pan.
          <div onPointerDown={(e) => e.stopPropagation()}>
            <div className="cad-hud__toolbar">
              <CadToolbar controller={controller} />
            </div>
            <div className="cad-hud__properties">
              <CadPropertiesBox controller={controller} />
            </div>
            {groups.map((g, i) => (g.hud ? <div key={i}>{g.hud}</div> : null))}
          </div>
        ),
        onCadEntityClick: onEntityClick,
        onCadAreaSelect: onEntityArea,
        navigator,
        overlay: (view: Viewport, visible: Bounds, picker: EntityPicker) => (
          <>
          <CadOverlay
            controller={controller}
            tool={cadTool}
            scale={view.scale}
            drawingWidth={drawing.width}
            drawingHeight={drawing.height}
            visible={visible}
            picker={picker}
            onCursor={setCursor}
            onDimensionStage={setDimensionStage}
            beginGesture={beginGesture}
            endGesture={endGesture}
            resizeDevice={resizeDevice}
          />
          {groups.map((g, i) => (g.overlay ? <Fragment key={i}>{g.overlay(view, visible)}</Fragment> : null))}
          </>
        ),
      }
    : {};

  const cadRail: PlanRailTool[] = [
    { id: 'pan', group: 'view', order: 0, symbol: <Hand size={16} aria-hidden />, title: translate('Muovi — trascina per spostare la vista') },
    { id: 'select', group: 'view', order: 1, symbol: <MousePointer2 size={16} aria-hidden />, title: translate('Seleziona — clicca una linea o polilinea CAD per trovarne il layer') },
    { id: 'dimension', group: 'drawing', order: 3, symbol: '⟷', title: translate('Quota — crea una quota CAD persistente (due punti + posizione della linea)') },
  ];
  const railTools = [...cadRail, ...groups.flatMap((g) => g.rail ?? [])];
  const rail: ReactNode = drawing ? <DrawingToolRail tools={railTools} tool={tool} onChoose={chooseTool} /> : null;

  const pick = (slot: keyof NonNullable<PlanToolGroup['sections']>, from: PlanToolGroup[] = groups) =>
    from.map((g, i) => (g.sections?.[slot] ? <Fragment key={i}>{g.sections[slot]}</Fragment> : null));
  // The drawing tools' own part of "Disegno" (the manual rescale) closes that section.
  const drawingTools = groups[0];
  const panel: DrawingToolsPanelSections | null = drawing
    ? {
        drawing: pick('drawing', [...groups.slice(1), drawingTools]),
        appearance: pick('appearance'),
        layers: <LayerPanel drawingId={drawing.id} colorByLayer={!!drawing.colorByLayer} layers={stats.layers} highlighted={selectedLayer} onFrame={(b) => setFrame({ ...b })} />,
        selection: pick('selection'),
        activeTool: (
          <>
            {tool === 'select' && (
              <EntitySelectionSection
                selectedCount={entitySelection.size}
                canDelete={!!fileId}
                canUndo={!!fileId && deletion.canUndo}
                canRedo={!!fileId && deletion.canRedo}
                onDelete={deleteSelectedEntities}
                onUndo={undoDeletion}
                onRedo={redoDeletion}
              />
            )}
            {pick('activeTool')}
          </>
        ),
      }
    : null;
  const leftColumnHead = groups.map((g, i) => (g.leftColumnHead ? <Fragment key={i}>{g.leftColumnHead}</Fragment> : null));
  const leftColumn = groups.map((g, i) => (g.leftColumn ? <Fragment key={i}>{g.leftColumn}</Fragment> : null));
  const dialogs = groups.map((g, i) => (g.dialogs ? <Fragment key={i}>{g.dialogs}</Fragment> : null));
  const drawingRowActions = (row: Drawing) => groups.map((g, i) => (g.drawingRowActions ? <Fragment key={i}>{g.drawingRowActions(row)}</Fragment> : null));

  return { canvas, rail, panel, leftColumnHead, leftColumn, dialogs, drawingRowActions, tool, setTool, frameTo: setFrame };
}
