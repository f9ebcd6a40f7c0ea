// The whole project for the browser's print, in the order of its PDF: the schematic's zones, every
// rack, every electrical panel, every switch's front panel, then the floor plans.
import { DeviceLayoutPrintPages } from '../../components/DeviceLayout/print/useDeviceLayoutPrintPages';
import { FrontPanelPrintPages } from '../frontPanel/useFrontPanelPrintPages';
import { DinPanelPrintPages } from '../panels/useDinPanelPrintPages';
import { RackPrintPages } from '../rack/RackPrintPages';
import { PrintSchematicZones } from '../schematic/PrintSchematicZones';

export function FullProjectPrintPages() {
  return (
    <div data-role="full-project-print-pages">
      <PrintSchematicZones zoneKeys={null} />
      <RackPrintPages scope={null} />
      <DinPanelPrintPages scope={null} />
      <FrontPanelPrintPages scope={null} />
      <DeviceLayoutPrintPages />
    </div>
  );
}
