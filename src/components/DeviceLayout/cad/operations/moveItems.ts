import type { CadGeometry } from '../geometry';
import type { GeometryItem } from './types';

export const translateGeometry = (g: CadGeometry, dx: number, dy: number): CadGeometry =>
  g.kind === 'box' ? { ...g, x: g.x + dx, y: g.y + dy } : { ...g, points: g.points.map((p) => ({ x: p.x + dx, y: p.y + dy })) };

export const moveItems = (items: ReadonlyArray<GeometryItem>, dx: number, dy: number): GeometryItem[] =>
  items.map((i) => ({ id: i.id, geometry: translateGeometry(i.geometry, dx, dy) }));
