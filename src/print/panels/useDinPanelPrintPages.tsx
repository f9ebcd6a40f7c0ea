// The electrical panel sheets of an export scope over the project in hand (the live one, or the
// frozen copy of an export job): every panel, one zone's panels, or one panel, with a cover and
// an index in front when more than one panel prints.
import { Fragment, useMemo } from 'react';
import { useDinPanels, useZones, type Zone } from '../../project/catalogue/stores';
import { useProjectOptional } from '../../project/store';
import { coverAndIndexPages } from '../coverIndex/assembleCoverAndIndex';
import { resolveCoverLogos } from '../coverIndex/coverLogos';
import type { PrintPageDescriptor } from '../descriptors';
import type { ExportScope } from '../engine/exportScope';
import type { ScopePages } from '../engine/scopePages';
import { dinPanelPages, type DinPanelPagesInput } from './dinPanelPages';
import { dinPanelIndexLabel, dinPanelsOfScope, dinPanelZoneLabel, type DinPanelPrintScope } from './dinPanelPrint';

/** The panel sheets with their cover and index, logos as given. */
export function dinPanelPrintDescriptors(base: Omit<DinPanelPagesInput, 'leadingPages'>, zones: ReadonlyArray<Zone>, customerLogoSrc: string | null): PrintPageDescriptor[] {
  if (base.panels.length <= 1) return dinPanelPages(base);
  const leading = coverAndIndexPages({
    labels: base.panels.map((p) => dinPanelIndexLabel(p, zones)),
    idPrefix: 'dinPanel',
    sectionTitle: 'Electrical Panel Layout',
    titleBlock: base.titleBlock,
    logoSrc: base.logoSrc,
    customerLogoSrc,
    page: { paper: 'A3', orientation: 'landscape' },
  });
  return [...leading.descriptors, ...dinPanelPages({ ...base, leadingPages: leading.leading })];
}

/** The export scope "dinPanel". */
export function useDinPanelScopePages(scope: ExportScope): ScopePages {
  const project = useProjectOptional();
  const panels = useDinPanels();
  const zones = useZones();
  const panelScope = scope.kind === 'dinPanel' ? scope.scope : null;
  const devices = project?.devices ?? [];
  const accessories = project?.dinPanelAccessories ?? [];
  const titleBlock = project?.titleBlock ?? null;
  return useMemo<ScopePages>(() => {
    const base = { panels: dinPanelsOfScope(panels, panelScope), devices, accessories, titleBlock, zoneLabelOf: dinPanelZoneLabel };
    return {
      descriptors: dinPanelPrintDescriptors({ ...base, logoSrc: null }, zones, null),
      prepare: async () => {
        const logos = await resolveCoverLogos(titleBlock);
        return dinPanelPrintDescriptors({ ...base, logoSrc: logos.logoSrc }, zones, logos.customerLogoSrc);
      },
    };
  }, [panels, zones, panelScope, devices, accessories, titleBlock]);
}

export function useDinPanelPrintPages(scope: DinPanelPrintScope | unknown): ReadonlyArray<PrintPageDescriptor> {
  return useDinPanelScopePages({ kind: 'dinPanel', scope }).descriptors;
}

/** The panel sheets of a browser print: each sheet as it shows on screen. */
export function DinPanelPrintPages({ scope }: { scope: DinPanelPrintScope | unknown }) {
  const pages = useDinPanelPrintPages(scope);
  return (
    <>
      {pages.map((page) => (
        <Fragment key={page.id}>{page.render?.()}</Fragment>
      ))}
    </>
  );
}
