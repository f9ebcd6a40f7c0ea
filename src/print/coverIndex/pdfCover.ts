// The cover of a multi-page print as a PDF page: the standard layout (a centred column of section,
// project, customer and organisation) or the framed one (sheet frame and the framed cover block).
import { translate } from '../../i18n';
import type { TitleBlock } from '../../project/records';
import { pageSize, sheetGeometry } from '../sheet/geometry';
import { framedCoverTemplate, FRAMED_COVER_SIZE } from '../sheet/mmItems';
import { titleBlockData } from '../sheet/titleBlockData';
import { drawMmItems } from '../pdf/drawMmItems';
import { drawFittedImage, isDataUrl } from '../pdf/images';
import { drawPdfSheetFrame } from '../pdf/sheetFrame';
import { INK, mmToPt, SLATE_400, SLATE_500, setTextStyle, type PdfDoc, type Rgb } from '../pdf/pdfDoc';
import { coverVariantOf, type PageFormat } from './indexPages';

const CLIENT_INK: Rgb = [51, 65, 85];
const NAME_WRAP_MM = 340;
const FRAMED_OFFSET = 3;

export interface CoverOptions {
  sectionTitle: string;
  titleBlock: Partial<TitleBlock> | null | undefined;
  logoSrc?: string | null;
  customerLogoSrc?: string | null;
  page: PageFormat;
}

interface Block {
  gapBefore: number;
  height: number;
  draw: (top: number) => void;
}

function fittedSize(pdf: PdfDoc, src: string | null | undefined, maxW: number, maxH: number): { w: number; h: number } | null {
  if (!isDataUrl(src)) return null;
  try {
    const props = pdf.getImageProperties(src);
    const w = (props.width * 25.4) / 96;
    const h = (props.height * 25.4) / 96;
    if (!(w > 0 && h > 0)) return null;
    const scale = Math.min(maxW / w, maxH / h, 1);
    return { w: w * scale, h: h * scale };
  } catch {
    return null;
  }
}

function drawStandardCover(pdf: PdfDoc, { sectionTitle, titleBlock, logoSrc, customerLogoSrc, page }: CoverOptions): void {
  const { pageWidth, pageHeight } = pageSize(page.paper, page.orientation);
  const cx = pageWidth / 2;
  const text = (value: string, top: number, sizeMm: number, bold: boolean, color: Rgb, charSpace = 0) => {
    setTextStyle(pdf, { sizePt: mmToPt(sizeMm), bold, color });
    pdf.text(value, cx, top, { align: 'center', baseline: 'top', charSpace });
  };
  const blocks: Block[] = [{ gapBefore: 0, height: 9, draw: (top) => text(sectionTitle.toUpperCase(), top, 9, true, SLATE_500, 0.5) }];

  const projectName = (titleBlock?.projectName ?? '').trim() || '—';
  setTextStyle(pdf, { sizePt: mmToPt(13), bold: true, color: INK });
  const nameLines: string[] = pdf.splitTextToSize(projectName, NAME_WRAP_MM);
  blocks.push({ gapBefore: 9, height: nameLines.length * 15.6, draw: (top) => nameLines.forEach((line, i) => text(line, top + i * 15.6, 13, true, INK)) });

  const customerLogo = fittedSize(pdf, customerLogoSrc, 140, 28);
  const client = (titleBlock?.client ?? '').trim();
  if (customerLogo) {
    blocks.push({ gapBefore: 11, height: customerLogo.h, draw: (top) => drawFittedImage(pdf, customerLogoSrc, { x: cx - customerLogo.w / 2, y: top, w: customerLogo.w, h: customerLogo.h }) });
  } else if (client) {
    blocks.push({ gapBefore: 11, height: 6, draw: (top) => text(client, top, 6, false, CLIENT_INK) });
  }

  const orgLogo = fittedSize(pdf, logoSrc, 120, 22);
  const organisation = (titleBlock?.organizationName ?? '').trim();
  if (orgLogo || organisation) {
    blocks.push({ gapBefore: 17, height: 3.5, draw: (top) => text(translate('a cura di').toUpperCase(), top, 3.5, true, SLATE_400, 0.6) });
    if (orgLogo) blocks.push({ gapBefore: 3, height: orgLogo.h, draw: (top) => drawFittedImage(pdf, logoSrc, { x: cx - orgLogo.w / 2, y: top, w: orgLogo.w, h: orgLogo.h }) });
    else blocks.push({ gapBefore: 3, height: 4.5, draw: (top) => text(organisation, top, 4.5, false, SLATE_500) });
  }

  const total = blocks.reduce((sum, b) => sum + b.gapBefore + b.height, 0);
  let top = (pageHeight - total) / 2;
  for (const block of blocks) {
    top += block.gapBefore;
    block.draw(top);
    top += block.height;
  }
}

function drawFramedCover(pdf: PdfDoc, { sectionTitle, titleBlock, logoSrc, page }: CoverOptions): void {
  const geometry = sheetGeometry({ paper: page.paper, orientation: page.orientation });
  drawPdfSheetFrame(pdf, { geometry, titleBlock, withCartiglio: false });
  const inner = geometry.innerDrawingFrame;
  const items = framedCoverTemplate({ data: titleBlockData(titleBlock), paper: page.paper, sectionTitle });
  drawMmItems(pdf, items, { ox: inner.x2 - FRAMED_COVER_SIZE.width - FRAMED_OFFSET, oy: inner.y2 - FRAMED_COVER_SIZE.height - FRAMED_OFFSET, images: { logo: logoSrc } });
}

export function drawPdfCoverPage(pdf: PdfDoc, options: CoverOptions): void {
  if (coverVariantOf(options.titleBlock) === 'framed') drawFramedCover(pdf, options);
  else drawStandardCover(pdf, options);
}
