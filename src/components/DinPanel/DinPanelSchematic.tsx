// The schematic of an electrical panel: one band per DIN row, holding its items in module order
// as blocks sized by their share of the row, with the empty gaps kept. It only selects.
import { tintDeviceColor, type Medium } from '../Canvas/nodes/tint';
import type { DinPanel } from '../../project/catalogue/stores';
import type { Device, DinAccessory } from '../../project/records';
import type { ResolvedRole } from '../Typography/viewTypography';
import { DIN_PX_PER_MM } from './dinDrawing';
import { dinPanelGeometry } from './dinGeometry';
import { dinPanelItems, dinSchematicRow, dinSchematicWidth as schematicWidthOf } from './dinItems';
import type { DinSelection } from './DinPanelFront';

export interface DinPanelSchematicProps {
  panel: DinPanel;
  placedDevices: ReadonlyArray<Device>;
  placedAccessories: ReadonlyArray<DinAccessory>;
  selected: DinSelection;
  onSelect?: (selection: DinSelection) => void;
  zoom?: number;
  medium?: Medium;
  dark?: boolean;
  typography: Record<string, ResolvedRole>;
}

/** The width the schematic of this panel takes, in px. */
export function dinSchematicWidth(panel: DinPanel, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<DinAccessory>, typography: Record<string, ResolvedRole>): number {
  const g = dinPanelGeometry(panel);
  return schematicWidthOf(g.modulesPerRow, dinPanelItems(panel.id, g.rows, devices, accessories, g.modulesPerRow), typography.componentLabel?.scale ?? 1);
}

export function DinPanelSchematic({ panel, placedDevices, placedAccessories, selected, onSelect, zoom = 1, medium = 'screen', dark = false, typography }: DinPanelSchematicProps) {
  const g = dinPanelGeometry(panel);
  const k = DIN_PX_PER_MM * zoom;
  const items = dinPanelItems(panel.id, g.rows, placedDevices, placedAccessories, g.modulesPerRow);
  const width = dinSchematicWidth(panel, placedDevices, placedAccessories, typography);
  const label = typography.componentLabel;
  return (
    <div className="din-schematic" data-role="din-schematic" data-panel-id={panel.id} style={{ width, paddingTop: g.topMargin * k, paddingBottom: g.bottomMargin * k }}>
      {Array.from({ length: g.rows }, (_, row) => (
        <div key={row} className="din-schematic__band" data-role="din-schematic-row" data-row={row} style={{ height: g.rowPitch * k }}>
          {dinSchematicRow(items, row, g.modulesPerRow).map((block, i) => {
            if (!block.item) return <div key={`gap-${i}`} className="din-schematic__gap" style={{ width: `${block.percent}%` }} />;
            const item = block.item;
            const tint = tintDeviceColor(item.color, medium, dark ? 'dark' : 'light');
            const isSelected = selected?.kind === item.kind && selected.id === item.id;
            return (
              <div
                key={`${item.kind}-${item.id}`}
                className={`din-schematic__block${isSelected ? ' din-schematic__block--selected' : ''}`}
                data-role="din-schematic-item"
                data-kind={item.kind}
                data-id={item.id}
                title={`Fila ${row + 1} · ${item.label}`}
                style={{ width: `${block.percent}%`, background: tint.fill, borderColor: tint.outline ?? undefined, color: label?.color ?? tint.text, fontSize: label?.size ?? 11 }}
                onClick={(event) => {
                  event.stopPropagation();
                  onSelect?.({ kind: item.kind, id: item.id });
                }}
              >
                <span className="din-schematic__label">{item.label}</span>
              </div>
            );
          })}
        </div>
      ))}
    </div>
  );
}
