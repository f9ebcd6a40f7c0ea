// The ways the multi-sheet dialog can divide the schematic into sheets, and the dialog's choices.
import type { Paper } from '../../project/records';
import type { SchematicPlanSettings } from '../schematic/schematicPages';
import { sourceText } from '../../i18n/sourceText';

export type SchematicPlanMode = SchematicPlanSettings['mode'];

export interface PlanModeInfo {
  mode: SchematicPlanMode;
  label: string;
  description: string;
}

export const SCHEMATIC_PLAN_MODES: ReadonlyArray<PlanModeInfo> = Object.freeze([
  { mode: 'automatic', label: sourceText('Automatico'), description: sourceText('Una sezione per zona se il progetto ne ha più di una, altrimenti lo schema intero; fogli aggiuntivi dove serve per restare leggibile') },
  { mode: 'zones', label: sourceText('Per zona'), description: sourceText('Una sezione per ogni zona') },
  { mode: 'printAreas', label: sourceText('Aree di stampa'), description: sourceText('Le aree di stampa salvate sul canvas') },
  { mode: 'grid', label: sourceText('Griglia'), description: sourceText('Lo schema intero suddiviso in riquadri regolari') },
  { mode: 'onePage', label: sourceText('Pagina singola'), description: sourceText('Tutto su un foglio, anche se il testo diventa piccolo') },
]);

export const PLAN_PAPERS: ReadonlyArray<Paper> = Object.freeze(['A4', 'A3', 'A2', 'A1', 'A0']);

export const PLAN_ORIENTATIONS: ReadonlyArray<{ value: SchematicPlanSettings['orientation']; label: string }> = Object.freeze([
  { value: 'auto', label: sourceText('Automatico') },
  { value: 'landscape', label: sourceText('Orizzontale') },
  { value: 'portrait', label: sourceText('Verticale') },
]);

export const MIN_TEXT_CHOICES_MM: ReadonlyArray<number> = Object.freeze([1.5, 2, 2.5, 3]);

export const OVERVIEW_CHOICES: ReadonlyArray<{ value: SchematicPlanSettings['overview']; label: string }> = Object.freeze([
  { value: 'auto', label: sourceText('Automatica (da 3 riquadri)') },
  { value: 'always', label: sourceText('Sempre, se suddiviso') },
  { value: 'never', label: sourceText('Mai') },
]);

/** The settings a plan is made with: the current-filter choice counts only where the whole schematic is drawn. */
export function effectivePlanSettings(settings: SchematicPlanSettings): SchematicPlanSettings {
  const wholeSchematic = settings.mode === 'grid' || settings.mode === 'onePage';
  return { ...settings, useCurrentFilter: wholeSchematic && settings.useCurrentFilter, printAreaIds: settings.mode === 'printAreas' ? settings.printAreaIds : null };
}

export interface LayoutPlanModeInfo {
  mode: 'automatic' | 'floors' | 'zones' | 'grid' | 'onePage';
  label: string;
  description: string;
}

export const LAYOUT_PLAN_MODES: ReadonlyArray<LayoutPlanModeInfo> = Object.freeze([
  { mode: 'automatic', label: sourceText('Automatico'), description: sourceText('Un foglio per disegno se leggibile, altrimenti per piano, altrimenti a riquadri') },
  { mode: 'floors', label: sourceText('Per piano'), description: sourceText('Un foglio (o più) per ogni piano tracciato') },
  { mode: 'zones', label: sourceText('Per zona'), description: sourceText('Un foglio (o più) per ogni zona tracciata') },
  { mode: 'grid', label: sourceText('Griglia'), description: sourceText('Ogni disegno suddiviso in riquadri regolari') },
  { mode: 'onePage', label: sourceText('Pagina singola'), description: sourceText('Un foglio per disegno, adattato') },
]);
