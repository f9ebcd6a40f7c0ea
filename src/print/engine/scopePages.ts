// Which pages an export scope prints. Each view adds the builder of its own scope kind to this
// table; a kind without a builder prints nothing. A builder is a hook: it runs inside the job's
// frozen project, so it reads the project as it was when the export was asked for.
import type { PrintPageDescriptor } from '../descriptors';
import type { PrepareContext } from './sequentialExport';
import type { ExportScope, ExportScopeKind } from './exportScope';
import { useCableListScopePages } from '../cableSchedule/useCableListScopePages';
import { useCommissioningScopePages } from '../commissioning/useCommissioningPrintPages';
import { useEquipmentScheduleScopePages } from '../equipmentSchedule/useEquipmentSchedulePrintPages';
import { useRackScopePages } from '../rack/useRackPrintPages';
import { useDinPanelScopePages } from '../panels/useDinPanelPrintPages';
import { useFullProjectScopePages } from '../fullProject/useFullProjectScopePages';
import { useFrontPanelScopePages } from '../frontPanel/useFrontPanelPrintPages';
import { useDeviceLayoutScopePages } from '../deviceLayout/useDeviceLayoutScopePages';
import { useSchematicAllZonesScopePages, useSchematicCaptureScopePages, useSchematicCurrentScopePages, useSchematicPlanScopePages } from '../schematic/schematicScopes';

export interface ScopePages {
  descriptors: ReadonlyArray<PrintPageDescriptor>;
  /** True while the pages cannot be listed yet (drawing bounds still being resolved). */
  pending?: boolean;
  /** Builds the final page list at export time. */
  prepare?: (context: PrepareContext) => Promise<ReadonlyArray<PrintPageDescriptor>>;
}

export type ScopePageBuilder = (scope: ExportScope) => ScopePages;
export type ScopePageBuilders = Readonly<Partial<Record<ExportScopeKind, ScopePageBuilder>>>;

export const SCOPE_PAGE_BUILDERS: ScopePageBuilders = Object.freeze({
  cableList: useCableListScopePages,
  equipmentSchedule: useEquipmentScheduleScopePages,
  commissioning: useCommissioningScopePages,
  schematicCurrent: useSchematicCurrentScopePages,
  schematicCaptureWindow: useSchematicCaptureScopePages,
  schematicAllZones: useSchematicAllZonesScopePages,
  schematicPlan: useSchematicPlanScopePages,
  rack: useRackScopePages,
  dinPanel: useDinPanelScopePages,
  fullProject: useFullProjectScopePages,
  frontPanel: useFrontPanelScopePages,
  deviceLayout: useDeviceLayoutScopePages,
});
