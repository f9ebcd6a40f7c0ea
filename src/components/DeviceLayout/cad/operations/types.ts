// The shape every editing operation takes and gives: items by id with their geometry.
import type { CadGeometry } from '../geometry';
import { geometryBounds, unionRects, type Rect } from '../geometry';

export interface GeometryItem {
  id: string;
  geometry: CadGeometry;
}

export const groupBounds = (items: ReadonlyArray<GeometryItem>): Rect | null => unionRects(items.map((i) => geometryBounds(i.geometry)));
