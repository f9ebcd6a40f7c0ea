// How many index entries fit a page, how many index pages a list needs, and how the entries are
// numbered and shared out between those pages.
import type { Paper } from '../../project/records';
import { insetRect, pageSize, rectHeight, sheetGeometry, type Orientation } from '../sheet/geometry';

export type IndexVariant = 'standard' | 'tabular';
export type CoverVariant = 'standard' | 'framed';

export interface IndexEntry {
  label: string;
  page: number;
}

export interface PageFormat {
  paper: Paper;
  orientation: Orientation;
}

/** The standard layouts were drawn in CSS pixels at four times their size: c(x) in mm. */
export const cssMm = (x: number) => (x * 4) / (96 / 25.4);

export const STANDARD_ROW_PITCH = 3.6 + 2 * cssMm(1);
export const TABULAR_MIN_ROW = 4.2;
export const TABULAR_HEAD = 19;
export const TABULAR_AREA_INSET = 4;

export const indexVariantOf = (titleBlock: { indexVariant?: unknown } | null | undefined): IndexVariant => (titleBlock?.indexVariant === 'tabular' ? 'tabular' : 'standard');
export const coverVariantOf = (titleBlock: { coverVariant?: unknown } | null | undefined): CoverVariant => (titleBlock?.coverVariant === 'framed' ? 'framed' : 'standard');

/** The drawing area of the strip-title-block sheet, where the tabular index is drawn. */
export function tabularIndexArea(page: PageFormat) {
  return insetRect(sheetGeometry({ paper: page.paper, orientation: page.orientation, cartiglioVariant: 'strip' }).drawingArea, TABULAR_AREA_INSET);
}

export function indexEntriesPerPage(page: PageFormat, variant: IndexVariant): number {
  if (variant === 'tabular') return Math.max(3, Math.floor((rectHeight(tabularIndexArea(page)) - TABULAR_HEAD) / TABULAR_MIN_ROW) * 3);
  const { pageHeight } = pageSize(page.paper, page.orientation);
  return Math.max(3, Math.floor((pageHeight - cssMm(10) - 4 - (cssMm(16) + 14)) / STANDARD_ROW_PITCH) * 3);
}

/** Both layouts split by their capacity, so that no entry runs off a page. */
export function indexPageCount(entryCount: number, titleBlock: { indexVariant?: unknown } | null | undefined, page: PageFormat): number {
  return Math.max(1, Math.ceil(entryCount / indexEntriesPerPage(page, indexVariantOf(titleBlock))));
}

/** Numbers the entries from the start page and cuts them into that many chunks. */
export function splitIndexEntries(labels: ReadonlyArray<string | IndexEntry>, startPage: number, pageCount: number): IndexEntry[][] {
  const entries = labels.map((entry, i) => (typeof entry === 'string' ? { label: entry, page: startPage + i } : entry));
  const size = Math.max(1, Math.ceil(entries.length / Math.max(1, pageCount)));
  const chunks: IndexEntry[][] = [];
  for (let i = 0; i < entries.length; i += size) chunks.push(entries.slice(i, i + size));
  return chunks.length > 0 ? chunks : [[]];
}

/** 1 column up to 14 entries, 2 up to 32, else 3. */
export const standardIndexColumns = (count: number) => (count > 32 ? 3 : count > 14 ? 2 : 1);
