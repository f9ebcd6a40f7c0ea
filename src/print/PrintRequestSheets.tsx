// The print-only sheets of the open project's pending browser prints: what `window.print()` shows
// for a print request of the schematic's current view, its zones, the Cable Schedule or the electrical panels.
import type { SchedulePrintRequest } from '../components/CableList/ExportDialog';
import type { PrintRequests } from './engine/printRequestSlots';
import { CableSchedulePrint } from './cableSchedule/CableSchedulePrint';
import { DinPanelPrintPages } from './panels/useDinPanelPrintPages';
import { DeviceLayoutPrintPages } from '../components/DeviceLayout/print/useDeviceLayoutPrintPages';
import { PrintSchematicCurrent, PrintSchematicZones } from './schematic/PrintSchematicZones';

export function PrintRequestSheets({ requests }: { requests: PrintRequests }) {
  const zones = requests.allZones?.format === 'print' ? requests.allZones : null;
  const schedule = requests.cableList?.format === 'print' ? requests.cableList : null;
  const current = requests.schematicCurrent?.format === 'print';
  const panels = requests.dinPanel?.format === 'print' ? requests.dinPanel : null;
  const plans = requests.deviceLayout?.format === 'print' ? requests.deviceLayout : null;
  return (
    <>
      {current && <PrintSchematicCurrent />}
      {zones && <PrintSchematicZones zoneKeys={zones.zoneKeys} />}
      {schedule && <CableSchedulePrint request={schedule.options as SchedulePrintRequest} />}
      {panels && <DinPanelPrintPages scope={panels.scope} />}
      {plans && <DeviceLayoutPrintPages plan={plans.plan} />}
    </>
  );
}
