// The export scopes of the System Schematic: the current view, a print area, all zones (with the
// choices of the readability dialog) and a multi-sheet plan. Each builds its pages when the job
// starts: the cover's logos first, then the cables laid out exactly ("calcolo cavi"), then pages.
import { useMemo } from 'react';
import { translatePlural } from '../../i18n';
import { getPortTypes } from '../../library/portTypes';
import { useZones } from '../../project/catalogue/stores';
import { useProjectOptional } from '../../project/store';
import { zoneRows, type ZoneFilter } from '../../project/zones';
import type { PrintPageDescriptor } from '../descriptors';
import type { ExportScope } from '../engine/exportScope';
import type { ScopePages } from '../engine/scopePages';
import type { PrepareContext } from '../engine/sequentialExport';
import { resolveCoverLogos } from '../coverIndex/coverLogos';
import { laidOutDrawing, offPageReferences } from './drawings';
import { projectTitle, routeDrawings, type SchematicInputs } from './schematicPages';
import { schematicSinglePage } from './schematicPages';
import { buildSchematicPlan } from './schematicPlan';
import { buildZonePrintPlan, type ZoneChoice } from './zoneReadability';

/** The project as the schematic prints read it; logos are filled in when a job starts. */
export function useSchematicInputs(): SchematicInputs {
  const project = useProjectOptional();
  const zones = useZones();
  return useMemo(
    () => ({
      devices: project?.devices ?? [],
      connections: project?.connections ?? [],
      zones,
      titleBlock: project?.titleBlock ?? null,
      captureWindows: project?.captureWindows ?? [],
      currentZoneFilter: (project?.zoneFilter as ZoneFilter) ?? null,
      portTypes: getPortTypes(),
      logoSrc: null,
      customerLogoSrc: null,
    }),
    [project?.devices, project?.connections, project?.titleBlock, project?.captureWindows, project?.zoneFilter, zones],
  );
}

/** The zone label of a filter: its one zone's label, else how many zones it shows. */
export function filterZoneLabel(inputs: SchematicInputs, filter: ZoneFilter): string | null {
  if (!filter) return null;
  const rows = zoneRows(inputs.devices, inputs.zones).filter((r) => filter.includes(r.key));
  if (rows.length === 1) return rows[0].label;
  return translatePlural(rows.length, '{n} zona', '{n} zone');
}

const layoutProgress = (context: PrepareContext) => (current: number, total: number) => context.onProgress({ phase: 'layout', current, total });

async function withLogos(inputs: SchematicInputs): Promise<SchematicInputs> {
  return { ...inputs, ...(await resolveCoverLogos(inputs.titleBlock)) };
}

export async function schematicCurrentPages(base: SchematicInputs, context: PrepareContext): Promise<PrintPageDescriptor[]> {
  const inputs = await withLogos(base);
  const filter = inputs.currentZoneFilter;
  const drawing = laidOutDrawing({ key: 'full', title: projectTitle(inputs), zoneLabel: null, filter, printArea: null }, inputs.devices, inputs.connections, inputs.zones);
  await routeDrawings([drawing], { shouldCancel: context.shouldCancel, onProgress: layoutProgress(context) });
  const references = offPageReferences({ pages: [{ key: 'current', filter }], devices: inputs.devices, connections: inputs.connections, zones: inputs.zones }).get('current');
  return [schematicSinglePage(inputs, { id: 'schematic-current', kind: 'current', drawing, title: projectTitle(inputs), zoneLabel: filterZoneLabel(inputs, filter), references })];
}

function usePreparedScope(prepare: ((context: PrepareContext) => Promise<PrintPageDescriptor[]>) | null): ScopePages {
  return useMemo(() => ({ descriptors: [], prepare: prepare ?? (async () => []) }), [prepare]);
}

export function useSchematicCurrentScopePages(scope: ExportScope): ScopePages {
  const inputs = useSchematicInputs();
  const prepare = useMemo(() => (scope.kind === 'schematicCurrent' ? (context: PrepareContext) => schematicCurrentPages(inputs, context) : null), [scope, inputs]);
  return usePreparedScope(prepare);
}

export function useSchematicCaptureScopePages(scope: ExportScope): ScopePages {
  const inputs = useSchematicInputs();
  const prepare = useMemo(() => {
    if (scope.kind !== 'schematicCaptureWindow') return null;
    const area = scope.window;
    return async (context: PrepareContext) => {
      const full = await withLogos(inputs);
      const drawing = laidOutDrawing({ key: `area:${area.id}`, title: area.name, zoneLabel: area.name, filter: null, printArea: area }, full.devices, full.connections, full.zones);
      await routeDrawings([drawing], { shouldCancel: context.shouldCancel, onProgress: layoutProgress(context) });
      const bounds = { minX: area.x, minY: area.y, maxX: area.x + area.width, maxY: area.y + area.height };
      return [schematicSinglePage(full, { id: `schematic-capture-${area.name}`, kind: 'captureWindow', key: area.name, drawing, title: area.name, zoneLabel: null, bounds })];
    };
  }, [scope, inputs]);
  return usePreparedScope(prepare);
}

export function useSchematicAllZonesScopePages(scope: ExportScope): ScopePages {
  const inputs = useSchematicInputs();
  const prepare = useMemo(() => {
    // The whole project prints its zones the same way (its other sections are added by their views).
    if (scope.kind !== 'schematicAllZones' && scope.kind !== 'fullProject') return null;
    const zoneKeys = scope.kind === 'schematicAllZones' ? scope.zoneKeys : null;
    const choices = (scope.choices as Record<string, ZoneChoice> | null) ?? null;
    return async (context: PrepareContext) =>
      buildZonePrintPlan(await withLogos(inputs), { zoneKeys, choices, shouldCancel: context.shouldCancel, onProgress: layoutProgress(context) });
  }, [scope, inputs]);
  return usePreparedScope(prepare);
}

export function useSchematicPlanScopePages(scope: ExportScope): ScopePages {
  const inputs = useSchematicInputs();
  const prepare = useMemo(() => {
    if (scope.kind !== 'schematicPlan') return null;
    return async (context: PrepareContext) => buildSchematicPlan(await withLogos(inputs), scope.settings as never, { shouldCancel: context.shouldCancel, onProgress: layoutProgress(context) });
  }, [scope, inputs]);
  return usePreparedScope(prepare);
}
