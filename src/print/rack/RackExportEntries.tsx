// The export menu's rack sheets: every rack, the racks of each zone, each rack on its own.
import { translate } from '../../i18n';
import { rackPdfFileName } from '../../components/files/printFileNames';
import { useRacks } from '../../project/catalogue/stores';
import type { SetPrintRequest } from '../engine/printRequestSlots';
import { MenuHeading, PrintPdfEntry } from '../menu/menuEntries';

export function RackExportEntries({ setPrintRequest, projectName }: { setPrintRequest: SetPrintRequest; projectName: string }) {
  const racks = useRacks();
  const zones = [...new Set(racks.map((r) => r.zone).filter((z): z is string => !!z))];
  const request = (scope: unknown, filename: string, format: 'print' | 'pdf') => setPrintRequest('rack', { format, filename: format === 'pdf' ? filename : '', scope });
  return (
    <>
      <MenuHeading label={translate('Rack Layout')} />
      <PrintPdfEntry
        role="rack-all"
        label={translate('Tutti i rack')}
        name={translate('tutti i rack')}
        disabled={racks.length === 0}
        onPrint={() => request('all', '', 'print')}
        onPdf={() => request('all', rackPdfFileName(projectName), 'pdf')}
      />
      {zones.map((zone) => (
        <PrintPdfEntry
          key={`zone-${zone}`}
          label={translate('Zona: {0}', [zone])}
          name={translate('zona {0}', [zone])}
          onPrint={() => request({ kind: 'zone', zone }, '', 'print')}
          onPdf={() => request({ kind: 'zone', zone }, rackPdfFileName(projectName, zone), 'pdf')}
        />
      ))}
      {racks.map((rack) => (
        <PrintPdfEntry
          key={`rack-${rack.id}`}
          label={translate('Rack: {0}', [rack.name])}
          name={translate('rack {0}', [rack.name])}
          onPrint={() => request({ kind: 'rack', id: rack.id }, '', 'print')}
          onPdf={() => request({ kind: 'rack', id: rack.id }, rackPdfFileName(projectName, rack.name), 'pdf')}
        />
      ))}
    </>
  );
}
