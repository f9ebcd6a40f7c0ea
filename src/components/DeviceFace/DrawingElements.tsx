// The content of a device face on a face of w × h at (x, y): the drawn elements in order, then each
// placed port as the picture of its connector. Used by every view that draws device faces.
import type { ReactNode } from 'react';
import type { Port, PortType } from '../../library/types';
import { finiteOr, paintOrNone, strokeAttributes, type DrawingElement } from '../../typeEditor/drawingModel';
import { elementBoxOnFace, grilleHoles, polylinePath, powerSymbol, textColorOnFace, trianglePoints, ventSlots, type FaceBox } from '../../typeEditor/faceGeometry';
import { placedPorts } from '../../typeEditor/frontPanelGrid';
import { portShapeLayers } from '../../typeEditor/portGlyphLayers';
import { glyphLayerElement } from './GlyphLayerShape';

const GLYPH_UNITS_PER_FACE_HEIGHT = 0.0075;
const NO_TYPE_COLOR = '#94a3b8';
const DARK = '#0f172a';
const GLYPH_OUTLINE = '#f8fafc';
const HALO = 'var(--color-canvas-text-halo)';

export interface DrawingElementsProps {
  elements: ReadonlyArray<DrawingElement>;
  ports: ReadonlyArray<Port>;
  portTypes: { get(id: string): PortType | undefined };
  x: number;
  y: number;
  w: number;
  h: number;
  backgroundColor: string;
  textScale?: number;
}

function Artwork({ el, earlier, face, background, textScale }: { el: DrawingElement; earlier: ReadonlyArray<DrawingElement>; face: FaceBox; background: string; textScale: number }): ReactNode {
  const { h } = face;
  const at = (fx: number, fy: number) => ({ x: face.x + finiteOr(fx, 0) * face.w, y: face.y + finiteOr(fy, 0) * face.h });
  switch (el.kind) {
    case 'led': {
      const p = at(el.x, el.y);
      return <circle cx={p.x} cy={p.y} r={Math.max(1, finiteOr(el.size, 0.08) * h)} fill={paintOrNone(el.color)} stroke={DARK} strokeWidth={0.5} />;
    }
    case 'text': {
      const p = at(el.x, el.y);
      const size = Math.max(3, finiteOr(el.size, 0.09) * h * textScale);
      const content = typeof el.text === 'string' ? el.text : '';
      const withBackground = paintOrNone(el.bgColor) !== 'none' || paintOrNone(el.bgBorderColor) !== 'none';
      const boxW = ([...content].length * 0.58 + 0.7) * size;
      return (
        <g>
          {withBackground && (
            <rect x={p.x - boxW / 2} y={p.y - 0.75 * size} width={boxW} height={1.5 * size} rx={2} fill={paintOrNone(el.bgColor)} {...(strokeAttributes(el.bgBorderColor, finiteOr(el.bgBorderWidth, 0.01), h, 0.5) ?? {})} />
          )}
          <text x={p.x} y={p.y} fontFamily="Inter" fontWeight="normal" fontSize={size} textAnchor="middle" dominantBaseline="central" fill={textColorOnFace(el, earlier, background)} stroke={HALO} strokeWidth={Math.max(1, 0.22 * size)} paintOrder="stroke">
            {content}
          </text>
        </g>
      );
    }
    case 'rect': {
      const b = elementBoxOnFace(el, face);
      return <rect x={b.x} y={b.y} width={Math.max(0, b.w)} height={Math.max(0, b.h)} rx={finiteOr(el.rx, 0) * h} fill={paintOrNone(el.color)} {...(strokeAttributes(el.stroke, el.strokeWidth, h, 0.1) ?? {})} />;
    }
    case 'circle': {
      const p = at(el.x, el.y);
      return <circle cx={p.x} cy={p.y} r={Math.max(1, finiteOr(el.r, 0.1) * h)} fill={paintOrNone(el.color)} {...(strokeAttributes(el.stroke, el.strokeWidth, h, 0.1) ?? {})} />;
    }
    case 'triangle':
      return <polygon points={trianglePoints(elementBoxOnFace(el, face))} fill={paintOrNone(el.color)} {...(strokeAttributes(el.stroke, el.strokeWidth, h, 0.1) ?? {})} />;
    case 'line': {
      const a = at(el.x1, el.y1);
      const b = at(el.x2, el.y2);
      return <line x1={a.x} y1={a.y} x2={b.x} y2={b.y} stroke={paintOrNone(el.color)} strokeWidth={Math.max(0.5, finiteOr(el.strokeWidth, 0.02) * h)} />;
    }
    case 'polyline':
      return <path d={polylinePath(el.points, el.closed === true, face.w, face.h, face.x, face.y)} fill="none" stroke={paintOrNone(el.color)} strokeWidth={Math.max(0.5, finiteOr(el.strokeWidth, 0.02) * h)} strokeLinejoin="round" />;
    case 'vent-grille': {
      const { r, holes } = grilleHoles(elementBoxOnFace(el, face), el.rows, el.cols, el.holeRatio, el.stagger === true);
      const stroke = paintOrNone(el.stroke);
      return (
        <g>
          {holes.map((hole, i) => (
            <circle key={i} cx={hole.cx} cy={hole.cy} r={r} fill={paintOrNone(el.color)} stroke={stroke} strokeWidth={stroke === 'none' ? undefined : Math.max(0.3, finiteOr(el.strokeWidth, 0.008) * h)} />
          ))}
        </g>
      );
    }
    case 'vent-slots': {
      const stroke = paintOrNone(el.stroke);
      return (
        <g>
          {ventSlots(elementBoxOnFace(el, face), el.count, el.orientation, el.slotRatio).map((slot, i) => (
            <rect key={i} x={slot.x} y={slot.y} width={slot.w} height={slot.h} rx={slot.rx} fill={paintOrNone(el.color)} stroke={stroke} strokeWidth={stroke === 'none' ? undefined : Math.max(0.3, finiteOr(el.strokeWidth, 0.008) * h)} />
          ))}
        </g>
      );
    }
    case 'power-symbol': {
      const s = powerSymbol(elementBoxOnFace(el, face));
      const stroke = paintOrNone(el.stroke);
      return (
        <g>
          {paintOrNone(el.color) !== 'none' && <circle cx={s.cx} cy={s.cy} r={s.side / 2} fill={el.color} />}
          {stroke !== 'none' && (
            <>
              <path d={s.ringPath} fill="none" stroke={stroke} strokeWidth={s.strokeWidth} strokeLinecap="round" />
              <line {...s.bar} stroke={stroke} strokeWidth={s.strokeWidth} strokeLinecap="round" />
            </>
          )}
        </g>
      );
    }
    default:
      return null;
  }
}

function PortPicture({ port, portType, centre, unitsPerMm }: { port: Port; portType: PortType | undefined; centre: { x: number; y: number }; unitsPerMm: number }) {
  const layers = portShapeLayers(portType, port);
  return (
    <g data-port-id={port.id}>
      {layers.flatMap((layer, i) => {
        const fill = layer.color ?? portType?.color ?? NO_TYPE_COLOR;
        const stroke = layer.borderColor ?? DARK;
        const strokeWidth = layer.borderWidth === 0 ? 0 : Math.max(finiteOr(layer.borderWidth, 0.5), 0.6);
        const outlined = i === 0 && layer.kind !== 'line' && layer.kind !== 'text';
        const shape = glyphLayerElement({ layer, centre, unitsPerMm, fill, stroke, strokeWidth }, layer.id);
        return outlined ? [glyphLayerElement({ layer, centre, unitsPerMm, fill: GLYPH_OUTLINE, stroke: GLYPH_OUTLINE, strokeWidth: strokeWidth + 1 }, `${layer.id} outline`), shape] : shape;
      })}
    </g>
  );
}

export function DrawingElements({ elements, ports, portTypes, x, y, w, h, backgroundColor, textScale = 1 }: DrawingElementsProps) {
  const face: FaceBox = { x, y, w, h };
  const unitsPerMm = GLYPH_UNITS_PER_FACE_HEIGHT * h;
  return (
    <g pointerEvents="none" data-role="face-content">
      {elements.map((el, i) => (el.kind === 'port' ? null : <Artwork key={el.id ?? i} el={el} earlier={elements.slice(0, i)} face={face} background={backgroundColor} textScale={textScale} />))}
      {placedPorts(elements, ports).map((p) => (
        <PortPicture key={p.port.id} port={p.port} portType={portTypes.get(p.port.type)} centre={{ x: x + p.x * w, y: y + p.y * h }} unitsPerMm={unitsPerMm} />
      ))}
    </g>
  );
}
