// SVG plans read through the platform's XML parser (no script runs, nothing is fetched): shapes
// become vector entities in the root's user units, groups become layers.
import { translate } from '../../../i18n';
import { layerColor, type DrawingLayer, type Point, type VectorEntity } from '../drawing/model';
import type { VectorImportResult } from '../drawing/normalize';
import { parseSvgPath } from './svgPath';

/** a b c d e f, mapping (x, y) to (a x + c y + e, b x + d y + f). */
export type Matrix = readonly [number, number, number, number, number, number];
export const IDENTITY: Matrix = [1, 0, 0, 1, 0, 0];
export const ELLIPSE_POINTS = 32;

export function multiply(m: Matrix, n: Matrix): Matrix {
  return [
    m[0] * n[0] + m[2] * n[1],
    m[1] * n[0] + m[3] * n[1],
    m[0] * n[2] + m[2] * n[3],
    m[1] * n[2] + m[3] * n[3],
    m[0] * n[4] + m[2] * n[5] + m[4],
    m[1] * n[4] + m[3] * n[5] + m[5],
  ];
}
export const applyMatrix = (m: Matrix, p: Point): Point => ({ x: m[0] * p.x + m[2] * p.y + m[4], y: m[1] * p.x + m[3] * p.y + m[5] });

const splitNumbers = (text: string) => text.trim().split(/[\s,]+/).filter((s) => s !== '').map(Number);
const radians = (deg: number) => (deg * Math.PI) / 180;

export function parseSvgTransform(text: string | null): Matrix {
  if (!text) return IDENTITY;
  let result = IDENTITY;
  for (const [, name, rawArgs] of text.matchAll(/([a-zA-Z]+)\s*\(([^)]*)\)/g)) {
    const args = splitNumbers(rawArgs);
    let step: Matrix = IDENTITY;
    switch (name) {
      case 'translate':
        step = [1, 0, 0, 1, args[0] ?? 0, args[1] ?? 0];
        break;
      case 'scale':
        step = [args[0] ?? 1, 0, 0, args[1] ?? args[0] ?? 1, 0, 0];
        break;
      case 'rotate': {
        const a = radians(args[0] ?? 0);
        const cx = args[1] ?? 0;
        const cy = args[2] ?? 0;
        const rotation: Matrix = [Math.cos(a), Math.sin(a), -Math.sin(a), Math.cos(a), 0, 0];
        step = multiply(multiply([1, 0, 0, 1, cx, cy], rotation), [1, 0, 0, 1, -cx, -cy]);
        break;
      }
      case 'skewX':
        step = [1, 0, Math.tan(radians(args[0] ?? 0)), 1, 0, 0];
        break;
      case 'skewY':
        step = [1, Math.tan(radians(args[0] ?? 0)), 0, 1, 0, 0];
        break;
      case 'matrix':
        if (args.length === 6) step = args as unknown as Matrix;
        break;
    }
    result = multiply(result, step);
  }
  return result;
}

/** A leading number, so that "210mm" reads 210. */
const leadingNumber = (text: string | null): number => (text === null ? NaN : parseFloat(text));
const attr = (element: Element, name: string) => Number(element.getAttribute(name) ?? 0);

function rootMatrix(root: Element): Matrix {
  const viewBox = root.getAttribute('viewBox');
  if (!viewBox) return IDENTITY;
  const box = splitNumbers(viewBox);
  if (box.length !== 4 || box.some((n) => !Number.isFinite(n))) return IDENTITY;
  const [minX, minY, w, h] = box;
  const translate: Matrix = [1, 0, 0, 1, -minX, -minY];
  const width = leadingNumber(root.getAttribute('width'));
  const height = leadingNumber(root.getAttribute('height'));
  if (Number.isFinite(width) && Number.isFinite(height) && w > 0 && h > 0) return multiply([width / w, 0, 0, height / h, 0, 0], translate);
  return translate;
}

function isUniform(m: Matrix) {
  const scaleX = Math.hypot(m[0], m[1]);
  const scaleY = Math.hypot(m[2], m[3]);
  return { uniform: Math.abs(scaleX - scaleY) < 1e-6 && Math.abs(m[0] * m[2] + m[1] * m[3]) < 1e-6, scaleX };
}

function ellipsePolyline(cx: number, cy: number, rx: number, ry: number, m: Matrix, layer: string): VectorEntity {
  const points: Point[] = [];
  for (let k = 0; k < ELLIPSE_POINTS; k += 1) {
    const a = (2 * Math.PI * k) / ELLIPSE_POINTS;
    points.push(applyMatrix(m, { x: cx + rx * Math.cos(a), y: cy + ry * Math.sin(a) }));
  }
  return { kind: 'polyline', layer, points, closed: true };
}

const SKIPPED = new Set(['defs', 'style', 'title', 'desc', 'script']);

export function walkSvgElements(root: Element): { entities: VectorEntity[]; layers: DrawingLayer[] } {
  const entities: VectorEntity[] = [];
  const layerNames: string[] = [];
  const visit = (parent: Element, matrix: Matrix, layer: string) => {
    for (const element of Array.from(parent.children)) {
      const name = element.localName.toLowerCase();
      if (SKIPPED.has(name)) continue;
      const m = element.hasAttribute('transform') ? multiply(matrix, parseSvgTransform(element.getAttribute('transform'))) : matrix;
      switch (name) {
        case 'g':
        case 'svg': {
          const own = element.getAttribute('inkscape:label') ?? element.getAttributeNS('http://www.inkscape.org/namespaces/inkscape', 'label') ?? element.getAttribute('id');
          const next = own || layer;
          if (next !== layer && !layerNames.includes(next)) layerNames.push(next);
          visit(element, m, next);
          break;
        }
        case 'line': {
          const a = applyMatrix(m, { x: attr(element, 'x1'), y: attr(element, 'y1') });
          const b = applyMatrix(m, { x: attr(element, 'x2'), y: attr(element, 'y2') });
          entities.push({ kind: 'line', layer, x1: a.x, y1: a.y, x2: b.x, y2: b.y });
          break;
        }
        case 'polyline':
        case 'polygon': {
          const points = (element.getAttribute('points') ?? '').trim().split(/\s+/).filter((s) => s !== '').map((pair) => {
            const [x, y] = pair.split(',').map(Number);
            return applyMatrix(m, { x, y });
          });
          if (points.length >= 2) entities.push({ kind: 'polyline', layer, points, closed: name === 'polygon' });
          break;
        }
        case 'rect': {
          const x = attr(element, 'x');
          const y = attr(element, 'y');
          const w = attr(element, 'width');
          const h = attr(element, 'height');
          const corners = [{ x, y }, { x: x + w, y }, { x: x + w, y: y + h }, { x, y: y + h }].map((p) => applyMatrix(m, p));
          entities.push({ kind: 'polyline', layer, points: corners, closed: true });
          break;
        }
        case 'circle':
        case 'ellipse': {
          const cx = attr(element, 'cx');
          const cy = attr(element, 'cy');
          const rx = name === 'circle' ? attr(element, 'r') : attr(element, 'rx');
          const ry = name === 'circle' ? rx : attr(element, 'ry');
          const { uniform, scaleX } = isUniform(m);
          if (uniform && Math.abs(rx - ry) < 1e-6) {
            const c = applyMatrix(m, { x: cx, y: cy });
            entities.push({ kind: 'circle', layer, cx: c.x, cy: c.y, r: rx * scaleX });
          } else {
            entities.push(ellipsePolyline(cx, cy, rx, ry, m, layer));
          }
          break;
        }
        case 'path':
          for (const sub of parseSvgPath(element.getAttribute('d') ?? '')) {
            if (sub.points.length >= 2) entities.push({ kind: 'polyline', layer, points: sub.points.map((p) => applyMatrix(m, p)), closed: sub.closed });
          }
          break;
        case 'text': {
          const p = applyMatrix(m, { x: attr(element, 'x'), y: attr(element, 'y') });
          const size = element.getAttribute('font-size');
          // A size with a unit suffix ("12px") keeps its number; one that does not read at all gets the default.
          const height = size === null ? 12 : Number.isFinite(parseFloat(size)) ? parseFloat(size) : 12;
          entities.push({ kind: 'text', layer, x: p.x, y: p.y, value: element.textContent ?? '', height, rotation: (Math.atan2(m[1], m[0]) * 180) / Math.PI });
          break;
        }
        default:
          visit(element, m, layer);
      }
    }
  };
  visit(root, rootMatrix(root), '0');
  return { entities, layers: layerNames.map((name, i) => ({ name, visible: true, color: layerColor(i) })) };
}

export function parseSvgText(text: string, fileName: string): VectorImportResult {
  const document = new DOMParser().parseFromString(text, 'image/svg+xml');
  const root = document.documentElement;
  if (document.getElementsByTagName('parsererror').length > 0 || !root || root.localName.toLowerCase() !== 'svg') {
    throw new Error(translate('SVG non valido: "{0}" non è un XML ben formato.', [fileName]));
  }
  const { entities, layers } = walkSvgElements(root);
  return { sourceType: 'svg', vectorEntities: entities, layers, fileName };
}

export async function importSvgFile(file: File, readText: (file: File) => Promise<string>): Promise<VectorImportResult> {
  return parseSvgText(await readText(file), file.name);
}
