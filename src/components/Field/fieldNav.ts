// What a field screen may do besides reading the view context: move on the route stack, change
// the working zone, and hand over to the other views of the workspace.
import type { ZoneRow } from '../../project/zones';
import type { ObjectRef } from '../Commissioning/types';
import type { FieldRoute } from '../GoTo/fieldRoutes';
import type { GoToTarget } from '../GoTo/goToIndex';

export interface FieldNav {
  push: (route: FieldRoute) => void;
  replace: (route: FieldRoute) => void;
  back: () => void;
  /** The working zone, or null for every zone (also when its key no longer names a zone). */
  workingZone: ZoneRow | null;
  setWorkingZone: (key: string | null) => void;
  openView: (view: string) => void;
  showInSchematic: (target: GoToTarget) => void;
  showInCableSchedule: (connectionId: string) => void;
  reveal: (target: GoToTarget, view: string) => void;
}

/** The route of an object a link or issue names. */
export const routeOfRef = (ref: ObjectRef): FieldRoute => ({ screen: ref.type, id: ref.id }) as FieldRoute;
