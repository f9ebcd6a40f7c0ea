// File names of schematic print jobs that the zone readability dialog turned into PDF exports.
import { translate } from '../../i18n';
import { cleanFileName } from './fileTypes';

export type SchematicPrintScope = 'fullProject' | 'selectedZones' | 'allZones';

export function schematicPdfFileName(scope: SchematicPrintScope, projectName: string | null | undefined): string {
  const name = projectName?.trim();
  if (scope === 'fullProject') return cleanFileName(translate('{0}_completo.pdf', [name || translate('progetto')]));
  const base = name || translate('schema');
  return cleanFileName(scope === 'selectedZones' ? translate('{0}_zone-selezionate.pdf', [base]) : translate('{0}_tutte-le-zone.pdf', [base]));
}
