// The commissioning report over the project in hand (the live one, or the frozen copy of an export
// job). The PDF pages fetch the logos when the job starts.
import { createElement, useMemo } from 'react';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { useLibraryVersion } from '../../library/libraryEntries';
import { usePhysicalCableTypes } from '../../project/catalogue/stores';
import { useProjectOptional } from '../../project/store';
import { cableStatusCounts } from '../../components/Commissioning/view/cableStatusCounts';
import type { PrintPageDescriptor } from '../descriptors';
import type { ScopePages } from '../engine/scopePages';
import { resolveCoverLogos } from '../coverIndex/coverLogos';
import { commissioningPages, commissioningPrintRows, pageSlices, type CommissioningPrintRow } from './commissioningPages';
import { CommissioningSheet } from './CommissioningSheet';
import type { CableStatusCounts } from '../../components/Commissioning/view/cableStatusCounts';
import type { TitleBlock } from '../../project/records';

const NO_LOGOS = { logoSrc: null, customerLogoSrc: null };
const categoryOf = (device: Parameters<typeof getEffectiveDeviceTypeCached>[0]) => {
  const category = getEffectiveDeviceTypeCached(device)?.category;
  return typeof category === 'string' ? category : '';
};

export function useCommissioningPrintData() {
  const project = useProjectOptional();
  const devices = project?.devices;
  const connections = project?.connections;
  const titleBlock = project?.titleBlock ?? null;
  const physicalCableTypes = usePhysicalCableTypes();
  const libraryVersion = useLibraryVersion();
  return useMemo(
    () => ({ rows: commissioningPrintRows(devices ?? [], categoryOf), counts: cableStatusCounts(connections ?? [], physicalCableTypes), titleBlock, libraryVersion }),
    [devices, connections, physicalCableTypes, titleBlock, libraryVersion],
  );
}

function sheetRenderer(rows: ReadonlyArray<CommissioningPrintRow>, counts: CableStatusCounts, titleBlock: Partial<TitleBlock> | null) {
  const pages = pageSlices(rows);
  return (index: number) => createElement(CommissioningSheet, { page: pages[index], index, pages: pages.length, rowCount: rows.length, counts, titleBlock });
}

type PrintData = ReturnType<typeof useCommissioningPrintData>;

function useScreenPages({ rows, counts, titleBlock }: PrintData): PrintPageDescriptor[] {
  return useMemo(() => commissioningPages({ rows, counts, titleBlock, logos: NO_LOGOS, renderPage: sheetRenderer(rows, counts, titleBlock) }), [rows, counts, titleBlock]);
}

export function useCommissioningPrintPages(): PrintPageDescriptor[] {
  return useScreenPages(useCommissioningPrintData());
}

/**
 * The export scope "commissioning": the same pages, with the logos resolved at export time. The
 * rows and counts are read once for both (every device's type and every cable's run are walked).
 */
export function useCommissioningScopePages(): ScopePages {
  const data = useCommissioningPrintData();
  const descriptors = useScreenPages(data);
  const { rows, counts, titleBlock } = data;
  return useMemo<ScopePages>(
    () => ({ descriptors, prepare: async () => commissioningPages({ rows, counts, titleBlock, logos: await resolveCoverLogos(titleBlock), renderPage: sheetRenderer(rows, counts, titleBlock) }) }),
    [descriptors, rows, counts, titleBlock],
  );
}
