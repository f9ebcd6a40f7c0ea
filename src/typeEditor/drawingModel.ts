// A device drawing: the vector picture of one face of a device (front, top or rear), with every
// coordinate a fraction of the face so that one drawing fits any physical size. This module holds
// the element records, the body style and the face's size in millimetres.
import type { DeviceDrawing } from '../library/types';

export const RACK_UNIT_MM = 44.45;
export const RACK_OPENING_MM = 450;
export const RACK_PANEL_WIDTH_MM = 482.6;
export const RACK_WIDTH_BETWEEN_EARS_MM = 465.1;
export const RACK_EAR_WIDTH_MM = (RACK_PANEL_WIDTH_MM - RACK_OPENING_MM) / 2;
export const RACK_MOUNTING_HOLE_MM = 6.4;
export const RACK_HOLE_OFFSET_MM = 15.875;
export const RACK_PX_PER_MM = 0.45;

const FREE_WIDTH_MM = 140;
const FREE_HEIGHT_MM = 80;

interface Base {
  id: string;
  mirrorLinkId?: string;
  mirrorAxis?: 'x' | 'y';
}
interface Painted {
  color?: string;
  stroke?: string;
  strokeWidth?: number;
}
export interface PortElement extends Base { kind: 'port'; portId: string; x: number; y: number }
export interface LedElement extends Base { kind: 'led'; x: number; y: number; size?: number; color?: string }
export interface TextElement extends Base {
  kind: 'text';
  x: number;
  y: number;
  text?: string;
  size?: number;
  color?: string;
  bgColor?: string;
  bgBorderColor?: string;
  bgBorderWidth?: number;
}
export interface RectElement extends Base, Painted { kind: 'rect'; x: number; y: number; w: number; h: number; rx?: number }
export interface CircleElement extends Base, Painted { kind: 'circle'; x: number; y: number; r?: number }
export interface TriangleElement extends Base, Painted { kind: 'triangle'; x: number; y: number; w: number; h: number }
export interface LineElement extends Base { kind: 'line'; x1: number; y1: number; x2: number; y2: number; color?: string; strokeWidth?: number }
export interface PolylineElement extends Base { kind: 'polyline'; points: Array<{ x: number; y: number }>; closed?: boolean; color?: string; strokeWidth?: number }
export interface VentGrilleElement extends Base, Painted { kind: 'vent-grille'; x: number; y: number; w: number; h: number; rows?: number; cols?: number; holeRatio?: number; stagger?: boolean }
export interface VentSlotsElement extends Base, Painted { kind: 'vent-slots'; x: number; y: number; w: number; h: number; count?: number; orientation?: 'vertical' | 'horizontal'; slotRatio?: number }
export interface PowerSymbolElement extends Base, Painted { kind: 'power-symbol'; x: number; y: number; w: number; h: number }

export type DrawingElement =
  | PortElement
  | LedElement
  | TextElement
  | RectElement
  | CircleElement
  | TriangleElement
  | LineElement
  | PolylineElement
  | VentGrilleElement
  | VentSlotsElement
  | PowerSymbolElement;

export type DrawingElementKind = DrawingElement['kind'];

export interface BodyStyle {
  fill: string;
  stroke: string;
  strokeWidth: number;
  rx: number;
}

/** One state of a drawing being edited: its elements and its body style (null for the default look). */
export interface DrawingSnapshot {
  elements: ReadonlyArray<DrawingElement>;
  bodyStyle: Partial<BodyStyle> | null;
}

/** A number usable as a coordinate or size, else the fallback; drawings come from files and the network. */
export const finiteOr = (value: unknown, fallback: number): number => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);

/** The stored elements of a drawing; anything that is not a record with a kind is left out. */
export function drawingElements(drawing: DeviceDrawing | null | undefined): DrawingElement[] {
  if (!drawing || !Array.isArray(drawing.elements)) return [];
  return drawing.elements.filter((el) => !!el && typeof el === 'object' && typeof el.kind === 'string') as unknown as DrawingElement[];
}

/** The body's default look (the device colour, a dark border) overlaid by the drawing's own body style. */
export function drawingBodyStyle(drawing: DeviceDrawing | null | undefined, color: string): BodyStyle {
  const own = drawing && drawing.bodyStyle && typeof drawing.bodyStyle === 'object' ? (drawing.bodyStyle as Record<string, unknown>) : {};
  const text = (value: unknown, fallback: string) => (typeof value === 'string' && value !== '' ? value : fallback);
  return {
    fill: text(own.fill, color),
    stroke: text(own.stroke, '#0f172a'),
    strokeWidth: finiteOr(own.strokeWidth, 0.01),
    rx: finiteOr(own.rx, 0),
  };
}

const positive = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : null);

/** The face of a type's front or rear view in millimetres. */
export function drawingBoxMm(
  type: { ru?: number | null; physicalWidthMm?: number | null; physicalHeightMm?: number | null },
  rackWidthMm = RACK_OPENING_MM,
  unitHeightMm = RACK_UNIT_MM,
): { width: number; height: number } {
  const ru = positive(type.ru);
  if (ru !== null) return { width: positive(type.physicalWidthMm) ?? rackWidthMm, height: ru * unitHeightMm };
  return { width: positive(type.physicalWidthMm) ?? FREE_WIDTH_MM, height: positive(type.physicalHeightMm) ?? FREE_HEIGHT_MM };
}

/** SVG stroke paint for a colour and a width given as a fraction of the face height; none when nothing is painted. */
export function strokeAttributes(color: string | null | undefined, widthFraction: number | null | undefined, faceHeight: number, minimumWidth: number): { stroke: string; strokeWidth: number } | null {
  const width = finiteOr(widthFraction, 0.01);
  if (!color || color === 'none' || !(width > 0)) return null;
  return { stroke: color, strokeWidth: Math.max(minimumWidth, width * faceHeight) };
}

/** "none" (or no colour) means not painted. */
export const paintOrNone = (color: string | null | undefined): string => (color && color !== 'none' ? color : 'none');
