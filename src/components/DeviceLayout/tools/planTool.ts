// What each group of plan tools hands the Device Layout page: its rail buttons, its tools-panel
// sections, its layer above the drawing and its part of the left column. The page composes the
// groups in one place (usePlanEditor), so a group never edits another group's files.

import type { ReactNode } from 'react';
import type { Viewport } from '../../Canvas/viewport';
import type { CadTool } from '../cad/CadOverlay';
import type { Bounds, Drawing, VectorEntity } from '../drawing/model';
import type { EntityGrid } from '../drawing/grid';

export type PlanTool = CadTool | 'crop' | 'calibrate' | 'measure' | 'route' | 'shared-route' | 'zone-trace' | 'floor-trace' | 'junction' | 'rack';

/** Rail groups in the order the rail shows them, separated. */
export type PlanRailGroup = 'view' | 'drawing' | 'cables' | 'tracing';

export interface PlanRailTool {
  id: PlanTool;
  group: PlanRailGroup;
  /** Position inside its group. */
  order: number;
  symbol: ReactNode;
  title: string;
}

/** What the page shares with every group of tools. */
export interface PlanToolContext {
  drawing: Drawing;
  tool: PlanTool;
  setTool(tool: PlanTool): void;
  /** Counts the user's choices of a tool on the rail, the active one included: a draft ends with the choice it was made under. */
  toolChoice: number;
  /** Keys of the CAD items selected on the plan (`rack:<id>`, `device:<id>`, ...), and their setter. */
  cadSelection: readonly string[];
  selectCad(keys: string[]): void;
  /** The plan's imported entities (geometry file or inline), the grid over them and the deleted ones. */
  entities: readonly VectorEntity[];
  grid: EntityGrid | null;
  deleted: ReadonlySet<number>;
  /** Drawing units to millimetres on a calibrated plan, else null. */
  mmPerUnit: number | null;
  /** Makes another drawing the page's active one. */
  activateDrawing?: (id: string) => void;
  /** A point snapped by the plan's snap settings to the grid and the items, for dragged vertices; the tolerance is in screen pixels at the view's scale. */
  snap?(point: { x: number; y: number }, viewScale: number): { x: number; y: number };
}

/**
 * Sections of the tools panel by place, top to bottom:
 * `drawing` inside "Disegno"; `appearance` rotation and opacity; `selection` the selected
 * object's sections (device, cable, routes, zones, floors, junctions) and the cable switches;
 * `activeTool` the section of the active tool.
 */
export interface PlanToolSections {
  drawing?: ReactNode;
  appearance?: ReactNode;
  selection?: ReactNode;
  activeTool?: ReactNode;
}

export interface PlanToolGroup {
  rail?: PlanRailTool[];
  sections?: PlanToolSections;
  /** Content in drawing units above the CAD layer; a group takes the pointer only with its own tools. */
  overlay?: (view: Viewport, visible: Bounds) => ReactNode;
  /** Screen-space content over the canvas (banners, pins' titles). */
  hud?: ReactNode;
  /** The canvas hint after the zoom read-out while this group's tool is active. */
  hint?: string;
  /** The left column's content between the import button and the drawings list. */
  leftColumnHead?: ReactNode;
  /** The left column's content under the drawings list. */
  leftColumn?: ReactNode;
  /** Buttons of a row of the drawings list, between its rename and its delete. */
  drawingRowActions?: (drawing: Drawing) => ReactNode;
  /** Whole-page content: dialogs and wizards. */
  dialogs?: ReactNode;
}
