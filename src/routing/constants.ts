// Every constant of the schematic router and its finishing pass, in one place.

export const STUB_LENGTH = 30;
export const OBSTACLE_MARGIN = 20;
export const END_DEVICE_MARGIN = Math.min(20, STUB_LENGTH);
export const SEARCH_WINDOW = 400;
export const BEND_COST = 60;
export const OVERLAP_COST = 1.5;
export const CROSSING_COST = 70;
export const HEAP_INITIAL_CAPACITY = 1024;
export const CACHE_GENERATION_SIZE = 8000;
export const POINT_TOLERANCE = 0.01;
export const DRAG_OBSTACLE_LIMIT = 80;
/**
 * Grid nodes one search may visit. A window crowded far beyond any real schematic would need
 * gigabytes of search arrays; past this budget the cable takes its simple L shape instead.
 */
export const SEARCH_NODE_BUDGET = 2_000_000;

export const LANE_STEP = 24;
export const LANE_STEPS_PER_SIDE = 12;
export const NEIGHBOUR_DISTANCE = 10;
export const MIN_OVERLAP = 4;
export const PORT_KEEP_LENGTH = 12;
export const PORT_LINE_CLEARANCE = 4;

export const HOP_MIN_HALF_WIDTH = 1.5;
export const HOP_MAX_HALF_WIDTH = 7;
export const HOP_HEIGHT_FACTOR = 1.6;
export const CORNER_RADIUS = 8;
export const SHORT_RUN = 16;
export const CORNER_HOP_CLEARANCE = 2;

export const LABEL_FRACTIONS = [0.5, 0.32, 0.68, 0.18, 0.82] as const;
export const LABEL_BOX_HEIGHT = 14;
export const LABEL_MIN_WIDTH = 16;
export const LABEL_FONT_SIZE = 8.5;
export const LABEL_SEGMENT_NEAR = 3;
export const LABEL_SEGMENT_PENALTY = 400;
export const LABEL_CROSSING_NEAR = 22;
export const LABEL_CROSSING_PENALTY = 900;
export const LABEL_OWN_POINT_NEAR = 14;
export const LABEL_OWN_POINT_PENALTY = 120;
export const LABEL_SHORTFALL_PENALTY = 60;
export const LABEL_CENTRE_PENALTY = 0.5;
/** Covering a device or a port caption outweighs every other penalty together: such a code cannot be read. */
export const LABEL_BODY_OVERLAP_WEIGHT = 1e9;
/** Where every usual spot covers a device or caption, spots this far apart along each run are tried. */
export const LABEL_FINE_STEP = 2;
export const SPATIAL_CELL = 256;
export const SPATIAL_SEGMENT_MARGIN = 22;

export const PAGE_CABLE_LIMIT = 80;
export const PENDING_REROUTE_LIMIT = 120;
export const SLICE_MS = 30;
export const PROGRESS_INTERVAL_MS = 120;
export const EXPORT_CANCEL_POLL_MS = 200;
