// The drawings list's way to a traced floor or zone: the plan's floors with their zones, then
// the zones outside every floor; choosing one shows the plan framed on it, selected.
import { useEffect, useRef, useState } from 'react';
import { translate } from '../../../i18n';
import { useDeviceLayoutFloors, useDeviceLayoutZones, type LayoutZone } from '../../../project/catalogue/stores';
import type { Rect } from '../cad/geometry';
import { floorOfZone } from './floorClaims';
import { outlineBounds } from './outlineEdits';
import { setTracingSelection } from './tracingSelection';
import './tracing.css';

interface Props {
  drawingId: string;
  /** Shows the plan and frames the region. */
  onJump(bounds: Rect): void;
}

export function DrawingJumpMenu({ drawingId, onJump }: Props) {
  const allFloors = useDeviceLayoutFloors();
  const allZones = useDeviceLayoutZones();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLSpanElement>(null);
  useEffect(() => {
    if (!open) return;
    const away = (e: PointerEvent) => !root.current?.contains(e.target as Node) && setOpen(false);
    window.addEventListener('pointerdown', away);
    return () => window.removeEventListener('pointerdown', away);
  }, [open]);

  const floors = allFloors.filter((f) => f.drawingId === drawingId);
  const zones = allZones.filter((z) => z.drawingId === drawingId);
  if (floors.length === 0 && zones.length === 0) return null;
  const floorOf = new Map(zones.map((z) => [z.id, floorOfZone(z, floors)]));
  const loose = zones.filter((z) => !floors.some((f) => f.id === floorOf.get(z.id)));

  const jump = (points: ReadonlyArray<{ x: number; y: number }>, selection: { floorId: string } | { zoneId: string }) => {
    setOpen(false);
    setTracingSelection({ zoneId: null, floorId: null, ...selection });
    if (points.length > 0) onJump(outlineBounds(points));
  };
  const zoneButton = (z: LayoutZone, nested: boolean) => (
    <li key={z.id} className={nested ? 'is-nested' : undefined}>
      <button type="button" className="button button--ghost" data-role="jump-zone" onClick={() => jump(z.points, { zoneId: z.id })}>
        {z.name}
      </button>
    </li>
  );

  return (
    <span className="tracing-jump" ref={root}>
      <button type="button" className="button button--ghost" data-role="drawing-jump" title={translate('Vai a un piano o una zona')} aria-label={translate('Vai a un piano o una zona')} aria-expanded={open} onClick={() => setOpen((o) => !o)}>
        🗺
      </button>
      {open && (
        <ul className="tracing-jump__menu" role="menu" data-role="drawing-jump-menu">
          {floors.map((f) => (
            <li key={f.id}>
              <button type="button" className="button button--ghost" data-role="jump-floor" onClick={() => jump(f.points, { floorId: f.id })}>
                {f.name}
              </button>
              <ul className="tracing-list">{zones.filter((z) => floorOf.get(z.id) === f.id).map((z) => zoneButton(z, true))}</ul>
            </li>
          ))}
          {loose.length > 0 && (
            <>
              <li className="tracing-jump__head">{translate('Senza piano')}</li>
              {loose.map((z) => zoneButton(z, false))}
            </>
          )}
        </ul>
      )}
    </span>
  );
}
