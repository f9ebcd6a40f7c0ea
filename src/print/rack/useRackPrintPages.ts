// The rack sheets of an export scope over the project in hand (the live one, or the frozen copy of
// an export job): every rack, one zone's racks, or one rack, with a cover and an index in front
// when more than one rack prints.
import { useMemo } from 'react';
import { useRacks, useZones, type Rack, type Zone } from '../../project/catalogue/stores';
import { useProjectOptional } from '../../project/store';
import { resolveCoverLogos } from '../coverIndex/coverLogos';
import { coverAndIndexPages } from '../coverIndex/assembleCoverAndIndex';
import type { PrintPageDescriptor } from '../descriptors';
import type { ExportScope } from '../engine/exportScope';
import type { ScopePages } from '../engine/scopePages';
import { rackPages, type RackPagesInput } from './rackPages';
import type { RackPlan } from './rackPrint';

export type RackPrintScope = null | 'all' | { kind: 'rack'; id: string } | { kind: 'zone'; zone: string };

export function racksOfScope(racks: ReadonlyArray<Rack>, scope: unknown): Rack[] {
  if (scope && typeof scope === 'object') {
    const s = scope as { kind?: unknown; id?: unknown; zone?: unknown };
    if (s.kind === 'rack') return racks.filter((r) => r.id === s.id);
    if (s.kind === 'zone') return racks.filter((r) => r.zone === s.zone);
  }
  return [...racks];
}

export const rackZoneLabel = (rack: Rack): string => (rack.zone ? `${rack.zone} — ${rack.name}` : rack.name);

export function rackIndexLabel(rack: Rack, zones: ReadonlyArray<Zone>): string {
  if (!rack.zone) return rack.name;
  const floor = zones.find((z) => z.name === rack.zone)?.floor;
  return floor ? `${rack.name} — ${floor} - ${rack.zone}` : `${rack.name} — ${rack.zone}`;
}

function planOf(value: unknown): RackPlan | null {
  if (!value || typeof value !== 'object') return null;
  const p = value as { paper?: unknown; orientation?: unknown };
  return { paper: typeof p.paper === 'string' ? (p.paper as RackPlan['paper']) : undefined, orientation: p.orientation === 'portrait' || p.orientation === 'landscape' ? p.orientation : 'auto' };
}

/** The rack sheets with their cover and index, logos as given. */
export function rackPrintDescriptors(base: Omit<RackPagesInput, 'leadingPages'>, zones: ReadonlyArray<Zone>, customerLogoSrc: string | null): PrintPageDescriptor[] {
  if (base.racks.length <= 1) return rackPages(base);
  const sheets = rackPages(base);
  const first = sheets[0];
  const leading = coverAndIndexPages({
    labels: base.racks.map((r) => rackIndexLabel(r, zones)),
    idPrefix: 'rack',
    sectionTitle: 'Rack Layout',
    titleBlock: base.titleBlock,
    logoSrc: base.logoSrc,
    customerLogoSrc,
    page: { paper: first.paper ?? 'A3', orientation: first.orientation ?? 'landscape' },
  });
  return [...leading.descriptors, ...rackPages({ ...base, leadingPages: leading.leading })];
}

export function useRackPrintPages(scope: RackPrintScope | unknown, plan?: unknown): ReadonlyArray<PrintPageDescriptor> {
  return useRackScopePages({ kind: 'rack', scope, plan }).descriptors;
}

/** The export scope "rack". */
export function useRackScopePages(scope: ExportScope): ScopePages {
  const project = useProjectOptional();
  const racks = useRacks();
  const zones = useZones();
  const request = scope.kind === 'rack' ? scope : { kind: 'rack' as const, scope: null, plan: undefined };
  const devices = project?.devices ?? [];
  const accessories = project?.rackAccessories ?? [];
  const connections = project?.connections ?? [];
  const titleBlock = project?.titleBlock ?? null;
  return useMemo<ScopePages>(() => {
    const base = { racks: racksOfScope(racks, request.scope), devices, accessories, connections, titleBlock, plan: planOf(request.plan), zoneLabelOf: rackZoneLabel };
    return {
      descriptors: rackPrintDescriptors({ ...base, logoSrc: null }, zones, null),
      prepare: async () => {
        const logos = await resolveCoverLogos(titleBlock);
        return rackPrintDescriptors({ ...base, logoSrc: logos.logoSrc }, zones, logos.customerLogoSrc);
      },
    };
  }, [racks, zones, request.scope, request.plan, devices, accessories, connections, titleBlock]);
}
