// The whole project as one CAD file: the System Schematic sheet, then every rack, then the switch
// panels, side by side left to right with 60 mm between them.
import { writeRackElevationsDxf } from '../../components/Rack/export/rackElevationDxf';
import { writeSwitchPanelsDxf } from '../../components/FrontPanel/export/switchPanelDxf';
import { getNetworkDevices } from '../../components/FrontPanel/portStatus';
import { getZones, type PhysicalCableType, type Rack } from '../../project/catalogue/stores';
import type { Connection, Device, RackAccessory, TitleBlock } from '../../project/records';
import type { ZoneRecord } from '../../project/zones';
import type { CableRender } from '../../routing/types';
import { DxfWriter } from './dxfWriter';
import { schematicToDxf } from './schematicDxf';

const SHEET_GAP = 60;
const MIN_EXTENTS = Object.freeze({ x: 420, y: 297 });

export function buildProjectDxf(
  devices: ReadonlyArray<Device>,
  connections: ReadonlyArray<Connection>,
  racks: ReadonlyArray<Rack>,
  accessories: ReadonlyArray<RackAccessory>,
  titleBlock: Partial<TitleBlock> | null,
  physicalCableTypes: ReadonlyArray<PhysicalCableType>,
  zonesCatalog: ReadonlyArray<ZoneRecord> = getZones(),
  /** Cable routes already laid out for this schematic; laid out here when absent. */
  routes?: ReadonlyArray<CableRender<Connection>>,
): string {
  const dxf = new DxfWriter();
  const schematic = schematicToDxf({ devices, connections, zoneFilter: null, titleBlock, pageInfo: null, zonesCatalog, physicalCableTypes, dxf, routes });
  let right = schematic.maxX;
  let bottom = schematic.maxY;
  if (racks.length > 0) {
    const extents = writeRackElevationsDxf(racks, devices, accessories, titleBlock, dxf, right + SHEET_GAP, 0);
    right = extents.maxX;
    bottom = Math.max(bottom, extents.maxY);
  }
  if (getNetworkDevices(devices).length > 0) {
    const extents = writeSwitchPanelsDxf(devices, connections, titleBlock, dxf, right + SHEET_GAP, 0);
    right = extents.maxX;
    bottom = Math.max(bottom, extents.maxY);
  }
  return dxf.toString({ x1: 0, y1: 0, x2: Math.max(MIN_EXTENTS.x, right), y2: Math.max(MIN_EXTENTS.y, bottom) });
}
