// The export menu's electrical panel sheets: every panel, the panels of each zone, each panel on its own.
import { translate } from '../../i18n';
import { useDinPanels } from '../../project/catalogue/stores';
import type { SetPrintRequest } from '../engine/printRequestSlots';
import { MenuHeading, PrintPdfEntry } from '../menu/menuEntries';
import { dinPanelPdfFileName } from './dinPanelFileNames';

export function DinPanelExportEntries({ setPrintRequest, projectName }: { setPrintRequest: SetPrintRequest; projectName: string }) {
  const panels = useDinPanels();
  const zones = [...new Set(panels.map((p) => p.zone).filter((z): z is string => !!z))];
  const request = (scope: unknown, format: 'print' | 'pdf', filename: string) => setPrintRequest('dinPanel', { format, filename: format === 'pdf' ? filename : '', scope });
  return (
    <>
      <MenuHeading label={translate('Electrical Panel Layout')} />
      <PrintPdfEntry
        role="din-panel-all"
        label={translate('Tutti i quadri')}
        name={translate('tutti i quadri')}
        disabled={panels.length === 0}
        onPrint={() => request('all', 'print', '')}
        onPdf={() => request('all', 'pdf', dinPanelPdfFileName(projectName, { kind: 'all' }))}
      />
      {zones.map((zone) => (
        <PrintPdfEntry
          key={`zone-${zone}`}
          label={translate('Zona: {0}', [zone])}
          name={translate('zona {0}', [zone])}
          onPrint={() => request({ kind: 'zone', zone }, 'print', '')}
          onPdf={() => request({ kind: 'zone', zone }, 'pdf', dinPanelPdfFileName(projectName, { kind: 'zone', zone }))}
        />
      ))}
      {panels.map((panel) => (
        <PrintPdfEntry
          key={`panel-${panel.id}`}
          label={translate('Quadro: {0}', [panel.name])}
          name={translate('quadro "{0}"', [panel.name])}
          onPrint={() => request({ kind: 'panel', id: panel.id }, 'print', '')}
          onPdf={() => request({ kind: 'panel', id: panel.id }, 'pdf', dinPanelPdfFileName(projectName, { kind: 'panel', name: panel.name }))}
        />
      ))}
    </>
  );
}
