// The floor plans' printed pages over the project in hand (the live one, or the frozen copy of an
// export job), and those pages shown for the browser's print.
import { Fragment, useMemo } from 'react';
import {
  useDeviceLayoutFloors,
  useDeviceLayoutJunctions,
  useDeviceLayoutRoutes,
  useDeviceLayoutZones,
  useDrawings,
  useFloors,
  useRacks,
  useZones,
} from '../../../project/catalogue/stores';
import { useProjectOptional } from '../../../project/store';
import type { DeviceLayoutPlan } from '../../../print/deviceLayout/planDeviceLayoutSheets';
import { layoutPlanSettingsOf } from '../../../print/deviceLayout/planDeviceLayoutSheets';
import type { PrintPageDescriptor } from '../../../print/descriptors';
import { asDrawing } from '../drawing/model';
import { useGeometryPreload } from '../geometry/useGeometryPreload';
import { needsPrimaryBounds } from './printBounds';
import { deviceLayoutPrintPages, type DeviceLayoutPrintInput } from './deviceLayoutPrintPages';

export interface DeviceLayoutPrintOptions {
  /** A multi-sheet plan's settings; without them one page per drawing and per zone. */
  plan?: unknown;
  logoSrc?: string | null;
  customerLogoSrc?: string | null;
}

export interface DeviceLayoutPrintPagesResult {
  pages: ReadonlyArray<PrintPageDescriptor>;
  /** True while drawing bounds are still being resolved. */
  pending: boolean;
  plan: DeviceLayoutPlan | null;
  /** Builds the pages again with other logos, for the export. */
  input: Omit<DeviceLayoutPrintInput, 'logoSrc' | 'customerLogoSrc'>;
}

export function useDeviceLayoutPrintPages(options: DeviceLayoutPrintOptions = {}): DeviceLayoutPrintPagesResult {
  const project = useProjectOptional();
  const records = useDrawings();
  const zones = useDeviceLayoutZones();
  const floors = useDeviceLayoutFloors();
  const routes = useDeviceLayoutRoutes();
  const junctions = useDeviceLayoutJunctions();
  const racks = useRacks();
  const projectZones = useZones();
  const projectFloors = useFloors();
  const devices = project?.devices;
  const connections = project?.connections;
  const titleBlock = project?.titleBlock ?? null;
  const { plan, logoSrc = null, customerLogoSrc = null } = options;
  const drawings = useMemo(() => records.map((r) => asDrawing(r)), [records]);
  // Plans framed by their content wait for it: the sheets are planned over it.
  const preloaded = useMemo(() => drawings.filter((d) => needsPrimaryBounds(d, floors)), [drawings, floors]);
  const primary = useGeometryPreload(preloaded);
  return useMemo(() => {
    const input = {
      drawings,
      primaryBounds: primary.map,
      sources: { devices: devices ?? [], connections: connections ?? [], racks, zones, floors, routes, junctions },
      projectZones,
      projectFloors,
      titleBlock,
      plan: plan ? layoutPlanSettingsOf(plan) : null,
    };
    const result = deviceLayoutPrintPages({ ...input, logoSrc, customerLogoSrc });
    return { pages: result.descriptors, pending: primary.pending, plan: result.plan, input };
  }, [drawings, primary, devices, connections, racks, zones, floors, routes, junctions, projectZones, projectFloors, titleBlock, plan, logoSrc, customerLogoSrc]);
}

/** The pages for the browser's print; pages drawn only as PDF vectors (cover, index, tables) are left out. */
export function DeviceLayoutPrintPages({ plan }: { plan?: unknown }) {
  const { pages } = useDeviceLayoutPrintPages({ plan });
  return (
    <>
      {pages.map((page) => (
        <Fragment key={page.id}>{page.render?.()}</Fragment>
      ))}
    </>
  );
}
