// The floor-plan canvas: the raster background or the entity bitmap drawn for the visible region,
// vector texts above it, and room (the overlay slot) for the editable content of later tools. The
// bitmap is redrawn only when the view leaves its region or the zoom moves far from it; a render
// worker draws it where workers can, the page's thread elsewhere.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { translate } from '../../i18n';
import { useProjectFileObjectUrl } from '../../storage/files';
import { viewportAttribute, wheelZoomFactor, type Viewport } from '../Canvas/viewport';
import { useTheme } from '../theme/ThemeProvider';
import { entityBounds } from './drawing/bounds';
import { buildEntityGrid, findMainContent, type EntityGrid } from './drawing/grid';
import type { Bounds, Drawing, TextEntity, VectorEntity } from './drawing/model';
import { renderEntitiesToCanvas } from './geometry/renderEntities';
import { bitmapSize, chooseRenderRegion, RENDER_DEBOUNCE_MS, type RenderRegion } from './geometry/renderRegion';
import { useGeometryFile, type GeometryFileState } from './geometry/useGeometryFile';
import { fitView, formatZoomPercent, minViewScale, pinchView, centreViewOn, ZOOM_BUTTON_STEP, zoomViewAt, type PinchStart } from './geometry/view';
import { DrawingNavigator } from './geometry/DrawingNavigator';
import type { RenderedAnswer } from './geometry/renderWorkerProtocol';
import { useEntityPicker, type EntityPicker } from './geometry/useEntityPicker';
import { useGeometryRenderWorker } from './geometry/useGeometryRenderWorker';

const STROKE_LIGHT = '#0f172a';
const STROKE_DARK = '#e2e8f0';
const CROP_GHOST_OPACITY = 0.25;
const ALT_LINE_PIXELS = 16;
const ALT_PAGE_PIXELS = 800;

interface Props {
  drawing: Drawing | null;
  /** Shown in the middle of the canvas above the drawing, such as the DWG conversion texts. */
  notice?: ReactNode;
  /** The drawing's geometry when the page has loaded it already. */
  geometry?: GeometryFileState;
  /** The page's spatial index of those entities, so a large plan is indexed once, not once per user. */
  entityGrid?: EntityGrid | null;
  /** Entities deleted from the plan: neither drawn nor shown as text. */
  deletedEntities?: ReadonlySet<number>;
  selectedEntities?: ReadonlySet<number>;
  /** Editable content in drawing units above the drawing, given the view, its visible part and the entity picker. */
  overlay?: (view: Viewport, visible: Bounds, picker: EntityPicker) => ReactNode;
  /** A click on the plan's entities: the entity picked, or null. */
  onCadEntityClick?: (index: number | null, shift: boolean) => void;
  /** A box dragged over the plan's entities: those it selects. */
  onCadAreaSelect?: (indexes: number[], shift: boolean) => void;
  /** The navigator with these device boxes; none without. */
  navigator?: { devices: ReadonlyArray<{ id: string; box: Bounds }>; selectedIds?: ReadonlySet<string> } | null;
  /** Controls in screen space over the canvas (toolbar, properties box). */
  hud?: ReactNode;
  /** The hint after the zoom read-out, and a line under it. */
  hint?: string;
  readout?: ReactNode;
  /** A region to frame; a new object frames again. */
  frame?: Bounds | null;
}

function useElementSize(ref: React.RefObject<HTMLElement | null>) {
  const [size, setSize] = useState({ width: 0, height: 0 });
  useEffect(() => {
    const element = ref.current;
    if (!element) return;
    const measure = () => setSize({ width: element.clientWidth, height: element.clientHeight });
    measure();
    if (typeof ResizeObserver !== 'function') return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [ref]);
  return size;
}

/** The part of the drawing in view; the whole drawing when it is turned. */
function visibleRect(view: Viewport, width: number, height: number, drawing: Drawing): Bounds {
  if (drawing.rotation) return { minX: 0, minY: 0, maxX: drawing.width, maxY: drawing.height };
  return { minX: -view.x / view.scale, minY: -view.y / view.scale, maxX: (width - view.x) / view.scale, maxY: (height - view.y) / view.scale };
}

interface Drawn {
  region: RenderRegion;
  /** The worker's bitmap, painted when the element has moved to its region. */
  bitmap: ImageBitmap | null;
}

const EMPTY_INDEXES: ReadonlySet<number> = new Set();

export function DrawingCanvas(props: Props) {
  const { drawing, notice, geometry: givenGeometry, entityGrid, deletedEntities, selectedEntities, overlay, hud, hint, readout, frame, navigator } = props;
  const rootRef = useRef<HTMLDivElement>(null);
  const bitmapRef = useRef<HTMLCanvasElement>(null);
  const { width, height } = useElementSize(rootRef);
  const { theme } = useTheme();
  const ownGeometry = useGeometryFile(givenGeometry ? null : drawing?.geometryFileId);
  const geometry = givenGeometry ?? ownGeometry;
  const inlineRaster = drawing?.rasterBackground?.dataUrl ?? null;
  const rasterFile = useProjectFileObjectUrl(inlineRaster ? null : drawing?.rasterFileId);
  const rasterUrl = inlineRaster ?? rasterFile.url;

  const entities: readonly VectorEntity[] = useMemo(
    () => geometry.entities ?? (Array.isArray(drawing?.vectorEntities) ? drawing.vectorEntities : []),
    [geometry.entities, drawing?.vectorEntities],
  );
  const drawingWidth = drawing?.width ?? 0;
  const drawingHeight = drawing?.height ?? 0;
  const grid = useMemo(
    () => (entityGrid !== undefined ? entityGrid : entities.length > 0 ? buildEntityGrid(entities, drawingWidth, drawingHeight) : null),
    [entityGrid, entities, drawingWidth, drawingHeight],
  );
  const mainContent = useMemo(() => findMainContent(entities, drawingWidth, drawingHeight), [entities, drawingWidth, drawingHeight]);

  const [view, setView] = useState<Viewport>({ x: 0, y: 0, scale: 1 });
  const [region, setRegion] = useState<RenderRegion | null>(null);
  const minScale = drawing ? minViewScale(drawingWidth, drawingHeight, width, height) : 1e-6;

  // A framed view with no region drawn yet gets its region at once: drawn from the view before
  // framing, the first bitmap would show the wrong part and the right one would follow a moment
  // later, a second whole redraw in the middle of the first edits.
  const showView = useCallback((next: Viewport) => {
    setView(next);
    setRegion((current) => current ?? chooseRenderRegion(null, next, width, height));
  }, [width, height]);
  const fitAll = useCallback(() => {
    if (!drawing || width < 2 || height < 2) return;
    showView(fitView({ minX: 0, minY: 0, maxX: drawingWidth, maxY: drawingHeight }, width, height));
  }, [drawing, drawingWidth, drawingHeight, width, height, showView]);
  const fitContent = useCallback(() => {
    if (!drawing || width < 2 || height < 2) return;
    if (mainContent) showView(fitView(mainContent.bounds, width, height));
    else fitAll();
  }, [drawing, mainContent, width, height, fitAll, showView]);

  // A drawing opened, its main content first known, or the canvas resized: frame the content.
  const drawingId = drawing?.id ?? null;
  const contentKey = mainContent ? `${mainContent.entityCount}` : 'none';
  useEffect(() => {
    setRegion(null);
  }, [drawingId]);
  useEffect(() => {
    fitContent();
    // Only these events refit; a change of the fit functions' identity alone must not move the view.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [drawingId, contentKey, width, height, drawingWidth, drawingHeight]);

  useEffect(() => {
    if (frame && width >= 2 && height >= 2) setView(fitView(frame, width, height));
    // Only a new request frames.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [frame]);

  // The first region at once, later ones once the view has been still for a moment.
  useEffect(() => {
    if (entities.length === 0) return;
    if (!region) {
      setRegion((current) => current ?? chooseRenderRegion(null, view, width, height));
      return;
    }
    const timer = setTimeout(() => setRegion((current) => chooseRenderRegion(current, view, width, height)), RENDER_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [view, width, height, region, entities.length]);

  const strokeColor = theme === 'dark' ? STROKE_DARK : STROKE_LIGHT;
  const [drawn, setDrawn] = useState<Drawn | null>(null);
  // Renders are counted; the worker echoes the count with each answer.
  const generation = useRef(0);
  const onRendered = useCallback((answer: RenderedAnswer) => {
    setDrawn((previous) => {
      previous?.bitmap?.close();
      return { region: { ...answer.region, scale: answer.scale }, bitmap: answer.imageBitmap };
    });
  }, []);
  const worker = useGeometryRenderWorker(entities, drawingWidth, drawingHeight, onRendered);
  useEffect(() => {
    setDrawn(null);
  }, [drawingId]);

  // Masks and the selection reach the worker before the render they belong to.
  const deleted = deletedEntities ?? EMPTY_INDEXES;
  const selected = selectedEntities ?? EMPTY_INDEXES;
  useLayoutEffect(() => {
    if (worker.ready) worker.client?.setDeletedMask(deleted);
  }, [worker.client, worker.ready, deleted]);
  useLayoutEffect(() => {
    if (worker.ready) worker.client?.setSelection(selected);
  }, [worker.client, worker.ready, selected]);

  const renderLayers = useMemo(
    () => (drawing?.layers ?? []).map((l) => ({ name: l.name, visible: l.visible !== false, color: l.colorOverride || l.color })),
    [drawing?.layers],
  );
  const colorByLayer = !!drawing?.colorByLayer;
  useLayoutEffect(() => {
    if (!region || !drawing || entities.length === 0) return;
    const size = bitmapSize(region, window.devicePixelRatio || 1);
    if (worker.client) {
      if (!worker.ready) return;
      generation.current += 1;
      worker.client.render({
        generation: generation.current,
        minX: region.minX,
        minY: region.minY,
        maxX: region.maxX,
        maxY: region.maxY,
        scale: region.scale,
        canvasWidthPx: size.width,
        canvasHeightPx: size.height,
        layers: renderLayers,
        colorByLayer,
        defaultStrokeColor: strokeColor,
      });
      return;
    }
    // Without a worker the page draws at once, in the same commit that moves the bitmap element.
    const canvas = bitmapRef.current;
    const context = canvas?.getContext('2d');
    if (!canvas || !context) return;
    canvas.width = size.width;
    canvas.height = size.height;
    renderEntitiesToCanvas(context, entities, {
      region,
      bitmapWidth: size.width,
      bitmapHeight: size.height,
      layers: renderLayers,
      colorByLayer,
      defaultStrokeColor: strokeColor,
      grid,
      deleted,
      selected,
    });
    setDrawn({ region, bitmap: null });
  }, [region, entities, grid, renderLayers, colorByLayer, strokeColor, deleted, selected, worker.client, worker.ready]); // eslint-disable-line react-hooks/exhaustive-deps

  // The worker's bitmap is painted in the commit that moves the element to the region it was drawn for.
  useLayoutEffect(() => {
    const bitmap = drawn?.bitmap;
    const canvas = bitmapRef.current;
    if (!bitmap || !canvas) return;
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext('2d');
    context?.clearRect(0, 0, bitmap.width, bitmap.height);
    context?.drawImage(bitmap, 0, 0);
    bitmap.close();
  }, [drawn]);

  const picker = useEntityPicker({
    worker: worker.client,
    workerReady: worker.ready,
    entities,
    grid,
    deleted: deletedEntities,
    layers: drawing?.layers ?? [],
    onClick: props.onCadEntityClick,
    onArea: props.onCadAreaSelect,
  });

  const texts = useMemo(() => {
    const shown = region;
    if (!shown) return [];
    const layers = new Map((drawing?.layers ?? []).map((l) => [l.name, l]));
    return entities
      .map((entity, index) => ({ entity, index }))
      .filter((item): item is { entity: TextEntity; index: number } => {
        if (item.entity.kind !== 'text' || deletedEntities?.has(item.index)) return false;
        if (layers.get(item.entity.layer)?.visible === false) return false;
        const b = entityBounds(item.entity)!;
        return b.minX >= shown.minX && b.minX <= shown.maxX && b.minY >= shown.minY && b.minY <= shown.maxY;
      });
  }, [entities, region, drawing?.layers, deletedEntities]);

  // The texts of a large plan are many thousands of elements: built again only when they change,
  // not on every render of the canvas (each pointer move of an edit renders it).
  const drawingLayers = drawing?.layers;
  const textLayer = useMemo(() => {
    if (texts.length === 0) return null;
    const layerColor = new Map((drawingLayers ?? []).map((l) => [l.name, l.colorOverride ?? l.color ?? strokeColor]));
    const fillOf = (entity: TextEntity) => (colorByLayer ? (layerColor.get(entity.layer) ?? strokeColor) : strokeColor);
    // Unturned texts share one text element per colour, each a positioned span: the page then
    // lays out and paints a handful of elements instead of one per text, which every later frame
    // (an item dragged above the plan) would otherwise pay for again.
    const byFill = new Map<string, Array<{ entity: TextEntity; index: number }>>();
    const turned: Array<{ entity: TextEntity; index: number }> = [];
    for (const item of texts) {
      if (item.entity.rotation) {
        turned.push(item);
        continue;
      }
      const fill = fillOf(item.entity);
      const group = byFill.get(fill);
      if (group) group.push(item);
      else byFill.set(fill, [item]);
    }
    return (
      <svg className="drawing-canvas__texts" width={drawingWidth} height={drawingHeight} overflow="visible" aria-hidden="true">
        {[...byFill].map(([fill, group]) => (
          <text key={`fill:${fill}`} fill={fill}>
            {group.map(({ entity, index }) => (
              <tspan key={index} x={entity.x} y={entity.y} fontSize={entity.height}>
                {entity.value}
              </tspan>
            ))}
          </text>
        ))}
        {turned.map(({ entity, index }) => (
          <text key={index} x={entity.x} y={entity.y} fontSize={entity.height} fill={fillOf(entity)} transform={`rotate(${entity.rotation} ${entity.x} ${entity.y})`}>
            {entity.value}
          </text>
        ))}
      </svg>
    );
  }, [texts, drawingLayers, colorByLayer, strokeColor, drawingWidth, drawingHeight]);

  // Wheel: zoom about the pointer; with Alt, pan. Registered natively to keep the page from scrolling.
  const viewRef = useRef(view);
  viewRef.current = view;
  useEffect(() => {
    const element = rootRef.current;
    if (!element) return;
    const onWheel = (event: WheelEvent) => {
      if (!drawing) return;
      event.preventDefault();
      const current = viewRef.current;
      if (event.altKey) {
        const unit = event.deltaMode === 1 ? ALT_LINE_PIXELS : event.deltaMode === 2 ? ALT_PAGE_PIXELS : 1;
        setView({ ...current, x: current.x - event.deltaX * unit, y: current.y - event.deltaY * unit });
        return;
      }
      const rect = element.getBoundingClientRect();
      setView(zoomViewAt(current, event.clientX - rect.left, event.clientY - rect.top, current.scale * wheelZoomFactor(event), minScale));
    };
    element.addEventListener('wheel', onWheel, { passive: false });
    return () => element.removeEventListener('wheel', onWheel);
  }, [drawing, minScale]);

  const drag = useRef<{ pointerId: number; x: number; y: number; view: Viewport } | null>(null);
  // Fingers and pens on the canvas; two of them pinch while the first one was panning.
  const touches = useRef(new Map<number, { x: number; y: number }>());
  const pinch = useRef<PinchStart | null>(null);
  const fingers = () => {
    const [p, q] = [...touches.current.values()];
    const rect = rootRef.current?.getBoundingClientRect() ?? { left: 0, top: 0 };
    return { midX: (p.x + q.x) / 2 - rect.left, midY: (p.y + q.y) / 2 - rect.top, distance: Math.hypot(p.x - q.x, p.y - q.y) };
  };
  const onPointerDownCapture = (event: React.PointerEvent) => {
    if (!drawing || (event.pointerType !== 'touch' && event.pointerType !== 'pen')) return;
    if (touches.current.size >= 2) {
      event.stopPropagation();
      return;
    }
    touches.current.set(event.pointerId, { x: event.clientX, y: event.clientY });
    const panning = drag.current && touches.current.has(drag.current.pointerId);
    if (touches.current.size !== 2 || !panning) return;
    // The second finger belongs to the pinch, not to whatever lies under it.
    event.stopPropagation();
    drag.current = null;
    (event.currentTarget as HTMLElement).setPointerCapture?.(event.pointerId);
    pinch.current = { view: viewRef.current, ...fingers() };
  };
  const onPointerDown = (event: React.PointerEvent) => {
    if (!drawing || (event.button !== 0 && event.button !== 1)) return;
    if ((event.target as HTMLElement).closest('button')) return;
    drag.current = { pointerId: event.pointerId, x: event.clientX, y: event.clientY, view };
    (event.currentTarget as HTMLElement).setPointerCapture?.(event.pointerId);
  };
  const onPointerMove = (event: React.PointerEvent) => {
    if (touches.current.has(event.pointerId)) touches.current.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (pinch.current) {
      if (touches.current.size < 2) return;
      const now = fingers();
      setView(pinchView(pinch.current, now.midX, now.midY, now.distance, minScale));
      return;
    }
    const start = drag.current;
    if (!start || start.pointerId !== event.pointerId) return;
    setView({ ...start.view, x: start.view.x + event.clientX - start.x, y: start.view.y + event.clientY - start.y });
  };
  const endDrag = (event: React.PointerEvent) => {
    // A lifted finger ends a pinch and nothing else.
    if (touches.current.delete(event.pointerId) && pinch.current && touches.current.size < 2) pinch.current = null;
    if (drag.current?.pointerId === event.pointerId) drag.current = null;
  };
  const zoomButton = (factor: number) => setView((current) => zoomViewAt(current, width / 2, height / 2, current.scale * factor, minScale));

  if (!drawing) {
    return (
      <div ref={rootRef} className="drawing-canvas drawing-canvas--empty" data-role="drawing-canvas">
        <p className="drawing-canvas__empty">{translate('Seleziona o importa un disegno dalla colonna a sinistra.')}</p>
      </div>
    );
  }

  const crop = drawing.crop;
  const rotation = drawing.rotation ?? 0;
  const centre = `${drawingWidth / 2}px ${drawingHeight / 2}px`;
  const cropClip = crop ? `polygon(${crop.minX}px ${crop.minY}px, ${crop.maxX}px ${crop.minY}px, ${crop.maxX}px ${crop.maxY}px, ${crop.minX}px ${crop.maxY}px)` : undefined;
  const unavailable =
    rasterFile.status === 'unavailable' && !inlineRaster
      ? translate('Immagine non disponibile offline')
      : geometry.status === 'unavailable'
        ? translate('Geometria non disponibile offline')
        : null;

  return (
    <div
      ref={rootRef}
      className="drawing-canvas"
      data-role="drawing-canvas"
      data-drawing-id={drawing.id}
      data-viewport={viewportAttribute(view)}
      data-entity-count={entities.length}
      data-geometry-status={geometry.status}
      data-renderer={worker.client ? 'worker' : 'page'}
      data-rendered-scale={drawn ? drawn.region.scale : undefined}
      onPointerDownCapture={onPointerDownCapture}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={endDrag}
      onPointerCancel={endDrag}
    >
      <div className="drawing-canvas__stage" style={{ transform: `translate(${view.x}px, ${view.y}px) scale(${view.scale})` }}>
        <div
          className="drawing-canvas__drawing"
          style={{ width: drawingWidth, height: drawingHeight, transform: rotation ? `rotate(${rotation}deg)` : undefined, transformOrigin: centre, opacity: drawing.opacity ?? 1 }}
        >
          {rasterUrl && crop && (
            <img className="drawing-canvas__raster" src={rasterUrl} alt="" draggable={false} style={{ width: drawingWidth, height: drawingHeight, opacity: CROP_GHOST_OPACITY }} />
          )}
          {!rasterUrl && <div className="drawing-canvas__frame" style={{ width: drawingWidth, height: drawingHeight, borderWidth: 1 / view.scale }} />}
          <div className="drawing-canvas__content" style={{ width: drawingWidth, height: drawingHeight, clipPath: cropClip }}>
          {rasterUrl && (
            <img
              className="drawing-canvas__raster"
              data-role="drawing-raster"
              src={rasterUrl}
              alt=""
              draggable={false}
              style={{ width: drawingWidth, height: drawingHeight }}
            />
          )}
          {entities.length > 0 && (
            <canvas
              ref={bitmapRef}
              className="drawing-canvas__bitmap"
              data-role="drawing-bitmap"
              hidden={!drawn}
              style={drawn ? { left: drawn.region.minX, top: drawn.region.minY, width: drawn.region.maxX - drawn.region.minX, height: drawn.region.maxY - drawn.region.minY } : undefined}
            />
          )}
          {textLayer}
          </div>
          {overlay?.(view, visibleRect(view, width, height, drawing), picker)}
        </div>
      </div>
      {hud}
      {navigator && (
        <DrawingNavigator
          canvasWidth={width}
          drawingWidth={drawingWidth}
          drawingHeight={drawingHeight}
          devices={navigator.devices}
          selectedIds={navigator.selectedIds}
          visible={{ minX: -view.x / view.scale, minY: -view.y / view.scale, maxX: (width - view.x) / view.scale, maxY: (height - view.y) / view.scale }}
          onCenter={(p) => setView((current) => centreViewOn(current, p.x, p.y, width, height))}
        />
      )}
      {(notice || unavailable) && (
        <div className="drawing-canvas__notice" data-role="drawing-notice">
          {unavailable ? <p className="drawing-canvas__warning">{unavailable}</p> : notice}
        </div>
      )}
      <div className="drawing-canvas__zoom" data-role="drawing-zoom">
        <span data-role="zoom-readout">
          {translate('Zoom')} {formatZoomPercent(view.scale)} {hint ?? translate('· Trascina per muovere, rotellina per zoomare')}
        </span>
        {readout}
      </div>
      <div className="drawing-canvas__buttons">
        <button type="button" title={translate('Riduci zoom')} aria-label={translate('Riduci zoom')} onClick={() => zoomButton(1 / ZOOM_BUTTON_STEP)}>
          −
        </button>
        <button type="button" title={translate('Aumenta zoom')} aria-label={translate('Aumenta zoom')} onClick={() => zoomButton(ZOOM_BUTTON_STEP)}>
          +
        </button>
        <button type="button" title={translate("Adatta contenuto — inquadra l'area di lavoro principale del disegno")} onClick={fitContent}>
          ⛶
        </button>
        <button type="button" title={translate("Adatta tutto — inquadra l'intero disegno, inclusa eventuale geometria lontana dal contenuto principale")} onClick={fitAll}>
          {translate('Tutto')}
        </button>
      </div>
    </div>
  );
}

