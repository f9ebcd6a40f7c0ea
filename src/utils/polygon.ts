// Whether a point lies inside a polygon, by the even-odd rule.

interface XY {
  x: number;
  y: number;
}

export function pointInPolygon(point: XY, polygon: ReadonlyArray<XY>): boolean {
  let inside = false;
  for (let i = 0, j = polygon.length - 1; i < polygon.length; j = i++) {
    const a = polygon[i];
    const b = polygon[j];
    if (a.y > point.y !== b.y > point.y && point.x < ((b.x - a.x) * (point.y - a.y)) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}
