// "Vista corrente" of the export menu while the Commissioning view is open: the report over the
// whole project, printed by the browser or saved as a vector PDF.
import { translate } from '../../i18n';
import { currentViewPdfFileName } from '../../components/files/printFileNames';
import { useProjectOptional } from '../../project/store';
import { startPdfExport } from '../engine/exportJobs';
import { usePrintRequestSlotsContext } from '../engine/printRequestContext';
import { PrintPdfEntry } from '../menu/menuEntries';

export function CommissioningExportEntry() {
  const projectName = useProjectOptional()?.titleBlock?.projectName?.trim() ?? '';
  const slots = usePrintRequestSlotsContext();
  const filename = currentViewPdfFileName(projectName);
  const run = (format: 'print' | 'pdf') => {
    if (slots) slots.setPrintRequest('commissioning', { format, filename });
    else if (format === 'pdf') void startPdfExport({ kind: 'commissioning' }, filename);
  };
  return (
    <PrintPdfEntry
      role="export-current-view"
      label={translate('Vista corrente')}
      name={translate('vista corrente')}
      onPrint={slots ? () => run('print') : undefined}
      onPdf={() => run('pdf')}
    />
  );
}
