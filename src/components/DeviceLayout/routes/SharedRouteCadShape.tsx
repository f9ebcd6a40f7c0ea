// A shared route as the CAD layer holds it: only the band that picks and moves it. Its line is
// drawn by the route layer above, which follows the cable switches.
import type { PointerEvent } from 'react';

interface Props {
  points: string;
  px: number;
  common: { onPointerDown(e: PointerEvent): void; [attribute: string]: unknown };
}

export function SharedRouteCadShape({ points, px, common }: Props) {
  return <polyline {...common} points={points} fill="none" stroke="transparent" strokeWidth={14 * px} pointerEvents="stroke" />;
}
