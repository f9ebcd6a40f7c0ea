// One printable page as a view hands it to the PDF engine and to the browser print.
import type { ReactNode } from 'react';
import type { Paper } from '../project/records';
import type { PdfDoc } from './pdf/pdfDoc';
import type { Orientation } from './sheet/geometry';
import type { PageInfo } from './sheet/titleBlockData';

export interface PrintPageDescriptor {
  /** Unique within one export. */
  id: string;
  kind: string;
  key?: string;
  paper?: Paper;
  orientation?: Orientation;
  /** The on-screen sheet; optional when `drawVector` needs no mounted sheet. */
  render?: () => ReactNode;
  /** Having it makes the page a vector page. */
  drawVector?: (pdf: PdfDoc, page: PageInfo, sheet?: HTMLElement) => void | Promise<void>;
  needsMountForVector?: boolean;
  /** Drawn over a captured page. */
  drawOverlay?: (pdf: PdfDoc, page: PageInfo, sheet: HTMLElement) => void | Promise<void>;
  /** Accepted as some views state it; `drawVector` alone decides. */
  pdfMode?: 'vector';
}

export const isVectorPage = (page: PrintPageDescriptor) => typeof page.drawVector === 'function';
