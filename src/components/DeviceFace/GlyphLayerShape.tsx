// One layer of a port's connector picture as SVG, at a centre point and a scale in units per mm.
import { layerGeometry, type ShapeLayer } from '../../typeEditor/portGlyphLayers';

export interface GlyphLayerShapeProps {
  layer: ShapeLayer;
  centre: { x: number; y: number };
  unitsPerMm: number;
  fill: string;
  /** No border without a colour or with a width of 0. */
  stroke?: string;
  strokeWidth?: number;
}

export function GlyphLayerShape(props: GlyphLayerShapeProps) {
  return glyphLayerElement(props);
}

/**
 * The same shape as a plain element, for pictures of many layers: a face full of ports draws
 * thousands of them, and as elements they are no components for React to keep and walk.
 */
export function glyphLayerElement({ layer, centre, unitsPerMm, fill, stroke, strokeWidth }: GlyphLayerShapeProps, key?: string) {
  const g = layerGeometry(layer, centre, unitsPerMm);
  const bordered = !!stroke && (strokeWidth === undefined || strokeWidth > 0);
  const paint = { fill, stroke: bordered ? stroke : 'none', strokeWidth: bordered ? strokeWidth : undefined };
  const turn = 'rotation' in g && g.rotation ? `rotate(${g.rotation} ${g.cx} ${g.cy})` : undefined;
  switch (g.kind) {
    case 'circle':
      return <circle key={key} cx={g.cx} cy={g.cy} r={g.r} {...paint} />;
    case 'rect':
      return <rect key={key} x={g.x} y={g.y} width={g.width} height={g.height} rx={g.rx} transform={turn} {...paint} />;
    case 'polygon':
      return <polygon key={key} points={g.points} transform={turn} {...paint} />;
    case 'line':
      return <line key={key} x1={g.x1} y1={g.y1} x2={g.x2} y2={g.y2} stroke={fill} strokeWidth={g.width} />;
    case 'text':
      return (
        <text key={key} x={g.x} y={g.y} fontSize={g.size} fill={fill} textAnchor="middle" dominantBaseline="central">
          {g.text}
        </text>
      );
  }
}
