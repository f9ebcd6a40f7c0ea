// The System Schematic's canvas: one SVG whose world group is translated and scaled by the
// viewport, drawing the zone containers, the cables, their codes, the vertex handles, the
// connection preview and the devices, in that order; over it the view tools, the navigator, the
// notices and the banners. The gestures that change the project live in `interaction/`.
import { useCallback, useEffect, useId, useMemo, useRef, useState, type DragEvent, type ReactNode } from 'react';
import { translate, translatePlural } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { useLibraryVersion } from '../../library/libraryEntries';
import { usePortTypes } from '../../library/portTypes';
import { physicalCableTypeLabel, usePhysicalCableTypes, useZones } from '../../project/catalogue/stores';
import { usePlacementFreeDevices } from '../../project/placementFreeDevices';
import type { Device } from '../../project/records';
import { useProjectBesideMoves } from '../../project/store';
import { deviceZoneKey, isPinnedOnlyVisible, resolveZoneRef, zoneRows } from '../../project/zones';
import { routeBounds } from '../../routing/crossings';
import { deviceRect } from '../../routing/geometry';
import { projectDeviceType } from '../../routing/projectTypes';
import type { Point, Rect, ResolveDeviceType } from '../../routing/types';
import { zoneColorOf } from '../../utils/colors';
import { useConfirm } from '../confirm/ConfirmProvider';
import { useSchematicFocus } from '../GoTo/GoToProvider';
import { useTheme } from '../theme/ThemeProvider';
import { schematicTextScalesChanged } from '../Typography/SchematicTextSizes';
import { schematicScaleOf } from '../Typography/viewTypography';
import { guestZoneGroups, homeZoneFrame } from './cables/zoneContainers';
import { MissingPortMarkers } from './cables/CablePath';
import { GuestZoneContainers } from './cables/GuestZoneContainers';
import { CULL_FROM_DEVICES, cullCables, cullDevices, frameKeyFor, rectOfCullKey, renderBounds } from './culling';
import { layerFrame, ZOOM_SETTLE_MS } from './layerFrame';
import { CableLabelLayer, CableLayer, ConnectionPreview, DeviceLayer, readBoundaryDraft, VertexHandles } from './layers';
import { DragLayers } from './drag/DragLayers';
import { levelOfDetail, lodFlags, type DetailLevel } from './levelOfDetail';
import { pickBoundary } from './interaction/boundaryPick';
import { dropOnCanvas } from './interaction/canvasDrops';
import { distributeOverlaps } from './interaction/distributeOverlaps';
import { guestZoneKey } from './interaction/dragMath';
import { EditorBanners } from './interaction/EditorBanners';
import { hitOf } from './interaction/hitTest';
import type { WorldRect } from './interaction/marquee';
import { ResizeHandles } from './interaction/ResizeHandles';
import { PendingAreaRect } from './printAreas/PrintAreaOverlay';
import { useCanvasGestures, type CanvasGestureInputs } from './interaction/useCanvasGestures';
import { useCanvasKeys } from './interaction/useCanvasKeys';
import { Minimap } from './Minimap';
import { ALL_LAYERS, type PresentationLayers } from './presentation/layers';
import { Legend } from './presentation/Legend';
import { SchematicCommandRail } from './rail/SchematicCommandRail';
import { useCanvasCommands } from './rail/useCanvasCommands';
import { usePhoneLayout } from '../useMediaQuery';
import { MINIMAP_MIN_CANVAS_WIDTH, readMinimapHidden, storeMinimapHidden } from './minimapGeometry';
import { useLabelMeasurer } from './nodes/labelFonts';
import { useRenderQuality } from './renderQuality';
import { SchematicViewTools } from './SchematicViewTools';
import { useElementSize } from './useElementSize';
import { useLatestCallback } from './useLatestCallback';
import { NoticeToast, useNotice } from './useNotice';
import { useSchematicCableRenders } from './useSchematicCableRenders';
import { useStableList } from './useStableList';
import { createViewModelDerivation, undisplaced, type PrintAreaView, type ViewModelInputs } from './viewModel';
import {
  centerViewportOn,
  fitViewport,
  FIT_PADDING,
  FRAME_PADDING,
  INITIAL_VIEWPORT,
  screenToWorldRect,
  unionRects,
  viewportAttribute,
  wheelZoomFactor,
  zoomAt,
  zoomByStep,
  zoomPercent,
  type Viewport,
} from './viewport';
import './canvas.css';

const WORLD_EXTENT = 200000;
const GRID_CELL = 32;

const NO_CATEGORIES: readonly string[] = [];
const NO_AREA = () => {};

/** What the view's overlays and tools need of the canvas. */
export interface CanvasFrame {
  scale: number;
  viewport: Viewport;
  categoriesInView: readonly string[];
  visibleDevices: readonly Device[];
  toWorld: (clientX: number, clientY: number) => Point;
  /** The world rectangle the canvas shows now. */
  visibleRect: () => WorldRect;
}

export interface SchematicCanvasProps {
  /** The open project, whose last shown routes are kept while the view is away. */
  projectKey: string;
  printAreaView?: PrintAreaView | null;
  /** While on, a press draws a print-area rectangle, handed over when released. */
  areaDrawing?: boolean;
  onAreaDrawn?: (rect: WorldRect | null) => void;
  /** Devices dropped or created while a print-area view with chosen devices is shown join it. */
  onAddToPrintArea?: (ids: string[]) => void;
  /** Extra layers drawn in world coordinates over the devices (print-area frames). */
  worldOverlay?: (frame: CanvasFrame) => ReactNode;
  /** The print-area button of the view rail, with its panel. */
  printAreaTool?: (frame: CanvasFrame) => ReactNode;
  /** Banners of the view's own modes, shown with the canvas's. */
  banners?: ReactNode;
  /** A rectangle to frame, once per new sequence number. */
  frameRequest?: { rect: WorldRect; seq: number } | null;
  /** A viewport to show (an opened saved view), once per new sequence number. */
  viewportRequest?: { viewport: Viewport; seq: number } | null;
  /** Screen-only layers; every one shown when absent. */
  layers?: PresentationLayers;
  /** The view's own sections of the "Vista" panel, and whether its filters are active. */
  viewPanel?: (frame: CanvasFrame) => ReactNode;
  filtersActive?: boolean;
  /** Clears the view's filters ("Mostra tutto"). */
  onShowAll?: () => void;
  /** One of the view rail's popovers opened: the view's own rail panels close. */
  onRailPopoverOpen?: () => void;
  dimmedCategories?: readonly string[];
  attenuatedDeviceIds?: ReadonlySet<string> | null;
}

export function SchematicCanvas({
  projectKey,
  printAreaView = null,
  areaDrawing = false,
  onAreaDrawn = NO_AREA,
  onAddToPrintArea = NO_AREA,
  worldOverlay,
  printAreaTool,
  banners = null,
  frameRequest = null,
  viewportRequest = null,
  layers = ALL_LAYERS,
  viewPanel,
  filtersActive = false,
  onShowAll,
  onRailPopoverOpen,
  dimmedCategories = NO_CATEGORIES,
  attenuatedDeviceIds = null,
}: SchematicCanvasProps) {
  const gestureInputs = useRef<CanvasGestureInputs>(null!);
  const gestures = useCanvasGestures(gestureInputs);
  const gesture = gestures.view;
  // The moves of a drag are drawn by its own layers: they do not render the canvas.
  const project = useProjectBesideMoves(gesture.liveMovedIds);
  const { devices, connections, zoneFilter, hiddenCableTypes, selection, selectedDeviceIds, titleBlock, setZoneFilter, setDeviceSelection, select } = project;
  const zones = useZones();
  const physicalTypes = usePhysicalCableTypes();
  // The zone rows do not depend on where devices sit: a drag's writes keep them, and with them the
  // view model's work that does not depend on positions either.
  const placementFree = usePlacementFreeDevices(devices);
  const rows = useMemo(() => zoneRows(placementFree, zones), [placementFree, zones]);
  const portTypes = usePortTypes();
  const libraryVersion = useLibraryVersion();
  const { theme } = useTheme();
  const quality = useRenderQuality();
  const measurer = useLabelMeasurer();
  const notice = useNotice();
  const focus = useSchematicFocus();
  const root = useRef<HTMLDivElement>(null);
  const size = useElementSize(root);
  const [viewport, setViewport] = useState<Viewport>(INITIAL_VIEWPORT);
  const [minimapHidden, setMinimapHidden] = useState(readMinimapHidden);
  const patternId = `schematic-grid-${useId().replace(/[^a-zA-Z0-9]/g, '')}`;

  // A change of the library changes what every device's type resolves to. A device a drag shows
  // displaced resolves as the record it was made from, so its drawing keeps its memoised parts.
  const resolveType = useMemo(() => (device: Device) => getEffectiveDeviceTypeCached(undisplaced(device)), [libraryVersion]);
  const routingResolver = useMemo<ResolveDeviceType>(() => (device) => projectDeviceType(undisplaced(device as Device)), [libraryVersion]);
  const boxOf = useCallback((device: Device): Rect => deviceRect(device, resolveType(device)), [resolveType]);

  const [derive] = useState(createViewModelDerivation);
  const viewInputs = useMemo<ViewModelInputs>(
    () => ({ devices, connections, zones, zoneRows: rows, zoneFilter, hiddenCableTypes, printAreaView, drag: null, dimmedCategories, attenuatedDeviceIds, resolveType }),
    [devices, connections, zones, rows, zoneFilter, hiddenCableTypes, printAreaView, dimmedCategories, attenuatedDeviceIds, resolveType],
  );
  const model = useMemo(() => derive(viewInputs), [derive, viewInputs]);
  const { visibleDevices, shownCables, effectiveFilter } = model;
  const live = useMemo(() => (gesture.liveMovedIds ? { movedIds: gesture.liveMovedIds } : null), [gesture.liveMovedIds]);
  const { renders, pending, drag: cableDrag } = useSchematicCableRenders(projectKey, visibleDevices, shownCables, routingResolver, live);

  const confirm = useConfirm();
  gestureInputs.current = {
    project,
    root,
    viewport,
    setViewport,
    visibleDevices,
    effectiveFilter,
    dimmed: model.dimmedDeviceIds,
    zones,
    resolveType,
    portTypes,
    routeOf: (cableId) => renders.find((r) => r.connection.id === cableId)?.points ?? null,
    notice: notice.show,
    areaDrawing,
    onAreaDrawn,
    onBoundaryPick: (event, world) => {
      const picked = pickBoundary(project, renders, hitOf(event.target as Element), world);
      if (picked.kind === 'refused') notice.show(picked.message);
      else if (picked.kind === 'draft') {
        project.setBoundaryDraft(picked.draft);
        project.setBoundaryPickMode(false);
      }
    },
  };
  useCanvasKeys(project, { visibleDeviceIds: () => visibleDevices.map((d) => d.id), cancelAll: gestures.cancelAll, setSpaceHeld: gestures.setSpaceHeld }, true);

  // Switching click-to-connect on or off drops any armed source.
  const { disarm } = gestures;
  useEffect(() => disarm(), [project.clickConnectMode, disarm]);

  const onDrop = (event: DragEvent<HTMLDivElement>) => {
    event.preventDefault();
    dropOnCanvas(event.dataTransfer, gestures.toWorld(event.clientX, event.clientY), {
      project,
      zones,
      effectiveFilter,
      printAreaDeviceIds: printAreaView?.deviceIds ?? null,
      addToPrintArea: onAddToPrintArea,
      sizeOf: (id) => {
        const device = devices.find((d) => d.id === id);
        return device ? resolveType(device) : null;
      },
      alert: (message) => void confirm(message, { confirmLabel: 'OK', alertOnly: true }),
    });
  };

  const isPhone = usePhoneLayout();

  const spreadOverlaps = () => {
    const items = visibleDevices.map((d) => {
      const type = resolveType(d);
      return { id: d.id, box: deviceRect(d, type), width: type.width, height: type.height };
    });
    const { moves } = distributeOverlaps(items);
    if (moves.length === 0) {
      notice.show(translate('Nessuna sovrapposizione da distribuire'), 'info');
      return;
    }
    for (const move of moves) {
      const device = devices.find((d) => d.id === move.id);
      project.moveDevice(move.id, move.x, move.y, (device && guestZoneKey(device, effectiveFilter)) ?? undefined);
    }
    notice.show(translatePlural(moves.length, '{n} dispositivo distribuito', '{n} dispositivi distribuiti'), 'success');
  };

  // A new effective zone filter clears the device selection.
  const shownFilter = useRef(effectiveFilter);
  useEffect(() => {
    if (shownFilter.current === effectiveFilter) return;
    shownFilter.current = effectiveFilter;
    if (selectedDeviceIds.length > 0) setDeviceSelection([]);
  }, [effectiveFilter, selectedDeviceIds.length, setDeviceSelection]);

  // The layer is drawn at `drawScale`; a wheel zoom only scales it until the wheel rests.
  const [drawScale, setDrawScale] = useState(INITIAL_VIEWPORT.scale);
  const lastWheel = useRef(-Infinity);
  useEffect(() => {
    if (viewport.scale === drawScale) return;
    const wait = performance.now() - lastWheel.current < ZOOM_SETTLE_MS ? ZOOM_SETTLE_MS : 0;
    const timer = setTimeout(() => setDrawScale(viewport.scale), wait);
    return () => clearTimeout(timer);
  }, [viewport.scale, drawScale]);

  // Level of detail, remembered between renders for its hysteresis.
  const level = useRef<DetailLevel>('near');
  level.current = levelOfDetail(drawScale, level.current, quality, visibleDevices.length);
  const interactive = project.clickConnectMode || project.portEditMode || !!gesture.armedSource;
  const lod = useMemo(() => lodFlags(level.current, interactive), [level.current, interactive]);
  const flags = useMemo(
    () => ({ ...lod, cableCodes: lod.cableCodes && layers.cables && layers.cableLabels, portNumbers: lod.portNumbers && layers.portNumbers, portCaptions: lod.portCaptions && layers.portCaptions }),
    [lod, layers],
  );

  // Culling: what lies near the visible area, plus what must always be drawn.
  const selectedDeviceId = selection?.kind === 'device' ? selection.id : null;
  const selectedCableId = selection?.kind === 'connection' ? selection.id : null;
  const boundaryDraft = readBoundaryDraft(project.boundaryDraft);
  const alwaysDevices = [selectedDeviceId, gesture.activeDeviceId, gesture.armedSource?.deviceId, gesture.target?.deviceId].filter((id): id is string => !!id);
  const alwaysCables = [selectedCableId, gesture.vertexDrag?.cableId, boundaryDraft?.cableId].filter((id): id is string => !!id);
  const alwaysDevicesKey = alwaysDevices.join('\u0000');
  const alwaysCablesKey = alwaysCables.join('\u0000');
  // The layer covers the cull rectangle of the last settled view; it is kept while a zoom runs.
  const settledFrameKey = useRef('none');
  if (viewport.scale === drawScale) settledFrameKey.current = frameKeyFor(viewport, size);
  const frameKey = settledFrameKey.current;
  const frameRect = useMemo(() => rectOfCullKey(frameKey) ?? { x1: 0, y1: 0, x2: 1, y2: 1 }, [frameKey]);
  const culling = visibleDevices.length >= CULL_FROM_DEVICES && frameKey !== 'none';
  const cull = culling ? frameRect : null;
  const frame = layerFrame(viewport, drawScale, frameRect);
  const alwaysDrawn = useMemo(() => new Set(alwaysDevicesKey ? alwaysDevicesKey.split('\u0000') : []), [alwaysDevicesKey]);
  const alwaysDrawnCables = useMemo(() => new Set(alwaysCablesKey ? alwaysCablesKey.split('\u0000') : []), [alwaysCablesKey]);
  const drawnDevices = useStableList(useMemo(() => cullDevices(visibleDevices, boxOf, cull, alwaysDrawn), [visibleDevices, boxOf, cull, alwaysDrawn]));
  // While a drag moves devices, the drawing as it stood when the drag began stays as it is, without
  // the moved devices and their cables: React skips it and the browser does not paint it again.
  const stillRenders = cableDrag?.kept ?? renders;
  const drawnRenders = useStableList(useMemo(() => cullCables(stillRenders, cull, alwaysDrawnCables), [stillRenders, cull, alwaysDrawnCables]));

  // Zone containers: the home frame first, then the groups of guests.
  // A drag leaves the containers as they were when it began (they follow once it ends), so they are
  // not worked out again on every move.
  const beforeDrag = useRef(visibleDevices);
  if (!gesture.liveMovedIds) beforeDrag.current = visibleDevices;
  const framedDevices = beforeDrag.current;
  // The rail's commands take the selection as a drag found it: its moves leave the rail as it is,
  // and a command can only be reached once the drag has ended.
  const commands = useCanvasCommands({ visibleDevices: framedDevices, devices, effectiveFilter, zones, resolveType, renders, shownCables });
  const guests = useMemo(() => new Set(framedDevices.filter((d) => isPinnedOnlyVisible(d, effectiveFilter)).map((d) => d.id)), [framedDevices, effectiveFilter]);
  const containers = useMemo(() => {
    const isGuest = (d: Device) => guests.has(d.id);
    const labelOf = (key: string) => resolveZoneRef(key, zones).label;
    const groups = guestZoneGroups(framedDevices, isGuest, resolveType, deviceZoneKey, labelOf);
    const home = homeZoneFrame(framedDevices, effectiveFilter, {
      isGuest,
      resolveType,
      labelOf,
      hasGuestGroups: groups.length > 0,
      zoneHasColor: effectiveFilter.length === 1 && zoneColorOf(effectiveFilter[0], zones) !== null,
    });
    return home ? [home, ...groups] : groups;
  }, [framedDevices, guests, effectiveFilter, zones, resolveType]);
  const groupedGuests = useMemo(() => new Set(containers.filter((c) => c.kind !== 'home').flatMap((c) => c.deviceIds)), [containers]);
  const movedIds = gesture.liveMovedIds;
  const still = useMemo(() => {
    if (!movedIds) return null;
    const moved = new Set(movedIds);
    return { moved, devices: drawnDevices.filter((d) => !moved.has(d.id)), movedDevices: drawnDevices.filter((d) => moved.has(d.id)) };
    // Taken once when the drag begins: what it shows must not change while the drag runs.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [movedIds]);
  const zoneColor = useCallback((key: string) => zoneColorOf(key, zones), [zones]);

  const multiSelected = useMemo(() => new Set(selectedDeviceIds), [selectedDeviceIds]);
  const physicalTypeName = useCallback((id: string) => physicalCableTypeLabel(physicalTypes, id), [physicalTypes]);
  const selectCable = useCallback((id: string) => select({ kind: 'connection', id }), [select]);
  const labelScale = schematicScaleOf(titleBlock.schematicLabelScale);
  const cableTextScale = schematicScaleOf(titleBlock.cableTextScale);
  const selectedRender = selectedCableId ? renders.find((r) => r.connection.id === selectedCableId) : undefined;
  const selectedCable = selectedRender?.connection;
  const selectedDevice = selectedDeviceId ? visibleDevices.find((d) => d.id === selectedDeviceId) : undefined;
  const handlePoints = gesture.vertexDrag && gesture.vertexDrag.cableId === selectedCableId ? gesture.vertexDrag.points : selectedRender?.points;

  const bannerSource = project.clickConnectMode ? gesture.armedSource : null;
  const bannerDevice = bannerSource ? visibleDevices.find((d) => d.id === bannerSource.deviceId) : undefined;

  // ---- viewport operations ----
  const width = size?.width ?? 0;
  const height = size?.height ?? 0;
  // The view's tools and overlays see the devices as a drag found them, so that its moves leave
  // them as they are; they follow once it ends.
  const canvasFrame = useMemo<CanvasFrame>(
    () => ({
      scale: viewport.scale,
      viewport,
      categoriesInView: model.categoriesInView,
      visibleDevices: framedDevices,
      toWorld: gestures.toWorld,
      visibleRect: () => {
        const r = screenToWorldRect(viewport, width, height);
        return { x: r.x1, y: r.y1, width: r.x2 - r.x1, height: r.y2 - r.y1 };
      },
    }),
    [viewport, model.categoriesInView, framedDevices, gestures.toWorld, width, height],
  );
  // A view asks for a rectangle to be framed (an area view); each request once.
  const framedSeq = useRef(0);
  useEffect(() => {
    if (!frameRequest || frameRequest.seq === framedSeq.current || width <= 0 || height <= 0) return;
    framedSeq.current = frameRequest.seq;
    const { rect } = frameRequest;
    setViewport(fitViewport({ x1: rect.x, y1: rect.y, x2: rect.x + rect.width, y2: rect.y + rect.height }, width, height, FIT_PADDING));
  }, [frameRequest, width, height]);
  const shownViewportSeq = useRef(0);
  useEffect(() => {
    if (!viewportRequest || viewportRequest.seq === shownViewportSeq.current) return;
    shownViewportSeq.current = viewportRequest.seq;
    setViewport(viewportRequest.viewport);
  }, [viewportRequest]);

  useEffect(() => {
    const element = root.current;
    if (!element) return;
    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      const factor = wheelZoomFactor(event);
      if (factor === 1) return;
      const rect = element.getBoundingClientRect();
      lastWheel.current = performance.now();
      setViewport((v) => zoomAt(v, event.clientX - rect.left, event.clientY - rect.top, v.scale * factor));
    };
    element.addEventListener('wheel', onWheel, { passive: false });
    return () => element.removeEventListener('wheel', onWheel);
  }, []);

  const fit = useCallback(() => {
    const bounds = unionRects([...visibleDevices.map(boxOf), ...renders.map(renderBounds)]);
    setViewport(fitViewport(bounds, width, height));
  }, [visibleDevices, renders, boxOf, width, height]);

  const frameTarget = useMemo(() => {
    const visibleIds = new Set(visibleDevices.map((d) => d.id));
    const deviceIds = selectedDeviceIds.length >= 2 ? selectedDeviceIds : selectedDeviceId ? [selectedDeviceId] : [];
    if (deviceIds.length > 0) return { deviceIds: deviceIds.filter((id) => visibleIds.has(id)), cableIds: [] as string[] };
    if (selectedCableId) return { deviceIds: [] as string[], cableIds: [selectedCableId] };
    return null;
  }, [visibleDevices, selectedDeviceIds, selectedDeviceId, selectedCableId]);

  /** Frames the selection; false when nothing of it is on the canvas yet. */
  const frameSelection = useCallback((): boolean => {
    if (!frameTarget || width <= 0 || height <= 0) return false;
    const ids = new Set(frameTarget.deviceIds);
    const cables = new Set(frameTarget.cableIds);
    const bounds = unionRects([
      ...visibleDevices.filter((d) => ids.has(d.id)).map(boxOf),
      ...renders.filter((r) => cables.has(r.connection.id)).map((r) => routeBounds(r.points)),
    ]);
    if (!bounds) return false;
    setViewport(fitViewport(bounds, width, height, FRAME_PADDING));
    return true;
  }, [frameTarget, visibleDevices, renders, boxOf, width, height]);

  // Go-to navigation asks the canvas to frame the selection once it can.
  useEffect(() => {
    if (focus.signal === null) return;
    if (frameSelection()) focus.clear();
  }, [focus, frameSelection]);

  const minimapOffered = width >= MINIMAP_MIN_CANVAS_WIDTH;
  const changeMinimapHidden = useCallback((hidden: boolean) => {
    setMinimapHidden(hidden);
    storeMinimapHidden(hidden);
  }, []);
  // The navigator shows the devices where a drag found them until it ends.
  const minimapContent = useMemo(() => framedDevices.map((d) => ({ id: d.id, box: boxOf(d) })), [framedDevices, boxOf]);
  const minimapVisible = useMemo(() => screenToWorldRect(viewport, width, height), [viewport, width, height]);
  const minimapSelected = useMemo(() => (multiSelected.size > 0 ? multiSelected : new Set(selectedDeviceId ? [selectedDeviceId] : [])), [multiSelected, selectedDeviceId]);
  const hideMinimap = useCallback(() => changeMinimapHidden(true), [changeMinimapHidden]);
  const centreOn = useCallback((point: { x: number; y: number }) => setViewport((v) => centerViewportOn(v, point, width, height)), [width, height]);

  // The view tools are handed callbacks of fixed identity and elements kept while their inputs
  // stay, so that a drag, which renders the canvas on every move, does not render them.
  const zoomOut = useCallback(() => setViewport((v) => zoomByStep(v, width, height, -1)), [width, height]);
  const zoomIn = useCallback(() => setViewport((v) => zoomByStep(v, width, height, 1)), [width, height]);
  const fitTool = useLatestCallback(fit);
  const frameSelectionTool = useLatestCallback(() => void frameSelection());
  const spreadTool = useLatestCallback(spreadOverlaps);
  const recomputeTool = useLatestCallback(() => project.recomputeAll());
  const printAreaElement = useMemo(() => printAreaTool?.(canvasFrame), [printAreaTool, canvasFrame]);
  const viewPanelElement = useMemo(() => viewPanel?.(canvasFrame), [viewPanel, canvasFrame]);

  const halo = 'var(--color-canvas-text-halo)';
  const canvasBackground = 'var(--color-canvas-bg)';
  const deviceLayerProps = {
    resolveType,
    portTypes,
    occupiedPorts: model.occupiedPorts,
    selectedDeviceId,
    multiSelected,
    dimmed: model.dimmedDeviceIds,
    alwaysDrawn,
    guests,
    groupedGuests,
    target: gesture.target,
    armed: gesture.armedSource,
    draggablePorts: project.portEditMode,
    labelScale,
    detail: flags,
    showPartNumbers: layers.partNumbers,
    theme,
    measurer,
  };
  const cableLayerProps = {
    portTypes,
    selectedCableId,
    dimmed: model.dimmedDeviceIds,
    physicalTypeName,
    onSelect: selectCable,
    halo,
  };

  const emptyFilter = effectiveFilter.length === 0;

  return (
    <div
      ref={root}
      className="schematic-canvas"
      data-role="schematic-canvas"
      data-viewport={viewportAttribute(viewport)}
      data-lod={level.current}
      data-quality={quality}
      data-layout-pending={pending ? 'true' : 'false'}
      {...gestures.handlers}
      style={areaDrawing ? { cursor: 'crosshair' } : undefined}
      onDragOver={(event) => event.preventDefault()}
      onDrop={onDrop}
    >
      {emptyFilter ? (
        <div className="schematic-canvas__empty" data-role="empty-zone-filter">
          <p>
            {translate(
              'Nessuna zona selezionata — lo schema non mostra nulla. Seleziona una o più zone dalla Sidebar (tab "Progetto · Zone"), oppure mostra tutto il progetto in un colpo solo.',
            )}
          </p>
          <button type="button" className="button button--primary" onClick={() => setZoneFilter(rows.map((row) => row.key))}>
            {translate('Seleziona tutte le zone')}
          </button>
        </div>
      ) : (
        <>
          <svg className="schematic-canvas__svg" width={frame.width} height={frame.height} style={{ transform: frame.css }}>
            <defs>
              <pattern id={patternId} width={GRID_CELL} height={GRID_CELL} patternUnits="userSpaceOnUse">
                <path d={`M ${GRID_CELL} 0 L 0 0 0 ${GRID_CELL}`} fill="none" stroke="var(--color-grid-line)" strokeWidth={1} />
              </pattern>
            </defs>
            <g className="schematic-canvas__world" transform={frame.group}>
              <rect data-role="canvas-bg" x={-WORLD_EXTENT / 2} y={-WORLD_EXTENT / 2} width={WORLD_EXTENT} height={WORLD_EXTENT} fill={`url(#${patternId})`} />
              {/* Measured before the first paint: the layers are first drawn already culled. */}
              {size && (
                <>
                  <GuestZoneContainers containers={containers} zoneColor={zoneColor} labelScale={labelScale} halo={halo} />
                  {layers.cables && (
                  <CableLayer
                    renders={drawnRenders}
                    portTypes={portTypes}
                    selectedCableId={selectedCableId}
                    dimmed={model.dimmedDeviceIds}
                    vertexDrag={gesture.vertexDrag}
                    boundaryDraft={boundaryDraft}
                    physicalTypeName={physicalTypeName}
                    onSelect={selectCable}
                    halo={halo}
                  />
                  )}
                  {flags.cableCodes && (
                    <CableLabelLayer
                      renders={drawnRenders}
                      portTypes={portTypes}
                      selectedCableId={selectedCableId}
                      dimmed={model.dimmedDeviceIds}
                      vertexDragCableId={gesture.vertexDrag?.cableId ?? null}
                      cableTextScale={cableTextScale}
                      background={canvasBackground}
                    />
                  )}
                  {project.editMode && selectedCable && !selectedCable.locked && handlePoints && <VertexHandles cableId={selectedCable.id} points={handlePoints} />}
                  {gesture.armedSource && gesture.cursor && <ConnectionPreview source={gesture.armedSource} cursor={gesture.cursor} portTypes={portTypes} />}
                  <DeviceLayer devices={still?.devices ?? drawnDevices} {...deviceLayerProps} />
                  <MissingPortMarkers renders={drawnRenders} halo={halo} />
                  {project.sizeEditMode && selectedDevice && <ResizeHandles device={selectedDevice} type={resolveType(selectedDevice)} />}
                  {worldOverlay?.(canvasFrame)}
                  {gesture.marquee && <rect data-role="marquee" className="schematic-marquee" {...gesture.marquee} pointerEvents="none" />}
                  {gesture.areaRect && <PendingAreaRect rect={gesture.areaRect} scale={viewport.scale} />}
                </>
              )}
            </g>
          </svg>
          {size && still && cableDrag && (
            <DragLayers
              plan={cableDrag}
              still={still}
              derive={derive}
              inputs={viewInputs}
              offset={gestures.dragOffset}
              routingResolver={routingResolver}
              boxOf={boxOf}
              cull={cull}
              frame={frame}
              drawScale={drawScale}
              drawCables={layers.cables}
              drawCodes={flags.cableCodes}
              cableLayer={cableLayerProps}
              cableLabels={{ portTypes, selectedCableId, dimmed: model.dimmedDeviceIds, cableTextScale, background: canvasBackground }}
              deviceLayer={deviceLayerProps}
            />
          )}
          <div className="schematic-rails" data-canvas-overlay>
          {!isPhone && <SchematicCommandRail commands={commands} />}
          <SchematicViewTools
            compact={isPhone}
            percent={zoomPercent(viewport)}
            onZoomOut={zoomOut}
            onZoomIn={zoomIn}
            onFit={fitTool}
            onFrameSelection={frameTarget ? frameSelectionTool : null}
            textScalesChanged={schematicTextScalesChanged(titleBlock)}
            minimapOffered={minimapOffered}
            minimapHidden={minimapHidden}
            onMinimapHidden={changeMinimapHidden}
            onSpreadOverlaps={spreadTool}
            onRecomputeRoutes={recomputeTool}
            printAreas={printAreaElement}
            viewPanel={viewPanelElement}
            filtersActive={filtersActive}
            onShowAll={onShowAll}
            onPopoverOpen={onRailPopoverOpen}
          />
          </div>
          {minimapOffered && visibleDevices.length > 0 && (
            <div className="schematic-canvas__navigator" data-canvas-overlay>
              {minimapHidden ? (
                <button type="button" className="button button--small" onClick={() => changeMinimapHidden(false)}>
                  {translate('Mostra navigatore')}
                </button>
              ) : (
                <Minimap
                  content={minimapContent}
                  visible={minimapVisible}
                  attenuatedIds={attenuatedDeviceIds}
                  selectedIds={minimapSelected}
                  onCenter={centreOn}
                  onHide={hideMinimap}
                />
              )}
            </div>
          )}
          <div className="schematic-canvas__banners" data-canvas-overlay>
            {banners}
            <EditorBanners armedSource={bannerSource} device={bannerDevice} onDisarm={gestures.disarm} resolveType={resolveType} />
            {selectedDeviceIds.length >= 2 && (
              <div className="schematic-banner" data-role="selection-count">
                {translatePlural(selectedDeviceIds.length, '{n} dispositivo selezionato', '{n} dispositivi selezionati')}
              </div>
            )}
          </div>
          {pending && (
            <div className="schematic-progress" role="status" data-role="layout-progress">
              <span className="schematic-progress__dot" aria-hidden />
              {translate('Calcolo percorsi cavi…')} {pending.routed}/{pending.total}
            </div>
          )}
        </>
      )}
      {!emptyFilter && <Legend types={model.legendTypes} portTypes={portTypes} />}
      <NoticeToast message={notice.message} tone={notice.tone} />
    </div>
  );
}
