// The export menu's I/O Mapping sheets, printed or as PDF: every switch, the switch on screen, the
// switches of each zone, each switch on its own. A zone entry names its zone by key, as the
// schematic's zone rows do: two zones of one name on different floors print apart.
import { translate } from '../../i18n';
import { allSwitchesPdfFileName, currentSwitchPdfFileName, switchPdfFileName, switchZonePdfFileName } from '../../components/files/printFileNames';
import { getNetworkDevices } from '../../components/FrontPanel/portStatus';
import { getFrontPanelViewState } from '../../components/FrontPanel/viewState';
import type { Device } from '../../project/records';
import { useZones } from '../../project/catalogue/stores';
import { NO_ZONE, zoneRows } from '../../project/zones';
import type { SetPrintRequest } from '../engine/printRequestSlots';
import { MenuHeading, PrintPdfEntry } from '../menu/menuEntries';
import { switchesOfScope } from './useFrontPanelPrintPages';

export function FrontPanelExportEntries({ devices, setPrintRequest, projectName }: { devices: ReadonlyArray<Device>; setPrintRequest: SetPrintRequest; projectName: string }) {
  const switches = getNetworkDevices(devices);
  const catalogue = useZones();
  const zones = zoneRows(switches, catalogue).filter((row) => row.key !== NO_ZONE && switchesOfScope(switches, { kind: 'zone', zone: row.key }).length > 0);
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
      {zones.map((row) => (
        <PrintPdfEntry
          key={`zone-${row.key}`}
          label={translate('Zona: {0}', [row.label])}
          name={translate('zona {0}', [row.label])}
          onPrint={() => print({ kind: 'zone', zone: row.key })}
          onPdf={() => pdf({ kind: 'zone', zone: row.key }, switchZonePdfFileName(projectName, row.label))}
        />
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
