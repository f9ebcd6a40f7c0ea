// The plan as it prints: a still canvas (no tools, no handlers) with the raster and the drawing's
// entities painted once at print resolution, and the placed content above it as vectors, all of it
// turned by the drawing's own rotation as on screen. It loads what it draws by itself and says
// when it is done, or why it cannot be, through `waitForPrintReady`.
import { forwardRef, useEffect, useImperativeHandle, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { translate } from '../../../i18n';
import { loadProjectFileDataUrl } from '../../../storage/files';
import { loadDecodedImage } from '../../../print/engine/sheetReady';
import { boxCentre, geometryBounds, type XY } from '../cad/geometry';
import type { CadItem } from '../cad/cadItems';
import { findMainContent } from '../drawing/grid';
import type { Bounds, Drawing, TextEntity, VectorEntity } from '../drawing/model';
import { renderEntitiesToCanvas } from '../geometry/renderEntities';
import { drawingLabel, RasterReadiness, RenderReadiness, rasterFailedText } from '../geometry/printReadiness';
import { loadGeometryFile } from '../geometry/useGeometryFile';
import { addTurns, isSideways, quarterTurnOf, type QuarterTurn } from './planTurn';

export const PRINT_STROKE = '#0f172a';
const PIXEL_DENSITY = 2;
const MAX_CANVAS_SIDE = 8192;

export interface PlanPrintCanvasHandle {
  waitForPrintReady(): Promise<void>;
}

export interface PlanPrintCanvasProps {
  drawing: Drawing;
  /** The part of the drawing to fit, in drawing units; null frames the main content once the geometry is known. */
  frame: Bounds | null;
  widthPx: number;
  heightPx: number;
  /** The page's own quarter turn, added to the drawing's. */
  rotation: 0 | 90;
  items: ReadonlyArray<CadItem>;
  cableRoutes: ReadonlyArray<ReadonlyArray<XY>>;
  deletedEntities: ReadonlySet<number>;
  /** The title block's scale of device texts. */
  textScale?: number;
}

interface Loaded {
  entities: readonly VectorEntity[];
  image: HTMLImageElement | null;
}

async function loadPrintData(drawing: Drawing): Promise<Loaded> {
  let entities: readonly VectorEntity[] = Array.isArray(drawing.vectorEntities) ? drawing.vectorEntities : [];
  if (drawing.geometryFileId) {
    const loaded = await loadGeometryFile(drawing.geometryFileId);
    if (!loaded) throw new Error(translate('Geometria non disponibile offline'));
    entities = loaded;
  }
  return { entities, image: await loadRaster(drawing) };
}

async function loadRaster(drawing: Drawing): Promise<HTMLImageElement | null> {
  const inline = drawing.rasterBackground?.dataUrl;
  if (!inline && !drawing.rasterFileId) return null;
  const src = inline || (await loadProjectFileDataUrl(drawing.rasterFileId!));
  if (!src) throw new Error(rasterFailedText(drawingLabel(drawing)));
  return loadDecodedImage(src);
}

/** Maps drawing units onto the canvas box: the frame's centre to the box's centre, turned clockwise and scaled. */
export interface PrintView {
  cx: number;
  cy: number;
  scale: number;
  rotation: QuarterTurn;
  width: number;
  height: number;
}

export function printView(frame: Bounds, width: number, height: number, rotation: QuarterTurn): PrintView {
  const w = Math.max(1e-9, frame.maxX - frame.minX);
  const h = Math.max(1e-9, frame.maxY - frame.minY);
  const scale = isSideways(rotation) ? Math.min(width / h, height / w) : Math.min(width / w, height / h);
  return { cx: (frame.minX + frame.maxX) / 2, cy: (frame.minY + frame.maxY) / 2, scale, rotation, width, height };
}

/** Where a point of the drawing lands in the canvas box, in its pixels from the top-left corner. */
export function printedPoint(view: PrintView, p: XY): XY {
  const dx = (p.x - view.cx) * view.scale;
  const dy = (p.y - view.cy) * view.scale;
  const [x, y] = view.rotation === 90 ? [-dy, dx] : view.rotation === 180 ? [-dx, -dy] : view.rotation === 270 ? [dy, -dx] : [dx, dy];
  return { x: view.width / 2 + x, y: view.height / 2 + y };
}

/** The region of the drawing the unturned box shows. */
function shownRegion(view: PrintView): Bounds {
  const [w, h] = isSideways(view.rotation) ? [view.height, view.width] : [view.width, view.height];
  const hw = w / view.scale / 2;
  const hh = h / view.scale / 2;
  return { minX: view.cx - hw, minY: view.cy - hh, maxX: view.cx + hw, maxY: view.cy + hh };
}

const boundsOf = (points: ReadonlyArray<XY>): Bounds => ({
  minX: Math.min(...points.map((p) => p.x)),
  minY: Math.min(...points.map((p) => p.y)),
  maxX: Math.max(...points.map((p) => p.x)),
  maxY: Math.max(...points.map((p) => p.y)),
});

function paint(canvas: HTMLCanvasElement, loaded: Loaded, drawing: Drawing, view: PrintView, deleted: ReadonlySet<number>): void {
  const density = Math.min(PIXEL_DENSITY, MAX_CANVAS_SIDE / Math.max(1, view.width, view.height));
  canvas.width = Math.max(1, Math.round(view.width * density));
  canvas.height = Math.max(1, Math.round(view.height * density));
  const context = canvas.getContext('2d');
  if (!context) return;
  const region = shownRegion(view);
  const [w, h] = isSideways(view.rotation) ? [canvas.height, canvas.width] : [canvas.width, canvas.height];
  // The entities are drawn unturned on their own canvas, then everything is placed turned.
  const layer = document.createElement('canvas');
  layer.width = w;
  layer.height = h;
  const layerContext = layer.getContext('2d');
  if (layerContext && loaded.entities.length > 0) {
    renderEntitiesToCanvas(layerContext, loaded.entities, {
      region: { ...region, scale: view.scale * density },
      bitmapWidth: w,
      bitmapHeight: h,
      layers: drawing.layers ?? [],
      colorByLayer: !!drawing.colorByLayer,
      defaultStrokeColor: PRINT_STROKE,
      deleted,
    });
    paintTexts(layerContext, loaded.entities, drawing, region, w / (region.maxX - region.minX), deleted);
  }
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.translate(canvas.width / 2, canvas.height / 2);
  if (view.rotation) context.rotate((view.rotation * Math.PI) / 180);
  const crop = drawing.crop;
  const k = view.scale * density;
  if (crop) {
    context.beginPath();
    context.rect((crop.minX - view.cx) * k, (crop.minY - view.cy) * k, (crop.maxX - crop.minX) * k, (crop.maxY - crop.minY) * k);
    context.clip();
  }
  if (loaded.image) context.drawImage(loaded.image, -view.cx * k, -view.cy * k, drawing.width * k, drawing.height * k);
  context.drawImage(layer, -w / 2, -h / 2);
}

function paintTexts(context: CanvasRenderingContext2D, entities: readonly VectorEntity[], drawing: Drawing, region: Bounds, k: number, deleted: ReadonlySet<number>): void {
  const hidden = new Set((drawing.layers ?? []).filter((l) => l.visible === false).map((l) => l.name));
  context.fillStyle = PRINT_STROKE;
  entities.forEach((entity, index) => {
    if (entity.kind !== 'text' || deleted.has(index) || hidden.has(entity.layer)) return;
    const t = entity as TextEntity;
    context.save();
    context.setTransform(k, 0, 0, k, -region.minX * k, -region.minY * k);
    context.translate(t.x, t.y);
    if (t.rotation) context.rotate((t.rotation * Math.PI) / 180);
    context.font = `${t.height}px Inter, sans-serif`;
    context.fillText(t.value, 0, 0);
    context.restore();
  });
}

export const PlanPrintCanvas = forwardRef<PlanPrintCanvasHandle, PlanPrintCanvasProps>(function PlanPrintCanvas(props, ref) {
  const { drawing, frame, widthPx, heightPx, rotation, items, cableRoutes, deletedEntities, textScale = 1 } = props;
  const canvasRef = useRef<HTMLCanvasElement>(null);
  // The page is ready once its drawing's raster has loaded and the paint issued last is done; a
  // drawing that never loads fails the wait with its name after a while, never holds it forever.
  const readiness = useRef(new RenderReadiness()).current;
  const raster = useRef(new RasterReadiness()).current;
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const name = drawingLabel(drawing);
  const nameRef = useRef(name);
  nameRef.current = name;

  useImperativeHandle(ref, () => ({ waitForPrintReady: () => Promise.all([raster.wait(nameRef.current), readiness.wait(nameRef.current)]).then(() => undefined) }), [raster, readiness]);

  useEffect(() => {
    let live = true;
    // Counted as a render until the paint of what it loads takes over.
    readiness.issue();
    raster.update(drawing.rasterFileId || drawing.rasterBackground?.dataUrl ? 'loading' : 'none', name);
    loadPrintData(drawing).then(
      (data) => {
        if (!live) return;
        raster.update('ready', name);
        setLoaded(data);
      },
      (error: unknown) => {
        if (!live) return;
        const failure = error instanceof Error ? error : new Error(String(error));
        raster.update('none', name);
        readiness.fail(failure);
      },
    );
    return () => {
      live = false;
    };
  }, [drawing]); // eslint-disable-line react-hooks/exhaustive-deps

  const fitted = useMemo(() => {
    if (frame) return frame;
    const main = loaded ? findMainContent(loaded.entities, drawing.width, drawing.height) : null;
    return main?.bounds ?? { minX: 0, minY: 0, maxX: drawing.width, maxY: drawing.height };
  }, [frame, loaded, drawing.width, drawing.height]);
  const turn = addTurns(rotation, quarterTurnOf(drawing.rotation));
  const view = useMemo(() => printView(fitted, widthPx, heightPx, turn), [fitted, widthPx, heightPx, turn]);

  useLayoutEffect(() => {
    if (!loaded || !canvasRef.current) return;
    const generation = readiness.issue();
    paint(canvasRef.current, loaded, drawing, view, deletedEntities);
    readiness.rendered(generation);
  }, [loaded, drawing, view, deletedEntities, readiness]);

  const px = 1 / view.scale;
  // Only what shows on this page goes into it, so that a tile or a zone's page carries no text of elsewhere.
  const shown = useMemo(() => {
    const region = shownRegion(view);
    const inside = (b: Bounds) => b.minX <= region.maxX && b.maxX >= region.minX && b.minY <= region.maxY && b.maxY >= region.minY;
    return {
      items: items.filter((item) => inside(geometryBounds(item.geometry))),
      cableRoutes: cableRoutes.filter((points) => points.length > 0 && inside(boundsOf(points))),
    };
  }, [items, cableRoutes, view]);
  return (
    <div className="layout-print-canvas" data-role="layout-print-canvas" data-drawing-id={drawing.id} style={{ position: 'relative', width: widthPx, height: heightPx, overflow: 'hidden' }}>
      <canvas ref={canvasRef} data-pdf-cad-canvas="" style={{ position: 'absolute', left: 0, top: 0, width: widthPx, height: heightPx }} />
      <svg data-pdf-vector="" width={widthPx} height={heightPx} style={{ position: 'absolute', left: 0, top: 0 }} aria-hidden="true">
        <g transform={`translate(${widthPx / 2} ${heightPx / 2}) rotate(${view.rotation}) scale(${view.scale}) translate(${-view.cx} ${-view.cy})`}>
          {shown.items.map((item) => (
            <PrintedItem key={item.key} item={item} px={px} textScale={textScale} />
          ))}
          {shown.cableRoutes.map((points, i) => (
            <polyline key={`cable-${i}`} data-role="layout-print-cable" points={points.map((p) => `${p.x},${p.y}`).join(' ')} fill="none" stroke="#2563eb" strokeWidth={1.2 * px} />
          ))}
        </g>
      </svg>
    </div>
  );
});

function PrintedItem({ item, px, textScale }: { item: CadItem; px: number; textScale: number }) {
  const g = item.geometry;
  if (g.kind === 'box') {
    const c = boxCentre(g);
    const fill = item.kind === 'rack' ? '#64748b' : '#3b82f6';
    const size = Math.min(g.height * 0.45, 9 * px * textScale);
    return (
      <g data-role={`layout-print-${item.kind}`} transform={`rotate(${g.rotation} ${c.x} ${c.y})`}>
        <rect x={g.x} y={g.y} width={g.width} height={g.height} fill={fill} fillOpacity={0.2} stroke={fill} strokeWidth={px} />
        <text x={c.x} y={c.y} fontSize={size} textAnchor="middle" dominantBaseline="middle" fill={PRINT_STROKE}>
          {item.label}
        </text>
      </g>
    );
  }
  const color = (item.ref as { color?: string }).color || '#38bdf8';
  const points = g.points.map((p) => `${p.x},${p.y}`).join(' ');
  if (item.kind === 'junction') return <circle cx={g.points[0].x} cy={g.points[0].y} r={4 * px} fill={color} stroke={PRINT_STROKE} strokeWidth={0.5 * px} />;
  if (item.kind === 'zone') {
    const centre = g.points.reduce((s, p) => ({ x: s.x + p.x / g.points.length, y: s.y + p.y / g.points.length }), { x: 0, y: 0 });
    return (
      <g data-role="layout-print-zone">
        <polygon points={points} fill={color} fillOpacity={0.12} stroke={color} strokeWidth={1.2 * px} />
        <text x={centre.x} y={centre.y} fontSize={10 * px * textScale} textAnchor="middle" dominantBaseline="middle" fill={PRINT_STROKE} fontWeight={600}>
          {item.label}
        </text>
      </g>
    );
  }
  if (item.kind === 'floor') return <polygon data-role="layout-print-floor" points={points} fill="none" stroke={color} strokeWidth={1.5 * px} strokeDasharray={`${6 * px} ${3 * px}`} />;
  return <polyline data-role="layout-print-route" points={points} fill="none" stroke="#7c3aed" strokeWidth={2 * px} />;
}
