// The proportional front of an electrical panel at 0.45 px per mm × zoom: the recess box of a
// flush panel, the frame, the rails with their module ticks and row numbers, the devices with
// their face drawings and the modular accessories. It takes drops and taps on a row.
import type { DragEvent, MouseEvent } from 'react';
import { translate } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { usePortTypes } from '../../library/portTypes';
import type { DinPanel } from '../../project/catalogue/stores';
import type { Device, DinAccessory } from '../../project/records';
import { drawingBodyStyle } from '../../typeEditor/drawingModel';
import { drawingElementsOrDefault } from '../../typeEditor/frontPanelGrid';
import { DrawingElements } from '../DeviceFace/DrawingElements';
import type { ResolvedRole } from '../Typography/viewTypography';
import { DIN_PX_PER_MM } from './dinDrawing';
import { DIN_DEVICE_DRAG_TYPE, DIN_MODULE_DRAG_TYPE } from './dinDrop';
import { dinPanelGeometry } from './dinGeometry';
import { dinPanelItems, type DinItem } from './dinItems';
import { dinRowAt } from './dinSlots';

export type DinSelection = { kind: 'device' | 'accessory'; id: string } | null;

export interface DinPanelFrontProps {
  panel: DinPanel;
  zoom?: number;
  placedDevices: ReadonlyArray<Device>;
  placedAccessories: ReadonlyArray<DinAccessory>;
  selected: DinSelection;
  onSelect?: (selection: DinSelection) => void;
  /** Paper drawing: white background and dark outlines whatever the theme. */
  printBackground?: boolean;
  typography: Record<string, ResolvedRole>;
  dark?: boolean;
  /** A drop or a tap on a row; only given where the drawing takes them. */
  onDropAt?: (row: number, data: DataTransfer) => void;
  onTapRow?: (row: number) => void;
}

const SELECTED = '#facc15';
const RAIL = '#475569';
const RECESS = '#f59e0b';
const ITEM_OUTLINE = '#0f172a';
const DEFAULT_DEVICE_HEIGHT_MM = 90;
const ACCESSORY_HEIGHT_MM = 90;
const OUR_TYPES = [DIN_DEVICE_DRAG_TYPE, DIN_MODULE_DRAG_TYPE];

export function DinPanelFront({ panel, zoom = 1, placedDevices, placedAccessories, selected, onSelect, printBackground = false, typography, dark = false, onDropAt, onTapRow }: DinPanelFrontProps) {
  const portTypes = usePortTypes();
  const g = dinPanelGeometry(panel);
  const k = DIN_PX_PER_MM * zoom;
  const darkScreen = dark && !printBackground;
  const background = darkScreen ? '#0b1120' : '#ffffff';
  const outline = darkScreen ? '#ffffff' : '#0f172a';
  const width = g.outerWidth * k;
  const height = g.outerHeight * k;
  const items = dinPanelItems(panel.id, g.rows, placedDevices, placedAccessories, g.modulesPerRow);
  const devicesById = new Map(placedDevices.map((d) => [d.id, d]));
  const railHeight = Math.max(6, 12 * k);
  const rowTop = (row: number) => (g.topMargin + row * g.rowPitch) * k;
  const rowNumberRole = typography.rowNumber;
  const annotationRole = typography.annotation;

  const rowOf = (event: { clientY: number; currentTarget: Element }) => dinRowAt(event.clientY - event.currentTarget.getBoundingClientRect().top, zoom, g);
  const accepts = (event: DragEvent) => !!onDropAt && OUR_TYPES.some((t) => event.dataTransfer.types.includes(t));

  const rails = Array.from({ length: g.rows }, (_, row) => {
    const y = rowTop(row) + (g.rowPitch * k - railHeight) / 2;
    const x1 = g.sideFrame * k;
    return (
      <g key={`rail-${row}`} data-role="din-rail" data-row={row}>
        <rect x={x1} y={y} width={g.moduleAreaWidth * k} height={railHeight} rx={1.5} fill={RAIL} />
        {Array.from({ length: g.modulesPerRow + 1 }, (_, m) => {
          const x = x1 + m * g.modulePitch * k;
          return <line key={m} x1={x} x2={x} y1={y - 4} y2={y + railHeight + 4} stroke={outline} strokeWidth={0.5} />;
        })}
        <text x={x1 - 6} y={y + railHeight / 2} textAnchor="end" dominantBaseline="central" fontFamily="Inter" fontSize={rowNumberRole?.size ?? 9} fill={rowNumberRole?.color ?? outline}>
          {row + 1}
        </text>
      </g>
    );
  });

  const drawItem = (item: DinItem) => {
    const x = (g.sideFrame + item.moduleStart * g.modulePitch) * k;
    const w = item.moduleWidth * g.modulePitch * k;
    const isSelected = selected?.kind === item.kind && selected.id === item.id;
    const select = (event: MouseEvent) => {
      if (onTapRow) return;
      event.stopPropagation();
      onSelect?.({ kind: item.kind, id: item.id });
    };
    const common = { 'data-role': 'din-item', 'data-kind': item.kind, 'data-id': item.id, 'data-row': item.row, 'data-module': item.moduleStart, onClick: select, style: { cursor: onSelect ? 'pointer' : undefined } };
    if (item.kind === 'accessory') {
      const h = ACCESSORY_HEIGHT_MM * k;
      const y = rowTop(item.row) + (g.rowPitch * k - h) / 2;
      return (
        <g key={`a-${item.id}`} {...common}>
          <title>{item.label}</title>
          <rect x={x} y={y} width={w} height={h} rx={1.5} fill={item.color} stroke={isSelected ? SELECTED : ITEM_OUTLINE} strokeWidth={isSelected ? 2 : 0.5} />
        </g>
      );
    }
    const device = devicesById.get(item.id);
    const type = device ? getEffectiveDeviceTypeCached(device) : null;
    const heightMm = typeof type?.physicalHeightMm === 'number' && type.physicalHeightMm > 0 ? type.physicalHeightMm : DEFAULT_DEVICE_HEIGHT_MM;
    const h = heightMm * k;
    const y = rowTop(item.row) + (g.rowPitch * k - h) / 2;
    const body = drawingBodyStyle(type?.drawing, type?.color || '#334155');
    return (
      <g key={`d-${item.id}`} {...common}>
        <title>{item.label}</title>
        <rect x={x} y={y} width={w} height={h} fill={background} />
        <rect x={x} y={y} width={w} height={h} fill={body.fill} stroke={body.stroke === 'none' ? outline : body.stroke} strokeWidth={0.5} />
        {type && <DrawingElements elements={drawingElementsOrDefault(type.drawing, type.ports ?? [], type.portRows)} ports={type.ports ?? []} portTypes={portTypes} x={x} y={y} w={w} h={h} backgroundColor={body.fill} />}
        {isSelected && <rect x={x} y={y} width={w} height={h} fill="none" stroke={SELECTED} strokeWidth={2} />}
      </g>
    );
  };

  const recess =
    g.recessWidth !== null && g.recessHeight !== null
      ? (() => {
          const rx = ((g.outerWidth - g.recessWidth) / 2) * k;
          const ry = ((g.outerHeight - g.recessHeight) / 2) * k;
          return (
            <g data-role="din-recess">
              <rect x={rx} y={ry} width={g.recessWidth * k} height={g.recessHeight * k} fill="none" stroke={RECESS} strokeDasharray="4 3" />
              <text x={rx + 4} y={ry - 4} fontFamily="Inter" fontSize={annotationRole?.size ?? 9} fill={annotationRole?.color ?? RECESS}>
                {translate('Scatola incasso {0}×{1}mm', [Math.round(g.recessWidth), Math.round(g.recessHeight)])}
              </text>
            </g>
          );
        })()
      : null;

  return (
    <svg
      className="din-front"
      data-role="din-front"
      data-panel-id={panel.id}
      data-pdf-vector={printBackground ? 'true' : undefined}
      width={width}
      height={height}
      viewBox={`0 0 ${width} ${height}`}
      overflow="visible"
      style={{ cursor: onTapRow ? 'pointer' : undefined }}
      onDragOver={(event) => {
        if (!accepts(event)) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = event.dataTransfer.types.includes(DIN_MODULE_DRAG_TYPE) ? 'copy' : 'move';
      }}
      onDrop={(event) => {
        if (!accepts(event)) return;
        event.preventDefault();
        onDropAt?.(rowOf(event), event.dataTransfer);
      }}
      onClick={(event) => onTapRow?.(rowOf(event))}
    >
      <rect x={0} y={0} width={width} height={height} fill={background} />
      {recess}
      <rect x={0.75} y={0.75} width={Math.max(0, width - 1.5)} height={Math.max(0, height - 1.5)} rx={3} fill="none" stroke={outline} strokeWidth={1.5} />
      <rect x={g.sideFrame * k} y={g.topMargin * k} width={g.moduleAreaWidth * k} height={g.moduleAreaHeight * k} fill="none" stroke={outline} strokeWidth={0.5} />
      {rails}
      {items.map(drawItem)}
    </svg>
  );
}
