// The I/O Mapping sheets of an export scope over the project in hand: every switch, one zone's
// switches, or one switch, in the sub-view and label mode the view shows.
import { Fragment, useMemo } from 'react';
import { useFloors, useVlans, useZones } from '../../project/catalogue/stores';
import type { Device } from '../../project/records';
import { useProjectOptional } from '../../project/store';
import { deviceHomeZoneKeys } from '../../project/zones';
import { getNetworkDevices } from '../../components/FrontPanel/portStatus';
import { getFrontPanelViewState } from '../../components/FrontPanel/viewState';
import { resolveCoverLogos } from '../coverIndex/coverLogos';
import type { ExportScope } from '../engine/exportScope';
import type { ScopePages } from '../engine/scopePages';
import type { PrintPageDescriptor } from '../descriptors';
import { frontPanelPages, type FrontPanelPrintScope } from './frontPanelPages';

export function switchesOfScope(switches: ReadonlyArray<Device>, scope: unknown): Device[] {
  if (scope && typeof scope === 'object') {
    const s = scope as { kind?: unknown; id?: unknown; zone?: unknown };
    if (s.kind === 'switch') return switches.filter((d) => d.id === s.id);
    if (s.kind === 'zone') return switches.filter((d) => deviceHomeZoneKeys(d).includes(String(s.zone)));
  }
  return [...switches];
}

/** The export scope "frontPanel". */
export function useFrontPanelScopePages(scope: ExportScope): ScopePages {
  const project = useProjectOptional();
  const zones = useZones();
  const floors = useFloors();
  const vlans = useVlans();
  const request = scope.kind === 'frontPanel' ? scope.scope : null;
  const devices = project?.devices ?? [];
  const connections = project?.connections ?? [];
  const switchPorts = project?.switchPorts ?? [];
  const titleBlock = project?.titleBlock ?? null;
  return useMemo<ScopePages>(() => {
    const { subView, portLabelMode } = getFrontPanelViewState();
    const base = { switches: switchesOfScope(getNetworkDevices(devices), request), devices, connections, switchPorts, vlans, zones, floors, titleBlock, subView, labelMode: portLabelMode };
    return {
      descriptors: frontPanelPages({ ...base, logoSrc: null, customerLogoSrc: null }),
      prepare: async () => {
        const logos = await resolveCoverLogos(titleBlock);
        return frontPanelPages({ ...base, logoSrc: logos.logoSrc, customerLogoSrc: logos.customerLogoSrc });
      },
    };
  }, [devices, connections, switchPorts, vlans, zones, floors, titleBlock, request]);
}

export function useFrontPanelPrintPages(scope: FrontPanelPrintScope | unknown): ReadonlyArray<PrintPageDescriptor> {
  return useFrontPanelScopePages({ kind: 'frontPanel', scope }).descriptors;
}

/** The switch sheets of a browser print, with their cover and index, each as it shows on screen. */
export function FrontPanelPrintPages({ scope }: { scope: FrontPanelPrintScope | unknown }) {
  const pages = useFrontPanelPrintPages(scope);
  return (
    <div data-role="front-panel-print-pages">
      {pages.map((page) => (
        <Fragment key={page.id}>{page.render?.()}</Fragment>
      ))}
    </div>
  );
}
