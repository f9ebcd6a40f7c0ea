// What a press on a device or on the background starts, by pointer kind and editor mode.

export type PointerKind = 'mouse' | 'touch' | 'pen';

export interface PolicyModes {
  clickConnectMode: boolean;
  portEditMode: boolean;
  multiSelectMode: boolean;
  panMode: boolean;
}

/**
 * A finger on a device not yet selected selects it and pans, so that a finger can scroll a
 * crowded schematic; on a selected device (or with a mouse or pen) the press arms a drag.
 */
export function devicePointerPolicy(kind: PointerKind, alreadySelected: boolean, modes: PolicyModes): 'select-and-pan' | 'armed-drag' {
  if (kind !== 'touch' || alreadySelected) return 'armed-drag';
  if (modes.clickConnectMode || modes.portEditMode || modes.multiSelectMode) return 'armed-drag';
  return 'select-and-pan';
}

/**
 * A press on the background pans (clearing the selection on a tap) outside multiple selection
 * when the pan mode is on or the pointer is not a mouse; otherwise it starts a marquee.
 */
export function backgroundPointerPolicy(kind: PointerKind, modes: PolicyModes, sourceArmed: boolean): { action: 'pan'; clearOnTap: boolean } | { action: 'marquee' } | { action: 'none' } {
  if (!modes.multiSelectMode && (modes.panMode || kind !== 'mouse')) return { action: 'pan', clearOnTap: !sourceArmed };
  if (sourceArmed) return { action: 'none' };
  return { action: 'marquee' };
}
