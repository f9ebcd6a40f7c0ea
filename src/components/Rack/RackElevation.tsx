// The schema elevation of one rack: one row per unit from the top, blocks for what is mounted,
// empty cells that take drops and taps. Blocks can be dragged to another place or rack.
import type { DragEvent, MouseEvent } from 'react';
import { translate } from '../../i18n';
import { getRackAccessoryType } from '../../library/accessories';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import type { Rack } from '../../project/catalogue/stores';
import { rackOccupants, type RackOccupant } from '../../project/rackRules';
import type { Device, RackAccessory } from '../../project/records';
import { tintDeviceColor, type Medium, type ScreenTheme } from '../Canvas/nodes/tint';
import type { ResolvedRole } from '../Typography/viewTypography';
import { ACCESSORY_DRAG_TYPE, DEVICE_DRAG_TYPE } from './rackDrop';
import { schemaRows } from './rackIndex';
import { containerLabelFonts, rackLabelText, schemaElevationWidth, stackedRackLabels, type RackLabelMode, type SchemaLabel } from './rackLabels';
import { UNIT_PX } from './rackMetrics';

export type RackSelection = { kind: 'device' | 'accessory'; id: string } | null;

export interface RackElevationProps {
  rack: Pick<Rack, 'id' | 'totalU'>;
  devices: ReadonlyArray<Device>;
  accessories: ReadonlyArray<RackAccessory>;
  onDropAt: (unit: number, data: DataTransfer) => void;
  onSelect: (selection: RackSelection) => void;
  selected: RackSelection;
  labelMode: RackLabelMode;
  /** Whether a tap places the armed item; asked on the tap, so arming repaints no rack. */
  isTapArmed: () => boolean;
  onTapPlace: (unit: number) => void;
  medium?: Medium;
  theme?: ScreenTheme;
  typography: Record<string, ResolvedRole>;
  canDrag?: boolean;
}

const SPACER_PX = 18;
const OUR_TYPES = ['application/x-project-device-id', 'application/x-rack-accessory-spec', 'application/x-rack-accessory-id'];
const accepts = (event: DragEvent) => OUR_TYPES.some((t) => event.dataTransfer.types.includes(t));

interface BlockInfo {
  title: string;
  label: string;
  contents: string[];
  fill: string;
  text: string;
  outline: string | null;
}

function unitRange(o: RackOccupant) {
  const p = o.rackPosition ?? 0;
  return o.ru > 1 ? `U${p}-U${p + Math.ceil(o.ru) - 1}` : `U${p}`;
}

export function occupantInfo(o: RackOccupant, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<RackAccessory>, labelMode: RackLabelMode, medium: Medium, theme: ScreenTheme): BlockInfo | null {
  if (o.kind === 'device') {
    const device = devices.find((d) => d.id === o.id);
    if (!device) return null;
    const type = getEffectiveDeviceTypeCached(device);
    const tint = tintDeviceColor(type.color, medium, theme, type.textColor);
    return { title: `${unitRange(o)} · ${type.partNumber ?? type.name}`, label: rackLabelText(device, labelMode, type.partNumber), contents: [], fill: tint.fill, text: tint.text, outline: tint.outline };
  }
  const accessory = accessories.find((a) => a.id === o.id);
  if (!accessory) return null;
  const type = getRackAccessoryType(accessory.typeId);
  const contents = type?.holdsDevices ? devices.filter((d) => d.containerId === accessory.id).map((d) => rackLabelText(d, labelMode, getEffectiveDeviceTypeCached(d).partNumber)) : [];
  const tint = tintDeviceColor(type?.color ?? '#57534e', medium, theme);
  const title = `${unitRange(o)} · ${type?.name ?? accessory.typeId}${contents.length ? ` ${translate('· Contiene: {0}', [contents.join(', ')])}` : ''}`;
  return { title, label: accessory.label, contents, fill: tint.fill, text: tint.text, outline: tint.outline };
}

/** The labels the schema column must have room for. */
export function schemaLabels(rackId: string, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<RackAccessory>, labelMode: RackLabelMode): SchemaLabel[] {
  return rackOccupants(devices, accessories, rackId).flatMap((o) => {
    const info = occupantInfo(o, devices, accessories, labelMode, 'print', 'light');
    return info ? [{ text: info.label, ru: o.ru, contents: info.contents }] : [];
  });
}

export function RackElevation({ rack, devices, accessories, onDropAt, onSelect, selected, labelMode, isTapArmed, onTapPlace, medium = 'screen', theme = 'dark', typography, canDrag = true }: RackElevationProps) {
  const occupants = rackOccupants(devices, accessories, rack.id);
  const rows = schemaRows(occupants, Number(rack.totalU));
  const nameRole = typography.deviceLabel;
  const contentsRole = typography.containerContents;
  const unitRole = typography.unitNumber;
  const width = schemaElevationWidth(schemaLabels(rack.id, devices, accessories, labelMode), { nameScale: nameRole?.scale ?? 1, contentsScale: contentsRole?.scale ?? 1 });

  const dropProps = (unit: number) => ({
    onDragOver: (event: DragEvent) => {
      if (!accepts(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = event.dataTransfer.types.includes('application/x-rack-accessory-spec') ? 'copy' : 'move';
    },
    onDrop: (event: DragEvent) => {
      if (!accepts(event)) return;
      event.preventDefault();
      const target = event.currentTarget as HTMLElement;
      const rect = target.getBoundingClientRect();
      const span = Number(target.dataset.span ?? 1);
      const offset = rect.height > 0 ? Math.min(span - 1, Math.max(0, Math.floor(((event.clientY - rect.top) / rect.height) * span))) : 0;
      onDropAt(unit + offset, event.dataTransfer);
    },
  });

  const emptyCell = (unit: number, column: 'full' | 'left' | 'right', span = 1) => (
    <div
      key={`${unit}-${column}`}
      className="rack-schema__cell rack-schema__cell--empty"
      data-role="rack-unit"
      data-rack-id={rack.id}
      data-unit={unit}
      data-column={column}
      data-span={span}
      onClick={() => isTapArmed() && onTapPlace(unit)}
      {...dropProps(unit)}
    >
      {column === 'full' ? unit : '+'}
    </div>
  );

  const block = (o: RackOccupant, span: number) => {
    const info = occupantInfo(o, devices, accessories, labelMode, medium, theme);
    if (!info) return emptyCell(o.rackPosition ?? 1, o.column);
    const unit = o.rackPosition ?? 1;
    const isSelected = selected?.kind === o.kind && selected.id === o.id;
    const stacked = stackedRackLabels(span, info.contents, contentsRole?.scale ?? 1);
    const heightPx = span * UNIT_PX;
    const lines = 1 + stacked.lines.length;
    const fonts = containerLabelFonts(heightPx, lines, nameRole?.scale ?? 1, contentsRole?.scale ?? 1);
    const onClick = (event: MouseEvent) => {
      event.stopPropagation();
      if (isTapArmed()) {
        const rect = (event.currentTarget as HTMLElement).getBoundingClientRect();
        const offset = rect.height > 0 ? Math.min(span - 1, Math.max(0, Math.floor(((event.clientY - rect.top) / rect.height) * span))) : 0;
        onTapPlace(unit + offset);
      } else onSelect({ kind: o.kind, id: o.id });
    };
    return (
      <div
        key={`${o.kind}-${o.id}`}
        className={`rack-schema__cell rack-schema__block${isSelected ? ' rack-schema__block--selected' : ''}`}
        style={{ background: info.fill, color: nameRole?.color ?? info.text, borderColor: info.outline ?? undefined }}
        title={info.title}
        data-role="rack-occupant"
        data-kind={o.kind}
        data-id={o.id}
        data-unit={unit}
        data-span={span}
        draggable={canDrag}
        onDragStart={(event) => {
          event.dataTransfer.setData(o.kind === 'device' ? DEVICE_DRAG_TYPE : ACCESSORY_DRAG_TYPE, o.id);
          event.dataTransfer.effectAllowed = 'move';
        }}
        onClick={onClick}
        {...dropProps(unit)}
      >
        <span className="rack-schema__label" style={info.contents.length ? { fontSize: fonts.name, fontWeight: 500 } : { fontSize: nameRole?.size ?? 11 }}>
          {info.label}
        </span>
        {stacked.lines.map((line, i) => (
          <span key={i} className="rack-schema__contents" style={{ fontSize: fonts.contents, color: contentsRole?.color ?? undefined }}>
            {line}
          </span>
        ))}
      </div>
    );
  };

  return (
    <div className="rack-schema" data-role="rack-schema" data-rack-id={rack.id} style={{ width, paddingTop: SPACER_PX, paddingBottom: SPACER_PX }}>
      {rows.map((row) => (
        <div key={row.unit} className="rack-schema__row" style={{ height: row.span * UNIT_PX }}>
          <span className="rack-schema__number" style={{ fontSize: unitRole?.size ?? 10, color: unitRole?.color ?? undefined }}>
            {row.unit}
          </span>
          {row.kind === 'empty' && emptyCell(row.unit, 'full')}
          {row.kind === 'full' && block(row.occupant, row.span)}
          {row.kind === 'split' && (
            <>
              {row.left ? block(row.left, row.span) : emptyCell(row.unit, 'left', row.span)}
              {row.right ? block(row.right, row.span) : emptyCell(row.unit, 'right', row.span)}
            </>
          )}
        </div>
      ))}
    </div>
  );
}
