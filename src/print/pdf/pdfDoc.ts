// The PDF writer as the drawing code sees it, and the small text and colour helpers every
// primitive shares. Everything is in millimetres; type sizes are given in points.
import type { jsPDF } from 'jspdf';
import { fitTextWithEllipsis } from '../sheet/textFit';

export type PdfDoc = jsPDF;
export type Rgb = readonly [number, number, number];

export const PT_PER_MM = 72 / 25.4;
export const mmToPt = (mm: number) => mm * PT_PER_MM;

export const INK: Rgb = [15, 23, 42];
export const SLATE_600: Rgb = [71, 85, 105];
export const SLATE_500: Rgb = [100, 116, 139];
export const SLATE_400: Rgb = [148, 163, 184];
export const BLACK: Rgb = [0, 0, 0];

/** Red, green and blue of "#rrggbb" or "rrggbb"; null for anything else. */
export function hexToRgb(hex: unknown): Rgb | null {
  if (typeof hex !== 'string') return null;
  const m = /^#?([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(hex.trim());
  return m ? [parseInt(m[1], 16), parseInt(m[2], 16), parseInt(m[3], 16)] : null;
}

export interface TextStyle {
  sizePt: number;
  bold?: boolean;
  color?: Rgb;
  align?: 'left' | 'center' | 'right';
  baseline?: 'alphabetic' | 'middle' | 'top';
  /** Cut with an ellipsis to this width (mm). */
  maxWidth?: number;
}

export function setTextStyle(pdf: PdfDoc, style: Pick<TextStyle, 'sizePt' | 'bold' | 'color'>): void {
  pdf.setFont('Inter', style.bold ? 'bold' : 'normal');
  pdf.setFontSize(style.sizePt);
  const [r, g, b] = style.color ?? INK;
  pdf.setTextColor(r, g, b);
}

/** The text as drawn at the current style, cut with "…" to the width. */
export function fitPdfText(pdf: PdfDoc, text: string, maxWidth: number): string {
  return fitTextWithEllipsis(text, maxWidth, (s) => pdf.getTextWidth(s));
}

export function drawText(pdf: PdfDoc, text: string, x: number, y: number, style: TextStyle): void {
  if (!text) return;
  setTextStyle(pdf, style);
  const shown = style.maxWidth === undefined ? text : fitPdfText(pdf, text, Math.max(0, style.maxWidth));
  pdf.text(shown, x, y, { align: style.align ?? 'left', baseline: style.baseline ?? 'alphabetic' });
}

// The writer rounds fill and stroke colours to two decimals, which shifts them by a unit or two;
// channels given as text are written as they are.
type ColorSetter = (r: string, g: string, b: string) => PdfDoc;
const channels = (color: Rgb): [string, string, string] => [0, 1, 2].map((i) => (color[i] / 255).toFixed(4)) as [string, string, string];

export function setFill(pdf: PdfDoc, color: Rgb): void {
  (pdf.setFillColor as unknown as ColorSetter).apply(pdf, channels(color));
}

export function setStroke(pdf: PdfDoc, color: Rgb): void {
  (pdf.setDrawColor as unknown as ColorSetter).apply(pdf, channels(color));
}

export function strokeStyle(pdf: PdfDoc, width: number, color: Rgb = BLACK): void {
  pdf.setLineWidth(width);
  setStroke(pdf, color);
}

export function fillRect(pdf: PdfDoc, x: number, y: number, w: number, h: number, color: Rgb): void {
  setFill(pdf, color);
  pdf.rect(x, y, w, h, 'F');
}
