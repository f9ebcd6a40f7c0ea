import { boxCentre, normalizeRotation, rectCentre } from '../geometry';
import { rotateItems } from './rotateItems';
import { groupBounds, type GeometryItem } from './types';

/** Turns the items so that the first, a box, reaches the angle: one about its own centre, several about the group's. */
export function setItemsRotation(items: ReadonlyArray<GeometryItem>, angle: number): GeometryItem[] {
  const first = items[0]?.geometry;
  if (!first || first.kind !== 'box') return [...items];
  const delta = normalizeRotation(angle) - first.rotation;
  const pivot = items.length === 1 ? boxCentre(first) : rectCentre(groupBounds(items)!);
  return rotateItems(items, delta, pivot);
}
