// One port on a device node: the picture of its connector turned for its side, coloured by its
// state, over a transparent hit circle that carries what a pointer gesture needs to know.
import { translate } from '../../../i18n';
import type { Port, PortType } from '../../../library/types';
import { layersBounds, portShapeLayers, sideRotation, type ShapeLayer } from '../../../typeEditor/portGlyphLayers';
import { GlyphLayerShape } from '../../DeviceFace/GlyphLayerShape';

export type PortHighlight = 'source' | 'valid' | 'invalid' | null;

const HIGHLIGHT_COLORS: Readonly<Record<Exclude<PortHighlight, null>, string>> = { invalid: '#dc2626', valid: '#16a34a', source: '#f59e0b' };
const OCCUPIED_COLOR = 'rgba(148,163,184,0.6)';
const NO_TYPE_COLOR = '#94a3b8';

/** The radius a port's picture reaches at a glyph scale. */
export function glyphRadius(layers: ReadonlyArray<ShapeLayer>, unitsPerMm: number): number {
  const b = layersBounds(layers);
  return (Math.max(b.width, b.height) / 2) * unitsPerMm;
}

export function portTooltip(port: Port, type: PortType | null, occupied: boolean, draggable: boolean): string {
  let text = `${port.label} · ${type ? `${type.label} (${type.connector})` : port.type}`;
  if (occupied) text += ` · ${translate('occupata')}`;
  if (draggable) text += ` · ${translate('trascina per spostare')}`;
  return text;
}

export interface PortGlyphProps {
  deviceId: string;
  port: Port;
  portType: PortType | null;
  /** The port's point, in the node's coordinates. */
  x: number;
  y: number;
  /** Its side after the device's rotation. */
  side: string;
  occupied: boolean;
  highlight: PortHighlight;
  draggable: boolean;
  unitsPerMm: number;
}

export function PortGlyph({ deviceId, port, portType, x, y, side, occupied, highlight, draggable, unitsPerMm }: PortGlyphProps) {
  const layers = portShapeLayers(portType, port);
  const radius = glyphRadius(layers, unitsPerMm);
  const color = highlight ? HIGHLIGHT_COLORS[highlight] : occupied ? OCCUPIED_COLOR : (portType?.color ?? NO_TYPE_COLOR);
  const typeColor = occupied ? NO_TYPE_COLOR : (portType?.color ?? NO_TYPE_COLOR);
  const bodyStrokeWidth = highlight ? 2.5 : 1.2;
  const turn = sideRotation(side);
  const ringRadius = Math.max(9, radius + 2);
  const centre = { x, y };
  return (
    <g className="schematic-port">
      <g pointerEvents="none" opacity={occupied ? 0.75 : undefined} transform={turn ? `rotate(${turn} ${x} ${y})` : undefined}>
        {layers.map((layer) => {
          const role = layer.role;
          if (role === 'body' || role === 'mask') {
            return <GlyphLayerShape key={layer.id} layer={layer} centre={centre} unitsPerMm={unitsPerMm} fill={occupied ? '#475569' : '#ffffff'} stroke={role === 'body' ? color : undefined} strokeWidth={bodyStrokeWidth} />;
          }
          if (role === 'opening') return <GlyphLayerShape key={layer.id} layer={layer} centre={centre} unitsPerMm={unitsPerMm} fill={typeColor} />;
          return <GlyphLayerShape key={layer.id} layer={layer} centre={centre} unitsPerMm={unitsPerMm} fill={occupied ? NO_TYPE_COLOR : (layer.color ?? typeColor)} />;
        })}
      </g>
      {draggable && <circle cx={x} cy={y} r={ringRadius} fill="none" stroke="#38bdf8" strokeDasharray="2 2" opacity={0.85} pointerEvents="none" />}
      {highlight === 'source' && <circle cx={x} cy={y} r={ringRadius} fill="none" stroke="#f59e0b" pointerEvents="none" />}
      <circle
        cx={x}
        cy={y}
        r={Math.max(10, radius)}
        fill="transparent"
        data-role="port"
        data-device-id={deviceId}
        data-port-id={port.id}
        data-port-type={port.type}
        data-occupied={occupied ? 'true' : 'false'}
        style={{ cursor: draggable ? 'move' : occupied ? 'not-allowed' : 'crosshair' }}
      >
        <title>{portTooltip(port, portType, occupied, draggable)}</title>
      </circle>
    </g>
  );
}
