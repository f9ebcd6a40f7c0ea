// The System Schematic's entries of the toolbar's export menu: "Vista corrente" and "Tutte le
// zone" (print and PDF), and the host that asks about unreadable zones before the all-zones print runs.
import { translate } from '../../i18n';
import { currentViewPdfFileName, schematicPdfFileName } from '../../components/files/printFileNames';
import { useProjectOptional } from '../../project/store';
import { startPdfExport } from '../engine/exportJobs';
import { PrintPdfEntry } from '../menu/menuEntries';
import { usePrintRequestSlotsContext } from '../engine/printRequestContext';
import { useSchematicInputs } from './schematicScopes';
import { ZoneReadabilityDialog, type ZonePrintRequest } from './ZoneReadabilityDialog';

export function SchematicExportEntries({ onAllZones }: { onAllZones: (request: ZonePrintRequest) => void }) {
  const projectName = useProjectOptional()?.titleBlock?.projectName?.trim() ?? '';
  const slots = usePrintRequestSlotsContext();
  const currentFileName = currentViewPdfFileName(projectName);
  const current = (format: 'print' | 'pdf') => {
    if (slots) slots.setPrintRequest('schematicCurrent', { format, filename: currentFileName });
    else if (format === 'pdf') void startPdfExport({ kind: 'schematicCurrent' }, currentFileName);
  };
  return (
    <>
      <PrintPdfEntry
        role="export-current-view"
        label={translate('Vista corrente')}
        name={translate('vista corrente')}
        onPrint={slots ? () => current('print') : undefined}
        onPdf={() => current('pdf')}
      />
      <PrintPdfEntry
        role="export-all-zones"
        label={translate('Tutte le zone')}
        name={translate('tutte le zone')}
        onPrint={() => onAllZones({ format: 'print', filename: schematicPdfFileName('allZones', projectName), zoneKeys: null })}
        onPdf={() => onAllZones({ format: 'pdf', filename: schematicPdfFileName('allZones', projectName), zoneKeys: null })}
      />
    </>
  );
}

/** Checks the zones' readability, then hands the request to the all-zones slot with the choices. */
export function SchematicZonePrintHost({ request, onClose }: { request: ZonePrintRequest; onClose: () => void }) {
  const inputs = useSchematicInputs();
  const slots = usePrintRequestSlotsContext();
  return (
    <ZoneReadabilityDialog
      request={request}
      inputs={inputs}
      onCancel={onClose}
      onDone={(choices, asPdf) => {
        onClose();
        slots?.setPrintRequest('allZones', { format: asPdf ? 'pdf' : request.format, filename: request.filename, zoneKeys: request.zoneKeys, choices });
      }}
    />
  );
}
