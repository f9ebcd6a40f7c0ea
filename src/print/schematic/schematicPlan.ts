// A multi-sheet plan of the schematic: its drawings (the whole schematic, zones or print areas),
// each laid out and routed, planned into readable sheets, with a cover and an index in front.
import type { PrintPageDescriptor } from '../descriptors';
import { assembleCoverAndIndex } from '../coverIndex/assembleCoverAndIndex';
import { planPrintSheets } from '../tiling/planPrintSheets';
import type { PrintPlan } from '../tiling/types';
import { laidOutDrawing, planDrawings, printRegionsFromLayout } from './drawings';
import type { LaidOutDrawing } from './printLayout';
import { DEFAULT_PLAN_SETTINGS, projectTitle, routeDrawings, routeForPreview, schematicPlanContext, schematicPlanOptions, schematicPlanSheetPage, schematicStyle, type SchematicInputs, type SchematicPlanSettings } from './schematicPages';

function planLayout(inputs: SchematicInputs, settings: SchematicPlanSettings): LaidOutDrawing[] {
  const printAreas = settings.printAreaIds ? inputs.captureWindows.filter((a) => settings.printAreaIds!.includes(a.id)) : inputs.captureWindows;
  const specs = planDrawings({
    mode: settings.mode,
    devices: inputs.devices,
    connections: inputs.connections,
    zonesCatalog: inputs.zones,
    zoneKeys: settings.zoneKeys ?? null,
    currentZoneFilter: inputs.currentZoneFilter,
    useCurrentFilter: settings.useCurrentFilter,
    projectTitle: projectTitle(inputs),
    printAreas,
  });
  return specs.map((spec) => laidOutDrawing(spec, inputs.devices, inputs.connections, inputs.zones));
}

function planOf(inputs: SchematicInputs, settings: SchematicPlanSettings, laid: LaidOutDrawing[]): PrintPlan {
  const printAreas = settings.printAreaIds ? inputs.captureWindows.filter((a) => settings.printAreaIds!.includes(a.id)) : inputs.captureWindows;
  const mode = settings.mode === 'printAreas' ? 'printAreas' : 'zones';
  const laidOutRegions = printRegionsFromLayout({ mode, laidOut: laid, printAreas, labelScale: schematicStyle(inputs).cableTextScale });
  // A grid is cut evenly, through devices if need be.
  const regions = settings.mode === 'grid' ? laidOutRegions.map((r) => ({ ...r, avoid: [] })) : laidOutRegions;
  return planPrintSheets(regions, schematicPlanOptions(inputs, settings, laid));
}

/** The plan for a preview: drawings with more than a few cables are planned without their routes. */
export function estimateSchematicPlan(inputs: SchematicInputs, partial: Partial<SchematicPlanSettings> = {}): PrintPlan & { estimated: boolean } {
  const settings = { ...DEFAULT_PLAN_SETTINGS, ...partial };
  const laid = planLayout(inputs, settings);
  const estimated = routeForPreview(laid);
  return { ...planOf(inputs, settings, laid), estimated };
}

export async function buildSchematicPlan(inputs: SchematicInputs, partial: Partial<SchematicPlanSettings> | null, progress: { onProgress?: (routed: number, total: number) => void; shouldCancel?: () => boolean } = {}): Promise<PrintPageDescriptor[]> {
  const settings = { ...DEFAULT_PLAN_SETTINGS, ...(partial ?? {}) };
  const laid = planLayout(inputs, settings);
  await routeDrawings(laid, progress);
  const plan = planOf(inputs, settings, laid);
  const context = schematicPlanContext(inputs, laid, plan.sheets);
  const leading =
    plan.sheets.length > 1 && settings.coverIndex !== false
      ? assembleCoverAndIndex({ sheets: plan.sheets, idPrefix: 'plan', sectionTitle: 'System Schematic', titleBlock: inputs.titleBlock, logoSrc: inputs.logoSrc, customerLogoSrc: inputs.customerLogoSrc })
      : { descriptors: [], leading: 0, pageTotal: plan.sheets.length };
  return [...leading.descriptors, ...plan.sheets.map((sheet, i) => schematicPlanSheetPage(context, sheet, { pageNumber: leading.leading + i + 1, pageTotal: leading.pageTotal }))];
}
