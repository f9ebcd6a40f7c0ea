// The distances that decide what a pointer gesture means on the schematic canvas.

/** A mouse press on a selected group becomes a drag after this many screen pixels. */
export const MOUSE_DRAG_THRESHOLD_PX = 4;
/** A finger becomes a drag (or stops being a tap) after this many screen pixels. */
export const TOUCH_DRAG_THRESHOLD_PX = 10;
/** A marquee smaller than this in world units selects nothing. */
export const MARQUEE_MIN_WORLD = 4;
/** Click-to-connect picks the nearest port whose centre lies this close on screen. */
export const PORT_PICK_RADIUS_PX = 14;
/** The port right under the pointer wins when at most this much farther than the nearest. */
export const PORT_PICK_PREFERENCE_PX = 0.5;
/** Boundary picks farther than this from the route are refused (world units). */
export const ROUTE_PICK_DISTANCE = 14;
/** A picked boundary snaps to an existing one within this distance along the route. */
export const BOUNDARY_SNAP = 6;
/** Boundaries at or past this fraction of the route are too close to its end. */
export const BOUNDARY_END_LIMIT = 0.995;
/** The size used for a dropped device whose type gives none. */
export const FALLBACK_DEVICE_SIZE = Object.freeze({ width: 80, height: 60 });
