// Where a tooltip box goes: centred under its element, kept inside the window's sides, above the
// element when below it would leave the window at the bottom.

export const TOOLTIP_GAP = 8;
export const TOOLTIP_MARGIN = 8;

export interface AnchorRect {
  left: number;
  top: number;
  width: number;
  height: number;
}

export function placeTooltip(anchor: AnchorRect, box: { width: number; height: number }, viewport: { width: number; height: number }): { left: number; top: number; above: boolean } {
  const centred = anchor.left + anchor.width / 2 - box.width / 2;
  const left = Math.max(TOOLTIP_MARGIN, Math.min(centred, viewport.width - TOOLTIP_MARGIN - box.width));
  const below = anchor.top + anchor.height + TOOLTIP_GAP;
  const above = below + box.height > viewport.height;
  return { left, top: above ? anchor.top - TOOLTIP_GAP - box.height : below, above };
}
