// Synthetic printable pages for the PDF engine's end-to-end tests and its benchmark: table pages
// drawn as vectors, schematic-like sheets drawn from their mounted SVG, and captured sheets with
// bitmap layers. Nothing here ships.
import { useLayoutEffect, useRef, type ReactNode } from 'react';
import type { PrintPageDescriptor } from '../../../src/print/descriptors';
import type { PdfDoc } from '../../../src/print/pdf/pdfDoc';
import { drawPdfSheetFrame } from '../../../src/print/pdf/sheetFrame';
import { drawPdfTable, drawPdfTableHeader, type PdfTableColumn } from '../../../src/print/pdf/table';
import { drawVectorLayers, vectorLayers } from '../../../src/print/engine/captureSheet';
import { PrintSheetView } from '../../../src/print/views/PrintSheetView';
import { sheetGeometry } from '../../../src/print/sheet/geometry';
import type { Paper } from '../../../src/project/records';
import { translate } from '../../../src/i18n';

export const FIXTURE_TITLE_BLOCK = {
  projectName: 'Teatro è città — sala “Verdi”',
  client: 'Comune di Città',
  drawnBy: 'Ufficio tecnico',
  revision: 'REV 02',
  date: '2026-03-27',
  cartiglioVariant: 'compact' as const,
};

export const TABLE_COLUMNS: PdfTableColumn[] = [
  { key: 'code', label: 'Codice', width: 1 },
  { key: 'device', label: 'Dispositivo', width: 3 },
  { key: 'zone', label: 'Zona', width: 2 },
  { key: 'note', label: 'Note', width: 4 },
  { key: 'qty', label: 'Quantità', width: 1, align: 'right' },
];

export function tableRows(page: number, count: number) {
  return Array.from({ length: count }, (_, i) => ({
    code: `C-${page}-${String(i + 1).padStart(3, '0')}`,
    device: `Proiettore sala ${i + 1} — perché sì`,
    zone: i % 3 === 0 ? 'Palcoscenico' : 'Platea',
    note: i === 0 ? 'Cavo in canalina… verificare' : `Uscita ${i} → matrice`,
    qty: (i % 4) + 1,
  }));
}

export function tablePage(index: number, rows = 40): PrintPageDescriptor {
  return {
    id: `table-${index}`,
    kind: 'table',
    drawVector: (pdf, info) => {
      drawPdfTableHeader(pdf, { title: translate('Equipment Schedule'), subtitle: `${FIXTURE_TITLE_BLOCK.projectName} — ${FIXTURE_TITLE_BLOCK.client}`, pageInfo: info });
      drawPdfTable(pdf, { startY: 16, marginX1: 10, marginX2: 410, columns: TABLE_COLUMNS, rows: tableRows(index, rows) });
    },
  };
}

/** A schematic-like drawing: devices with labels and orthogonal cables between them. */
export function SchematicSvg({ devices = 30, cables = 60, imageHref }: { devices?: number; cables?: number; imageHref?: string }) {
  const cols = 6;
  const box = (i: number) => ({ x: 20 + (i % cols) * 160, y: 20 + Math.floor(i / cols) * 110, w: 110, h: 50 });
  const rows = Math.ceil(devices / cols);
  return (
    <svg data-pdf-vector="true" viewBox={`0 0 ${40 + cols * 160} ${40 + rows * 110}`} style={{ width: '360mm', height: '220mm' }}>
      {Array.from({ length: cables }, (_, c) => {
        const a = box(c % devices);
        const b = box((c * 7 + 3) % devices);
        const midX = (a.x + a.w + b.x) / 2;
        const color = ['#1d4ed8', '#16a34a', '#dc2626', '#9333ea'][c % 4];
        return <path key={`c${c}`} d={`M${a.x + a.w} ${a.y + 10 + (c % 4) * 8} H${midX} V${b.y + 12 + (c % 3) * 8} H${b.x}`} fill="none" stroke={color} strokeWidth={1.2} />;
      })}
      {Array.from({ length: devices }, (_, i) => {
        const r = box(i);
        return (
          <g key={`d${i}`}>
            <rect x={r.x} y={r.y} width={r.w} height={r.h} rx={4} fill="#f8fafc" stroke="#0f172a" strokeWidth={1} />
            <text x={r.x + r.w / 2} y={r.y + 18} fontSize={12} fontWeight={600} textAnchor="middle" dominantBaseline="central" stroke="#fff" strokeWidth={3} paintOrder="stroke">
              {`Dispositivo ${i + 1}`}
            </text>
            <text x={r.x + r.w / 2} y={r.y + 36} fontSize={9} textAnchor="middle" dominantBaseline="central" fill="#475569">
              {`Zona ${1 + (i % 4)} · IP 10.0.0.${i + 10}`}
            </text>
          </g>
        );
      })}
      {imageHref && <image href={imageHref} x={20} y={20 + rows * 110 - 90} width={120} height={60} />}
    </svg>
  );
}

export function mountedSheetPage(index: number, total: number, options: { imageHref?: string; devices?: number; cables?: number } = {}): PrintPageDescriptor {
  const title = `System Schematic — foglio ${index + 1}`;
  return {
    id: `schematic-${index}`,
    kind: 'zone',
    needsMountForVector: true,
    render: () => (
      <PrintSheetView title={title} pageInfo={{ current: index + 1, total }} bodyAlign="top">
        <SchematicSvg devices={options.devices} cables={options.cables} imageHref={options.imageHref} />
      </PrintSheetView>
    ),
    drawVector: async (pdf: PdfDoc, info, sheet) => {
      drawPdfSheetFrame(pdf, { title, titleBlock: FIXTURE_TITLE_BLOCK, pageInfo: info });
      await drawVectorLayers(pdf, vectorLayers(sheet!));
    },
  };
}

/** A drawing canvas as plan views draw them: filled once mounted. */
function PlanCanvas() {
  const ref = useRef<HTMLCanvasElement | null>(null);
  useLayoutEffect(() => {
    const ctx = ref.current?.getContext('2d');
    if (!ctx) return;
    ctx.fillStyle = '#e0f2fe';
    ctx.fillRect(0, 0, 800, 400);
    ctx.strokeStyle = '#0369a1';
    ctx.lineWidth = 4;
    for (let x = 0; x <= 800; x += 80) {
      ctx.beginPath();
      ctx.moveTo(x, 0);
      ctx.lineTo(x, 400);
      ctx.stroke();
    }
  }, []);
  return <canvas ref={ref} width={800} height={400} data-pdf-cad-canvas="true" style={{ width: '200mm', height: '100mm' }} />;
}

export const RED_PIXEL_PNG = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==';

export function capturedPage(index: number, total: number, options: { paper?: Paper; bitmapLayers?: boolean; image?: { src: string; optional: boolean }; body?: ReactNode } = {}): PrintPageDescriptor {
  const title = `Planimetria — foglio ${index + 1}`;
  return {
    id: `capture-${index}`,
    kind: 'planSheet',
    paper: options.paper,
    render: () => (
      <PrintSheetView title={title} pageInfo={{ current: index + 1, total }} geometry={options.paper ? sheetGeometry({ paper: options.paper }) : null} legendStrip typesInUse={[{ id: 'hdmi', label: 'HDMI', color: '#1d4ed8' }, { id: 'dante', label: 'Dante', color: '#16a34a' }]}>
        <div data-pdf-canvas-surface="true" style={{ display: 'flex', gap: '6mm', alignItems: 'center', background: '#1e293b', padding: '4mm' }}>
          {options.bitmapLayers && <PlanCanvas />}
          {options.bitmapLayers && <img src={RED_PIXEL_PNG} alt="" data-pdf-raster-image="true" style={{ width: '30mm', height: '30mm' }} />}
          {options.image && <img src={options.image.src} alt="" data-print-optional={options.image.optional ? 'true' : undefined} style={{ width: '20mm', height: '20mm' }} />}
          <div style={{ fontSize: '6mm', color: '#f8fafc' }}>Testo catturato — è così…</div>
          {options.body}
        </div>
        <SchematicSvg devices={6} cables={6} />
      </PrintSheetView>
    ),
  };
}

export function throwingPage(index: number): PrintPageDescriptor {
  return {
    id: `broken-${index}`,
    kind: 'zone',
    render: () => {
      throw new Error('dati mancanti');
    },
  };
}

/** The twenty-page mixed export: vector tables, mounted vector sheets and captured sheets (one on A4). */
export function mixedPages(count = 20): PrintPageDescriptor[] {
  return Array.from({ length: count }, (_, i) => {
    const mod = i % 4;
    if (mod === 0) return tablePage(i);
    if (mod === 2) return capturedPage(i, count, { bitmapLayers: true, paper: i === 2 ? 'A4' : undefined });
    return mountedSheetPage(i, count);
  });
}
