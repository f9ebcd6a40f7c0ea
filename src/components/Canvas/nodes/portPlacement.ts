// Where the ports on a device box's sides are drawn: their point in the device's own coordinates
// and the side they face after the device's rotation. Ports anchored on a rear image are not here.
import { portAnchorPoint, rotateAboutCenter, rotateSide } from '../../../library/portGeometry';
import type { Port } from '../../../library/types';

export interface PlacedPort {
  port: Port;
  x: number;
  y: number;
  side: string;
}

export function placeSidePorts(type: { width: number; height: number; ports: ReadonlyArray<Port> }, rotation: number): PlacedPort[] {
  const box = { width: type.width, height: type.height };
  return type.ports
    .filter((port) => !port.imageAnchor)
    .map((port) => {
      const p = rotateAboutCenter(portAnchorPoint(box, port), box, rotation);
      return { port, x: p.x, y: p.y, side: rotateSide(port.side, rotation) };
    });
}
