// A small picture of one face of a device (front, rear or top view) in a 260 × 110 box, drawn to
// scale with its body, its elements and its ports, and captioned with its size.
import { translate } from '../../i18n';
import { usePortTypes } from '../../library/portTypes';
import type { DeviceDrawing, Port } from '../../library/types';
import { drawingBodyStyle, RACK_OPENING_MM, RACK_UNIT_MM, type BodyStyle } from '../../typeEditor/drawingModel';
import { drawingElementsOrDefault } from '../../typeEditor/frontPanelGrid';
import { DrawingElements } from './DrawingElements';

const BOX_W = 260;
const BOX_H = 110;
const ROOM_W = 232;
const ROOM_H = 82;
const CAPTION_Y = 106;
const FACE_AREA_H = 96;
const NO_COLOR_FILL = '#334155';
const MUTED = '#94a3b8';

export interface DeviceFacePreviewProps {
  ru?: number | null;
  widthMm?: number | null;
  heightMm?: number | null;
  color?: string | null;
  drawing: DeviceDrawing | null | undefined;
  ports: ReadonlyArray<Port>;
  bodyStyle?: Partial<BodyStyle> | null;
  /** `rack` draws rack-mounted faces in the rack opening; `top` is the plan view, without caption. */
  mode?: 'rack' | 'top';
  portRows?: number | null;
  textScale?: number;
  label?: string;
}

const positive = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : null);
const clampTextScale = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? Math.min(2, Math.max(0.5, value)) : 1);

/** The face's size in millimetres, or null when a size is missing. */
export function previewFaceSize(mode: DeviceFacePreviewProps['mode'], ru: unknown, widthMm: unknown, heightMm: unknown): { width: number; height: number; rackUnits: number } | null {
  const units = positive(ru);
  if (mode === 'rack' && units !== null) {
    const width = widthMm === null || widthMm === undefined ? RACK_OPENING_MM : positive(widthMm);
    return width === null ? null : { width, height: units * RACK_UNIT_MM, rackUnits: units };
  }
  const width = positive(widthMm);
  const height = positive(heightMm);
  return width === null || height === null ? null : { width, height, rackUnits: 0 };
}

export function DeviceFacePreview({ ru, widthMm, heightMm, color, drawing, ports, bodyStyle, mode, portRows, textScale, label }: DeviceFacePreviewProps) {
  const portTypes = usePortTypes();
  const size = previewFaceSize(mode, ru, widthMm, heightMm);
  const rackMode = mode === 'rack' && positive(ru) !== null;
  if (!size) {
    return (
      <svg className="device-face-preview" width={BOX_W} height={BOX_H} viewBox={`0 0 ${BOX_W} ${BOX_H}`} role="img" aria-label={label} data-role="face-preview" data-state="placeholder">
        <rect x={1} y={1} width={BOX_W - 2} height={BOX_H - 2} rx={4} fill="none" stroke={MUTED} strokeDasharray="4 3" />
        <text x={BOX_W / 2} y={BOX_H / 2} fontSize={10} fill={MUTED} textAnchor="middle" dominantBaseline="central">
          {rackMode ? translate('Inserisci la larghezza per vedere il disegno') : translate('Inserisci larghezza e altezza per vedere il disegno')}
        </text>
      </svg>
    );
  }
  const body = { ...drawingBodyStyle(drawing, color || NO_COLOR_FILL), ...(bodyStyle ?? {}) };
  const scale = Math.min(ROOM_W / size.width, ROOM_H / size.height);
  const w = size.width * scale;
  const h = size.height * scale;
  const x = (BOX_W - w) / 2;
  const y = (FACE_AREA_H - h) / 2;
  const opening = RACK_OPENING_MM * scale;
  const elements = drawingElementsOrDefault(drawing, ports, portRows);
  return (
    <svg className="device-face-preview" width={BOX_W} height={BOX_H} viewBox={`0 0 ${BOX_W} ${BOX_H}`} role="img" aria-label={label} data-role="face-preview" data-state="drawn">
      {rackMode && <rect x={(BOX_W - opening) / 2} y={y} width={opening} height={h} fill="none" stroke="#475569" strokeDasharray="3 2" data-role="rack-opening" />}
      <rect x={x} y={y} width={w} height={h} rx={body.rx * h} fill={body.fill} stroke={body.stroke === 'none' ? 'none' : body.stroke} strokeWidth={Math.max(0.5, body.strokeWidth * h)} data-role="face-body" />
      <DrawingElements elements={elements} ports={ports} portTypes={portTypes} x={x} y={y} w={w} h={h} backgroundColor={body.fill} textScale={clampTextScale(textScale)} />
      {mode !== 'top' && (
        <text x={BOX_W / 2} y={CAPTION_Y} fontSize={9} fill={MUTED} textAnchor="middle" data-role="face-caption">
          {`${Math.round(size.width)} × ${Math.round(size.height)} mm${size.rackUnits > 0 ? ` (${size.rackUnits}U)` : ''}`}
        </text>
      )}
    </svg>
  );
}
