// A device on the schematic: a rounded box in its type's colour with its ports on the sides, the
// port numbers inside, captions of grouped port types outside, and its name with its code in the
// middle. The same node draws on the canvas and on printed sheets; it holds no screen-only state.
import { memo, useMemo } from 'react';
import { translate } from '../../../i18n';
import type { EffectiveDeviceType } from '../../../library/deviceTypes';
import { portAnchorPoint } from '../../../library/portGeometry';
import { portGroupCaptions, PORT_CAPTION_FONT_SIZE } from '../../../library/portCaptions';
import type { PortTypeMap } from '../../../library/portTypes';
import { portKey } from '../../../project/portUse';
import type { Rect } from '../../../routing/types';
import { fitGlyphScale, portShapeLayers } from '../../../typeEditor/portGlyphLayers';
import { FULL_DETAIL, type DetailFlags } from '../levelOfDetail';
import { placeDeviceCaption, svgBaseline } from './captions';
import { HaloText } from './HaloText';
import { deviceCode, placeDeviceLabel } from './deviceLabel';
import { LABEL_FONT_FAMILY, type TextMeasurer } from './labelFonts';
import { PortGlyph, type PortHighlight } from './PortGlyph';
import { placeSidePorts, type PlacedPort } from './portPlacement';
import { tintDeviceColor, type Medium, type ScreenTheme } from './tint';

export const DEFAULT_BORDER_COLOR = 'rgba(255,255,255,0.35)';
const GUEST_COLOR = '#38bdf8';
const SELECTED_COLOR = '#facc15';
const MULTI_SELECTED_COLOR = '#22d3ee';
const CORNER_RADIUS = 8;
const PORT_NUMBER_INSET = 8;
const NO_OBSTACLES: Rect[] = [];

export interface NodeDevice {
  id: string;
  x: number;
  y: number;
  rotation?: number;
  label?: unknown;
  uniqueCode?: unknown;
  zone?: unknown;
}

export interface DeviceNodeProps {
  device: NodeDevice;
  type: EffectiveDeviceType;
  portTypes: PortTypeMap;
  selected?: boolean;
  multiSelected?: boolean;
  /** "device\u0000port" keys of every used port of the project. */
  occupiedPorts: ReadonlySet<string>;
  highlightedPort?: { portId: string; state: 'valid' | 'invalid' } | null;
  armedPortId?: string | null;
  guest?: boolean;
  guestZoneLabel?: string | null;
  showGuestCaption?: boolean;
  captionObstacles?: ReadonlyArray<Rect>;
  draggablePorts?: boolean;
  portCaptionsAllowed?: boolean;
  labelScale?: number;
  detail?: DetailFlags;
  /** Off when the screen hides the "model / part number" layer: a code that is only the type's part number is left out. */
  showPartNumber?: boolean;
  medium?: Medium;
  theme?: ScreenTheme;
  monochrome?: boolean;
  measurer: TextMeasurer;
}

function portNumberPlacement(p: PlacedPort): { x: number; y: number; anchor: 'start' | 'end'; rotate: boolean } {
  switch (p.side) {
    case 'left':
      return { x: p.x + PORT_NUMBER_INSET, y: p.y, anchor: 'start', rotate: false };
    case 'right':
      return { x: p.x - PORT_NUMBER_INSET, y: p.y, anchor: 'end', rotate: false };
    case 'top':
      return { x: p.x, y: p.y + PORT_NUMBER_INSET, anchor: 'end', rotate: true };
    default:
      return { x: p.x, y: p.y - PORT_NUMBER_INSET, anchor: 'start', rotate: true };
  }
}

function DeviceNodeImpl({
  device,
  type,
  portTypes,
  selected = false,
  multiSelected = false,
  occupiedPorts,
  highlightedPort = null,
  armedPortId = null,
  guest = false,
  guestZoneLabel = null,
  showGuestCaption = true,
  captionObstacles = NO_OBSTACLES,
  draggablePorts = false,
  portCaptionsAllowed = true,
  labelScale = 1,
  detail = FULL_DETAIL,
  showPartNumber = true,
  medium = 'screen',
  theme = 'dark',
  monochrome = false,
  measurer,
}: DeviceNodeProps) {
  const rotation = device.rotation ?? 0;
  const label = typeof device.label === 'string' ? device.label : '';
  const codeLine = deviceCode(device, type);
  const code = codeLine.isPartNumber && !showPartNumber ? '' : codeLine.text;
  const codeClass = codeLine.isPartNumber ? 'schematic-device-code schematic-device-part-number' : 'schematic-device-code';
  const { width, height } = type;

  const ports = useMemo(() => placeSidePorts(type, rotation), [type, rotation]);
  const unitsPerMm = useMemo(() => {
    const box = { width, height };
    return fitGlyphScale(
      ports.map((p) => p.port),
      (port) => portAnchorPoint(box, port),
      (port) => portShapeLayers(portTypes.get(port.type), port),
    );
  }, [ports, width, height, portTypes]);
  const groupCaptions = useMemo(() => portGroupCaptions(type, rotation, portTypes), [type, rotation, portTypes]);
  const placedLabel = useMemo(() => placeDeviceLabel(type, rotation, label, code, labelScale, measurer), [type, rotation, label, code, labelScale, measurer]);

  const mono = monochrome && medium === 'print';
  const tint = tintDeviceColor(type.color, medium, theme, type.textColor);
  const fill = mono ? '#ffffff' : tint.fill;
  const textColor = mono ? '#000000' : tint.text;
  const outline = mono ? '#000000' : type.borderColor === DEFAULT_BORDER_COLOR ? (tint.outline ?? type.borderColor) : (type.borderColor ?? tint.outline ?? 'none');
  const isGuest = guest && !mono;
  const stroke = selected ? SELECTED_COLOR : multiSelected ? MULTI_SELECTED_COLOR : isGuest ? GUEST_COLOR : outline;
  const strokeWidth = selected || multiSelected ? 3 : isGuest ? 2 : (type.borderWidth ?? 1);
  const turn = rotation ? `rotate(${rotation} ${width / 2} ${height / 2})` : undefined;
  const halo = medium === 'print' ? '#ffffff' : 'var(--color-canvas-text-halo)';
  const scale = labelScale;

  const guestCaption = useMemo(() => {
    if (!guest || !showGuestCaption) return null;
    const zoneName = typeof device.zone === 'string' ? device.zone.trim() : '';
    const text = guestZoneLabel || zoneName || translate('Senza zona');
    return { text, placement: placeDeviceCaption(type, type.ports, rotation, text, device, captionObstacles) };
  }, [guest, showGuestCaption, guestZoneLabel, device, type, rotation, captionObstacles]);

  return (
    <g className="schematic-device" transform={`translate(${device.x} ${device.y})`} data-device-id={device.id}>
      {isGuest && !selected && <rect x={-6} y={-6} width={width + 12} height={height + 12} rx={12} fill={GUEST_COLOR} opacity={0.12} transform={turn} pointerEvents="none" />}
      <rect
        data-role="device-body"
        data-device-id={device.id}
        x={0}
        y={0}
        width={width}
        height={height}
        rx={CORNER_RADIUS}
        fill={fill}
        stroke={stroke}
        strokeWidth={strokeWidth}
        strokeDasharray={isGuest && !selected ? '5 3' : undefined}
        transform={turn}
      />
      {detail.portDots &&
        ports.map((p) => {
          const highlight: PortHighlight = armedPortId === p.port.id ? 'source' : highlightedPort?.portId === p.port.id ? highlightedPort.state : null;
          return (
            <PortGlyph
              key={p.port.id}
              deviceId={device.id}
              port={p.port}
              portType={portTypes.get(p.port.type)}
              x={p.x}
              y={p.y}
              side={p.side}
              occupied={occupiedPorts.has(portKey(device.id, p.port.id))}
              highlight={highlight}
              draggable={draggablePorts}
              unitsPerMm={unitsPerMm}
            />
          );
        })}
      <g pointerEvents="none" fontFamily={LABEL_FONT_FAMILY}>
        {detail.portCaptions &&
          portCaptionsAllowed &&
          groupCaptions.map((c) => (
            <HaloText key={c.key} halo={halo} className="schematic-port-caption" x={c.x} y={c.y} textAnchor={c.anchor} dominantBaseline={c.baseline} fontSize={PORT_CAPTION_FONT_SIZE * scale} fill={c.color}>
              {c.text}
            </HaloText>
          ))}
        {detail.portNumbers &&
          ports.map((p) => {
            const at = portNumberPlacement(p);
            return (
              <text
                key={p.port.id}
                className="schematic-port-number"
                x={at.x}
                y={at.y}
                textAnchor={at.anchor}
                dominantBaseline="central"
                fontSize={6.5 * scale}
                fontWeight={700}
                fill={textColor}
                opacity={0.85}
                transform={at.rotate ? `rotate(-90 ${at.x} ${at.y})` : undefined}
              >
                {p.port.label}
              </text>
            );
          })}
        {guestCaption && (
          <HaloText
            halo={halo}
            className="schematic-guest-caption"
            x={guestCaption.placement.x}
            y={guestCaption.placement.y}
            textAnchor={guestCaption.placement.anchor}
            dominantBaseline={svgBaseline(guestCaption.placement.baseline)}
            fontSize={9 * scale}
            fill={GUEST_COLOR}
          >
            {guestCaption.text}
          </HaloText>
        )}
        <g className="schematic-device-label" textAnchor="middle">
          {placedLabel.fit.nameLines.map((line, i) => (
            <text key={`n${i}`} className="schematic-device-name" x={placedLabel.x} y={placedLabel.nameBaselines[i]} fontSize={placedLabel.nameFontSize} fontWeight={600} fill={textColor}>
              {line}
            </text>
          ))}
          {placedLabel.fit.codeLines.map((line, i) =>
            line === '' ? null : (
              <text key={`c${i}`} className={codeClass} x={placedLabel.x} y={placedLabel.codeBaselines[i]} fontSize={placedLabel.fit.codeFontSize} fontWeight={400} fill={textColor} opacity={0.75}>
                {line}
              </text>
            ),
          )}
        </g>
      </g>
    </g>
  );
}

export const DeviceNode = memo(DeviceNodeImpl);
