// The print-only sheets of the open project's pending browser prints: what `window.print()` shows
// for each print request slot. Every slot has its sheets here, so a print from the menu never falls
// back to printing the screen; while one of them is pending the workspace is left out of the print.
import type { ReactNode } from 'react';
import type { SchedulePrintRequest } from '../components/CableList/ExportDialog';
import type { PrintRequests, PrintSlot, SlotRequest } from './engine/printRequestSlots';
import { CableSchedulePrint } from './cableSchedule/CableSchedulePrint';
import { PrintCommissioning } from './commissioning/PrintCommissioning';
import { PrintEquipmentSchedule } from './equipmentSchedule/PrintEquipmentSchedule';
import { FrontPanelPrintPages } from './frontPanel/useFrontPanelPrintPages';
import { FullProjectPrintPages } from './fullProject/FullProjectPrintPages';
import { DinPanelPrintPages } from './panels/useDinPanelPrintPages';
import { RackPrintPages } from './rack/RackPrintPages';
import { DeviceLayoutPrintPages } from '../components/DeviceLayout/print/useDeviceLayoutPrintPages';
import { PrintSchematicCaptureWindow, PrintSchematicCurrent, PrintSchematicZones } from './schematic/PrintSchematicZones';

/** The sheets of each slot's print, in the order they print when several are pending. */
const SHEETS_OF: { [S in PrintSlot]: (request: SlotRequest<S>) => ReactNode } = {
  schematicCurrent: () => <PrintSchematicCurrent />,
  captureWindow: (r) => <PrintSchematicCaptureWindow area={r.window} />,
  allZones: (r) => <PrintSchematicZones zoneKeys={r.zoneKeys} />,
  fullProject: () => <FullProjectPrintPages />,
  cableList: (r) => <CableSchedulePrint request={r.options as SchedulePrintRequest} />,
  rack: (r) => <RackPrintPages scope={r.scope} plan={r.plan} />,
  dinPanel: (r) => <DinPanelPrintPages scope={r.scope} />,
  frontPanel: (r) => <FrontPanelPrintPages scope={r.scope} />,
  deviceLayout: (r) => <DeviceLayoutPrintPages plan={r.plan} />,
  equipmentSchedule: () => <PrintEquipmentSchedule />,
  commissioning: () => <PrintCommissioning />,
};

const SLOTS = Object.keys(SHEETS_OF) as PrintSlot[];

/** The slots whose browser print is pending; a PDF request prints nothing here. */
export const pendingPrintSlots = (requests: PrintRequests): PrintSlot[] => SLOTS.filter((slot) => requests[slot]?.format === 'print');

export function PrintRequestSheets({ requests }: { requests: PrintRequests }) {
  return (
    <>
      {pendingPrintSlots(requests).map((slot) => {
        const sheets = SHEETS_OF[slot] as (request: NonNullable<PrintRequests[typeof slot]>) => ReactNode;
        return (
          <div key={slot} data-print-slot={slot}>
            {sheets(requests[slot]!)}
          </div>
        );
      })}
    </>
  );
}
