// The whole project's pages: the schematic's zones, then every rack, every electrical panel,
// every switch's front panel and the floor plans, each section as its own export prints it. The sections are read from the same frozen
// project, and each one's final page list is built when the export starts.
import { useMemo } from 'react';
import type { PrintPageDescriptor } from '../descriptors';
import type { ExportScope } from '../engine/exportScope';
import type { ScopePages } from '../engine/scopePages';
import type { PrepareContext } from '../engine/sequentialExport';
import { useFrontPanelScopePages } from '../frontPanel/useFrontPanelPrintPages';
import { useDeviceLayoutScopePages } from '../deviceLayout/useDeviceLayoutScopePages';
import { useDinPanelScopePages } from '../panels/useDinPanelPrintPages';
import { useRackScopePages } from '../rack/useRackPrintPages';
import { useSchematicAllZonesScopePages } from '../schematic/schematicScopes';

const EVERY_RACK: ExportScope = { kind: 'rack', scope: null };
const EVERY_PANEL: ExportScope = { kind: 'dinPanel', scope: null };
const EVERY_SWITCH: ExportScope = { kind: 'frontPanel', scope: null };
const FLOOR_PLANS: ExportScope = { kind: 'deviceLayout' };

async function finalPages(section: ScopePages, context: PrepareContext): Promise<ReadonlyArray<PrintPageDescriptor>> {
  return section.prepare ? section.prepare(context) : section.descriptors;
}

/** Sections in print order; the whole is pending while any of them is. */
export function joinSections(sections: ReadonlyArray<ScopePages>): ScopePages {
  return {
    descriptors: sections.flatMap((s) => s.descriptors),
    pending: sections.some((s) => s.pending) || undefined,
    prepare: async (context) => {
      const pages: PrintPageDescriptor[] = [];
      for (const section of sections) {
        if (context.shouldCancel()) break;
        pages.push(...(await finalPages(section, context)));
      }
      return pages;
    },
  };
}

export function useFullProjectScopePages(scope: ExportScope): ScopePages {
  const zones = useSchematicAllZonesScopePages(scope);
  const racks = useRackScopePages(EVERY_RACK);
  const panels = useDinPanelScopePages(EVERY_PANEL);
  const switches = useFrontPanelScopePages(EVERY_SWITCH);
  const plans = useDeviceLayoutScopePages(FLOOR_PLANS);
  return useMemo(() => joinSections([zones, racks, panels, switches, plans]), [zones, racks, panels, switches, plans]);
}
