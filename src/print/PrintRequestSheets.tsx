// The print-only sheets of the open project's pending browser prints: what `window.print()` shows
// for a print request of the schematic's current view, its zones, the Cable Schedule, the electrical
// panels or the switches' front panels.
import type { SchedulePrintRequest } from '../components/CableList/ExportDialog';
import type { PrintRequests } from './engine/printRequestSlots';
import { CableSchedulePrint } from './cableSchedule/CableSchedulePrint';
import { FrontPanelPrintPages } from './frontPanel/useFrontPanelPrintPages';
import { DinPanelPrintPages } from './panels/useDinPanelPrintPages';
import { DeviceLayoutPrintPages } from '../components/DeviceLayout/print/useDeviceLayoutPrintPages';
import { PrintSchematicCurrent, PrintSchematicZones } from './schematic/PrintSchematicZones';

export function PrintRequestSheets({ requests }: { requests: PrintRequests }) {
  const zones = requests.allZones?.format === 'print' ? requests.allZones : null;
  const schedule = requests.cableList?.format === 'print' ? requests.cableList : null;
  const current = requests.schematicCurrent?.format === 'print';
  const panels = requests.dinPanel?.format === 'print' ? requests.dinPanel : null;
  const plans = requests.deviceLayout?.format === 'print' ? requests.deviceLayout : null;
  const switches = requests.frontPanel?.format === 'print' ? requests.frontPanel : null;
  return (
    <>
      {current && <PrintSchematicCurrent />}
      {zones && <PrintSchematicZones zoneKeys={zones.zoneKeys} />}
      {schedule && <CableSchedulePrint request={schedule.options as SchedulePrintRequest} />}
      {panels && <DinPanelPrintPages scope={panels.scope} />}
      {plans && <DeviceLayoutPrintPages plan={plans.plan} />}
      {switches && <FrontPanelPrintPages scope={switches.scope} />}
    </>
  );
}
