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

export function GlyphLayerShape({ layer, centre, unitsPerMm, fill, stroke, strokeWidth }: GlyphLayerShapeProps) {
  const g = layerGeometry(layer, centre, unitsPerMm);
  const bordered = !!stroke && (strokeWidth === undefined || strokeWidth > 0);
  const paint = { fill, stroke: bordered ? stroke : 'none', strokeWidth: bordered ? strokeWidth : undefined };
  const turn = 'rotation' in g && g.rotation ? `rotate(${g.rotation} ${g.cx} ${g.cy})` : undefined;
  switch (g.kind) {
    case 'circle':
      return <circle cx={g.cx} cy={g.cy} r={g.r} {...paint} />;
    case 'rect':
      return <rect x={g.x} y={g.y} width={g.width} height={g.height} rx={g.rx} transform={turn} {...paint} />;
    case 'polygon':
      return <polygon points={g.points} transform={turn} {...paint} />;
    case 'line':
      return <line x1={g.x1} y1={g.y1} x2={g.x2} y2={g.y2} stroke={fill} strokeWidth={g.width} />;
    case 'text':
      return (
        <text x={g.x} y={g.y} fontSize={g.size} fill={fill} textAnchor="middle" dominantBaseline="central">
          {g.text}
        </text>
      );
  }
}
