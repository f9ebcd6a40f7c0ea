// The symbol drawn large about the port's point: press a layer to select it (Shift adds or removes
// it), drag to move it, drag a selected line's end handles to move its ends. Positions snap to 0.1 mm.
import { useRef, type PointerEvent as ReactPointerEvent } from 'react';
import { translate } from '../../i18n';
import type { PortType } from '../../library/types';
import { layersBounds, type ShapeLayer } from '../../typeEditor/portGlyphLayers';
import { shiftLayer, snapMm, updateLayer } from '../../typeEditor/shapeLayerEdits';
import { GlyphLayerShape } from '../DeviceFace/GlyphLayerShape';
import type { PortShapeEditing } from './usePortShapeEditing';

export const CANVAS_PX = 320;
const PX_PER_MM = 0.0075 * CANVAS_PX;
const CENTRE = { x: CANVAS_PX / 2, y: CANVAS_PX / 2 };
const SELECTED = '#fbbf24';
const HANDLE_RADIUS = 5;

type DragMode = 'move' | 'end1' | 'end2';
interface Drag {
  id: string;
  mode: DragMode;
  start: { x: number; y: number };
  before: ReadonlyArray<ShapeLayer>;
  moved: boolean;
}

const painted = (color: string | undefined) => (color && color !== 'none' ? color : undefined);

function layerPaint(layer: ShapeLayer, typeColor: string, selected: boolean): { fill: string; stroke?: string; strokeWidth?: number } {
  const fill = layer.color ?? typeColor;
  if (layer.kind === 'line' || layer.kind === 'text') return { fill: selected ? SELECTED : fill };
  if (selected) return { fill, stroke: SELECTED, strokeWidth: 2 };
  const border = painted(layer.borderColor);
  return border ? { fill, stroke: border, strokeWidth: Math.max(1, (layer.borderWidth ?? 0.5) * 4) } : { fill };
}

export function ShapeCanvas({ editing, type }: { editing: PortShapeEditing; type: PortType }) {
  const svgRef = useRef<SVGSVGElement>(null);
  const drag = useRef<Drag | null>(null);
  const { layers, selection } = editing;

  /** The pointer in millimetres from the port's point, on the 0.1 mm grid. */
  const pointerMm = (event: { clientX: number; clientY: number }) => {
    const box = svgRef.current!.getBoundingClientRect();
    const scale = box.width > 0 ? CANVAS_PX / box.width : 1;
    return { x: snapMm(((event.clientX - box.left) * scale - CENTRE.x) / PX_PER_MM), y: snapMm(((event.clientY - box.top) * scale - CENTRE.y) / PX_PER_MM) };
  };

  const press = (event: ReactPointerEvent, id: string, mode: DragMode) => {
    event.stopPropagation();
    if (event.shiftKey && mode === 'move') {
      editing.toggleSelected(id);
      return;
    }
    editing.markStep();
    if (mode === 'move') editing.select([id]);
    drag.current = { id, mode, start: pointerMm(event), before: editing.current(), moved: false };
    svgRef.current?.setPointerCapture?.(event.pointerId);
  };

  const move = (event: ReactPointerEvent) => {
    const current = drag.current;
    if (!current) return;
    const at = pointerMm(event);
    const layer = current.before.find((l) => l.id === current.id);
    if (!layer) return;
    let patch: Partial<ShapeLayer>;
    if (current.mode === 'end1') patch = { x1Mm: at.x, y1Mm: at.y };
    else if (current.mode === 'end2') patch = { x2Mm: at.x, y2Mm: at.y };
    else if (layer.kind === 'line') patch = shiftLayer(layer, at.x - current.start.x, at.y - current.start.y);
    else patch = { xMm: at.x, yMm: at.y };
    current.moved = true;
    editing.preview(updateLayer(current.before, current.id, patch));
  };

  const release = () => {
    const current = drag.current;
    drag.current = null;
    if (current?.moved) editing.commit(editing.current(), { kind: 'none' });
  };

  const bounds = layersBounds([...layers, { id: 'centre', kind: 'text', xMm: 0, yMm: 0, text: '' }]);
  const soleLine = selection.length === 1 ? layers.find((l) => l.id === selection[0] && l.kind === 'line') : undefined;
  return (
    <figure className="port-shape-editor__canvas">
      <svg
        ref={svgRef}
        width={CANVAS_PX}
        height={CANVAS_PX}
        viewBox={`0 0 ${CANVAS_PX} ${CANVAS_PX}`}
        data-role="port-shape-canvas"
        onPointerMove={move}
        onPointerUp={release}
        onPointerCancel={release}
      >
        <rect width={CANVAS_PX} height={CANVAS_PX} fill="#0b1120" data-role="port-shape-background" onPointerDown={() => editing.select([])} />
        <g stroke="#334155" strokeDasharray="4 4" pointerEvents="none">
          <line x1={CENTRE.x} y1={0} x2={CENTRE.x} y2={CANVAS_PX} />
          <line x1={0} y1={CENTRE.y} x2={CANVAS_PX} y2={CENTRE.y} />
        </g>
        {layers.map((layer) => (
          <g key={layer.id} data-role="shape-layer" data-layer-id={layer.id} data-selected={selection.includes(layer.id) ? 'true' : 'false'} style={{ cursor: 'move' }} onPointerDown={(event) => press(event, layer.id, 'move')}>
            <GlyphLayerShape layer={layer} centre={CENTRE} unitsPerMm={PX_PER_MM} {...layerPaint(layer, type.color, selection.includes(layer.id))} />
          </g>
        ))}
        {soleLine &&
          (['end1', 'end2'] as const).map((end) => (
            <circle
              key={end}
              data-role="line-end"
              data-end={end}
              cx={CENTRE.x + (end === 'end1' ? (soleLine.x1Mm ?? 0) : (soleLine.x2Mm ?? 0)) * PX_PER_MM}
              cy={CENTRE.y + (end === 'end1' ? (soleLine.y1Mm ?? 0) : (soleLine.y2Mm ?? 0)) * PX_PER_MM}
              r={HANDLE_RADIUS}
              fill={SELECTED}
              stroke="#0b1120"
              style={{ cursor: 'crosshair' }}
              onPointerDown={(event) => press(event, soleLine.id, end)}
            />
          ))}
      </svg>
      <figcaption className="muted" data-role="port-shape-size">
        {translate('{0} × {1} mm ({2})', [Math.round(bounds.width), Math.round(bounds.height), type.connector])}
      </figcaption>
    </figure>
  );
}
