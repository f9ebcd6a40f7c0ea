// The leading pages of a multi-page print: a cover, then as many index pages as the entries need,
// every following page listed with its number. All are vector pages in the first page's format,
// each with its on-screen sheet for the browser's print.
import { createElement } from 'react';
import type { TitleBlock } from '../../project/records';
import type { PrintPageDescriptor } from '../descriptors';
import { CoverPageView, IndexPageView } from './CoverIndexViews';
import { drawPdfCoverPage as defaultCover } from './pdfCover';
import { drawPdfIndexPage as defaultIndex } from './pdfIndex';
import { indexEntriesPerPage as defaultCapacity, indexVariantOf, splitIndexEntries, type PageFormat } from './indexPages';

export interface LeadingPagesRequest {
  /** One label per following page, in page order. */
  labels: ReadonlyArray<string>;
  idPrefix: string;
  sectionTitle: string;
  titleBlock: Partial<TitleBlock> | null | undefined;
  logoSrc?: string | null;
  customerLogoSrc?: string | null;
  page: PageFormat;
  drawPdfCoverPage?: typeof defaultCover;
  drawPdfIndexPage?: typeof defaultIndex;
  indexEntriesPerPage?: typeof defaultCapacity;
}

export interface LeadingPages {
  descriptors: PrintPageDescriptor[];
  /** Cover and index pages. */
  leading: number;
  pageTotal: number;
}

export function coverAndIndexPages(request: LeadingPagesRequest): LeadingPages {
  const { labels, idPrefix, sectionTitle, titleBlock, logoSrc, customerLogoSrc, page } = request;
  const drawCover = request.drawPdfCoverPage ?? defaultCover;
  const drawIndex = request.drawPdfIndexPage ?? defaultIndex;
  const capacity = (request.indexEntriesPerPage ?? defaultCapacity)(page, indexVariantOf(titleBlock));
  const indexPages = Math.max(1, Math.ceil(labels.length / capacity));
  const leading = 1 + indexPages;
  const pageTotal = labels.length + leading;
  const chunks = splitIndexEntries(labels.map((label, i) => ({ label, page: i + 1 + leading })), leading + 1, indexPages);
  const format = { paper: page.paper, orientation: page.orientation };
  const descriptors: PrintPageDescriptor[] = [
    {
      id: `${idPrefix}-cover`,
      kind: 'cover',
      key: 'cover',
      ...format,
      render: () => createElement(CoverPageView, { sectionTitle, page }),
      drawVector: (pdf) => drawCover(pdf, { sectionTitle, titleBlock, logoSrc, customerLogoSrc, page }),
    },
    ...chunks.map((entries, n): PrintPageDescriptor => ({
      id: `${idPrefix}-index-${n + 1}`,
      kind: 'index',
      key: `index-${n + 1}`,
      ...format,
      render: () => createElement(IndexPageView, { sectionTitle, entries, ownPage: 2 + n, totalPages: pageTotal, page }),
      drawVector: (pdf) => drawIndex(pdf, { sectionTitle, entries, ownPage: 2 + n, totalPages: pageTotal, page, titleBlock, logoSrc }),
    })),
  ];
  return { descriptors, leading, pageTotal };
}

export interface PlannedSheetLike {
  id: string;
  title: string;
  paper: PageFormat['paper'];
  orientation: PageFormat['orientation'];
}

/** Cover and index in front of planned sheets: entries are the sheet id, two blanks and its title. */
export function assembleCoverAndIndex(request: Omit<LeadingPagesRequest, 'labels' | 'page'> & { sheets: ReadonlyArray<PlannedSheetLike> }): LeadingPages {
  const first = request.sheets[0];
  return coverAndIndexPages({
    ...request,
    labels: request.sheets.map((s) => `${s.id}  ${s.title}`),
    page: { paper: first?.paper ?? 'A3', orientation: first?.orientation ?? 'landscape' },
  });
}
