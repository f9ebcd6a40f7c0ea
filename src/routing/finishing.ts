// The finishing pass's separation step over all routed cables.
import { removeBacktracking, removeCollinearPoints } from './cleanup';
import { nudgeRoute, OccupiedLines, type BoxesAlong } from './nudge';
import type { Point, RoutedEntry } from './types';

/** Routes after separation, one per entry: manual routes stay, automatic ones step aside. */
export function nudgeParallelRuns(entries: ReadonlyArray<RoutedEntry>, devices: BoxesAlong): Point[][] {
  const routes = entries.map((e) =>
    e.fixed ? removeCollinearPoints(e.points) : removeCollinearPoints(removeBacktracking(e.points)),
  );
  const occupied = new OccupiedLines();
  entries.forEach((e, i) => {
    if (e.fixed) occupied.addRoute(routes[i]);
  });
  entries.forEach((e, i) => {
    if (e.fixed) return;
    routes[i] = removeCollinearPoints(removeBacktracking(nudgeRoute(routes[i], occupied, devices)));
    occupied.addRoute(routes[i]);
  });
  return routes;
}
