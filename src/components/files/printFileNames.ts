// File names of schematic print jobs that the zone readability dialog turned into PDF exports.
import { sourceText, translate } from '../../i18n';
import { cleanFileName } from './fileTypes';

export type SchematicPrintScope = 'fullProject' | 'selectedZones' | 'allZones';

export function schematicPdfFileName(scope: SchematicPrintScope, projectName: string | null | undefined): string {
  const name = projectName?.trim();
  if (scope === 'fullProject') return cleanFileName(translate('{0}_completo.pdf', [name || translate('progetto')]));
  const base = name || translate('schema');
  return cleanFileName(scope === 'selectedZones' ? translate('{0}_zone-selezionate.pdf', [base]) : translate('{0}_tutte-le-zone.pdf', [base]));
}

// ---- names of the export menu's files ----

/** A name as part of a file name: trimmed, every run of white space as one "-". */
export const exportFileStem = (text: string | null | undefined): string => (text ?? '').trim().replace(/\s+/g, '-');

const projectNameOr = (projectName: string | null | undefined, fallback: string): string => projectName?.trim() || translate(fallback);

/** "Vista corrente" as PDF. */
export const currentViewPdfFileName = (projectName: string | null | undefined): string => cleanFileName(`${projectNameOr(projectName, sourceText('schema'))}.pdf`);

/** One print area of the schematic as PDF. */
export const printAreaPdfFileName = (projectName: string | null | undefined, areaName: string): string =>
  cleanFileName(`${projectNameOr(projectName, sourceText('schema'))}_${exportFileStem(areaName)}.pdf`);

export type MultiSheetView = 'schematic' | 'deviceLayout' | 'rack';
const MULTI_SHEET_FALLBACK: Readonly<Record<MultiSheetView, string>> = Object.freeze({ schematic: sourceText('schema'), deviceLayout: sourceText('device-layout'), rack: sourceText('rack') });

export const multiSheetPdfFileName = (projectName: string | null | undefined, view: MultiSheetView): string =>
  cleanFileName(translate('{0}_multi-foglio.pdf', [exportFileStem(projectNameOr(projectName, MULTI_SHEET_FALLBACK[view]))]));

/** The cables of the schematic's current filter as CSV. */
export function cablesCsvFileName(projectName: string | null | undefined, zoneLabel: string | null | undefined): string {
  const parts = [projectNameOr(projectName, sourceText('schema')), translate('cavi'), zoneLabel?.trim() ?? ''].filter((part) => part !== '');
  return cleanFileName(`${exportFileStem(parts.join('_'))}.csv`);
}

/** The schematic of the current filter as DXF. */
export function schematicDxfFileName(projectName: string | null | undefined, zoneLabel: string | null | undefined): string {
  const parts = [projectNameOr(projectName, sourceText('schema')), zoneLabel?.trim() ?? ''].filter((part) => part !== '');
  return cleanFileName(`${parts.join('_')}.dxf`);
}

export const projectJsonFileName = (projectName: string | null | undefined): string => cleanFileName(`${projectNameOr(projectName, sourceText('progetto'))}.json`);

/** Rack sheets as PDF: every rack, one zone's racks, or one rack. */
export function rackPdfFileName(projectName: string | null | undefined, part: string | null = null): string {
  const parts = [projectNameOr(projectName, sourceText('progetto')), 'rack', part?.trim() ?? ''].filter((p) => p !== '');
  return cleanFileName(`${exportFileStem(parts.join('_'))}.pdf`);
}

/** The racks' bill of materials as CSV. */
export const rackListCsvFileName = (projectName: string | null | undefined): string =>
  cleanFileName(`${projectNameOr(projectName, sourceText('rack'))}_${translate('distinta-materiali')}.csv`);

/** The racks, the switch front panels, or the whole project as DXF. */
export const racksDxfFileName = (projectName: string | null | undefined): string => cleanFileName(`${projectNameOr(projectName, sourceText('rack'))}.dxf`);
export const frontPanelsDxfFileName = (projectName: string | null | undefined): string => cleanFileName(`${projectNameOr(projectName, sourceText('front-panel'))}.dxf`);
export const projectDxfFileName = (projectName: string | null | undefined): string => cleanFileName(`${projectNameOr(projectName, sourceText('progetto'))}_${translate('completo')}.dxf`);

/** I/O Mapping sheets as PDF: every switch, one zone's switches, one switch, or the one on screen. */
export const allSwitchesPdfFileName = (projectName: string | null | undefined): string =>
  cleanFileName(translate('{0}_tutti-gli-switch.pdf', [projectNameOr(projectName, sourceText('front-panel'))]));
export const switchZonePdfFileName = (projectName: string | null | undefined, zone: string): string =>
  cleanFileName(translate('{0}_zona-{1}.pdf', [projectNameOr(projectName, sourceText('front-panel')), exportFileStem(zone)]));
export const switchPdfFileName = (projectName: string | null | undefined, switchName: string): string =>
  cleanFileName(`${projectNameOr(projectName, sourceText('front-panel'))}_${exportFileStem(switchName)}.pdf`);
export const currentSwitchPdfFileName = (projectName: string | null | undefined): string => cleanFileName(`${projectNameOr(projectName, sourceText('front-panel'))}.pdf`);
