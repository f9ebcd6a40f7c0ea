// Tests write printed pages into a real PDF the way the export does: pages that draw from their
// mounted sheet are rendered first and handed to their vector drawing. The test DOM lays nothing
// out, so the SVG writer's text measure gets widths from the Inter advance table instead.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { cleanup, render } from '@testing-library/react';
import { jsPDF } from 'jspdf';
import { interTextWidth } from '../../routing/labelMetrics';
import type { PrintPageDescriptor } from '../descriptors';
import { embedInterFont } from '../engine/interFont';

/** SVG text boxes measured with the Inter widths (the test DOM has no layout). */
export function installSvgTextMeasure(): void {
  const proto = SVGElement.prototype as unknown as { getBBox?: () => DOMRect };
  proto.getBBox = function getBBox(this: SVGElement) {
    const size = Number.parseFloat(this.getAttribute('font-size') ?? '') || 16;
    return { x: 0, y: 0, width: interTextWidth(this.textContent ?? '', size), height: size } as DOMRect;
  };
}

export async function writePagesPdf(pages: ReadonlyArray<PrintPageDescriptor>, name = 'pages'): Promise<string> {
  const first = pages[0];
  const pdf = new jsPDF({ unit: 'mm', compress: true, putOnlyUsedFonts: true, orientation: first?.orientation ?? 'landscape', format: (first?.paper ?? 'A3').toLowerCase() });
  await embedInterFont(pdf);
  for (const [i, page] of pages.entries()) {
    if (i > 0) pdf.addPage((page.paper ?? 'A3').toLowerCase(), page.orientation ?? 'landscape');
    const info = { current: i + 1, total: pages.length };
    if (page.needsMountForVector) {
      const { container } = render(<>{page.render?.()}</>);
      try {
        await page.drawVector!(pdf, info, container.querySelector<HTMLElement>('.print-a3-sheet') ?? undefined);
      } finally {
        cleanup();
      }
    } else {
      await page.drawVector!(pdf, info);
    }
  }
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-pages-')), `${name}.pdf`);
  fs.writeFileSync(file, Buffer.from(pdf.output('arraybuffer')));
  return file;
}
