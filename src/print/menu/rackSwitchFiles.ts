// The racks and switches as files: the racks' bill of materials as CSV, and the rack elevations,
// the switch front panels and the whole project as DXF.
import { saveBlobAs } from '../../components/files/fileService';
import { frontPanelsDxfFileName, projectDxfFileName, rackListCsvFileName, racksDxfFileName } from '../../components/files/printFileNames';
import { writeSwitchPanelsDxf } from '../../components/FrontPanel/export/switchPanelDxf';
import { rackListCsv } from '../../components/Rack/export/rackListCsv';
import { writeRackElevationsDxf } from '../../components/Rack/export/rackElevationDxf';
import type { PhysicalCableType, Rack } from '../../project/catalogue/stores';
import type { Connection, Device, RackAccessory, TitleBlock } from '../../project/records';
import type { ZoneRecord } from '../../project/zones';
import { csvBlob } from '../../utils/csv';
import { downloadDxf } from '../dxf/downloadDxf';
import { buildProjectDxf } from '../dxf/projectDxf';

export interface RackSwitchFilesInput {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  racks: ReadonlyArray<Rack>;
  accessories: ReadonlyArray<RackAccessory>;
  zones: ReadonlyArray<ZoneRecord>;
  physicalCableTypes: ReadonlyArray<PhysicalCableType>;
  titleBlock: Partial<TitleBlock>;
}

export const saveRackListCsv = (input: RackSwitchFilesInput): Promise<void> =>
  saveBlobAs(csvBlob(rackListCsv(input.racks, input.devices, input.accessories)), rackListCsvFileName(input.titleBlock.projectName), { extensions: ['csv'] });

export const saveRacksDxf = (input: RackSwitchFilesInput): Promise<void> =>
  downloadDxf(writeRackElevationsDxf(input.racks, input.devices, input.accessories, input.titleBlock), racksDxfFileName(input.titleBlock.projectName));

export const saveFrontPanelsDxf = (input: RackSwitchFilesInput): Promise<void> =>
  downloadDxf(writeSwitchPanelsDxf(input.devices, input.connections, input.titleBlock), frontPanelsDxfFileName(input.titleBlock.projectName));

export const saveProjectDxf = (input: RackSwitchFilesInput): Promise<void> =>
  downloadDxf(
    buildProjectDxf(input.devices, input.connections, input.racks, input.accessories, input.titleBlock, input.physicalCableTypes, input.zones),
    projectDxfFileName(input.titleBlock.projectName),
  );
