// The export menu's I/O Mapping sheets, printed or as PDF: every switch, the switch on screen, the
// switches of each zone, each switch on its own.
import { translate } from '../../i18n';
import { allSwitchesPdfFileName, currentSwitchPdfFileName, switchPdfFileName, switchZonePdfFileName } from '../../components/files/printFileNames';
import { getNetworkDevices } from '../../components/FrontPanel/portStatus';
import { getFrontPanelViewState } from '../../components/FrontPanel/viewState';
import type { Device } from '../../project/records';
import { deviceZoneName, NO_ZONE } from '../../project/zones';
import type { SetPrintRequest } from '../engine/printRequestSlots';
import { MenuHeading, PrintPdfEntry } from '../menu/menuEntries';

export function FrontPanelExportEntries({ devices, setPrintRequest, projectName }: { devices: ReadonlyArray<Device>; setPrintRequest: SetPrintRequest; projectName: string }) {
  const switches = getNetworkDevices(devices);
  const zones = [...new Set(switches.map(deviceZoneName))].filter((zone) => zone !== NO_ZONE);
  const pdf = (scope: unknown, filename: string) => setPrintRequest('frontPanel', { format: 'pdf', filename, scope });
  const print = (scope: unknown) => setPrintRequest('frontPanel', { format: 'print', filename: '', scope });
  const currentSwitch = () => switches.find((d) => d.id === getFrontPanelViewState().selectedDeviceId) ?? switches[0];
  const none = switches.length === 0;
  return (
    <>
      <MenuHeading label={translate('I/O Mapping')} />
      <PrintPdfEntry role="switch-all" label={translate('Tutti gli switch')} name={translate('tutti gli switch')} disabled={none} onPrint={() => print('all')} onPdf={() => pdf('all', allSwitchesPdfFileName(projectName))} />
      <PrintPdfEntry
        role="switch-current"
        label={translate('Switch corrente')}
        name={translate('switch corrente')}
        disabled={none}
        onPrint={() => {
          const current = currentSwitch();
          if (current) print({ kind: 'switch', id: current.id });
        }}
        onPdf={() => {
          const current = currentSwitch();
          if (current) pdf({ kind: 'switch', id: current.id }, currentSwitchPdfFileName(projectName));
        }}
      />
      {zones.map((zone) => (
        <PrintPdfEntry key={`zone-${zone}`} label={translate('Zona: {0}', [zone])} name={translate('zona {0}', [zone])} onPrint={() => print({ kind: 'zone', zone })} onPdf={() => pdf({ kind: 'zone', zone }, switchZonePdfFileName(projectName, zone))} />
      ))}
      {switches.map((device) => (
        <PrintPdfEntry
          key={`switch-${device.id}`}
          label={translate('Switch: {0}', [device.label])}
          name={translate('switch "{0}"', [device.label])}
          onPrint={() => print({ kind: 'switch', id: device.id })}
          onPdf={() => pdf({ kind: 'switch', id: device.id }, switchPdfFileName(projectName, device.label))}
        />
      ))}
    </>
  );
}
