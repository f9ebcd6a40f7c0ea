// The layers of a drag in progress, over the drawing it leaves still: the moved devices and their
// cables. They read the moves themselves (the project's devices for a device drag, the group's
// displacement for a group), so that a move renders them and not the canvas around them.
import { memo, useMemo } from 'react';
import { sameDevicesButPlacement } from '../../../project/placementFreeDevices';
import type { Device } from '../../../project/records';
import { useLiveProjectSlice } from '../../../project/store';
import type { Rect, ResolveDeviceType } from '../../../routing/types';
import { cullDevices } from '../culling';
import type { LayerFrame } from '../layerFrame';
import { CableLabelLayer, CableLayer, DeviceLayer, type CableLabelLayerProps, type CableLayerProps, type DeviceLayerProps } from '../layers';
import { useStableList } from '../useStableList';
import type { SchematicViewModel, ViewModelInputs } from '../viewModel';
import { useDragOffset, type DragOffsetStore } from './dragOffset';
import { useDragCableRoutes, type DragPlan } from './useDragCableRoutes';

/** The drawing as the drag found it: the devices it moves, as they were drawn then. */
export interface StillDrawing {
  moved: ReadonlySet<string>;
  movedDevices: readonly Device[];
}

export interface DragLayersProps {
  plan: DragPlan;
  still: StillDrawing;
  /** The canvas's view model derivation and its inputs as the drag found them. */
  derive: (inputs: ViewModelInputs) => SchematicViewModel;
  inputs: ViewModelInputs;
  offset: DragOffsetStore;
  routingResolver: ResolveDeviceType;
  boxOf: (device: Device) => Rect;
  cull: Rect | null;
  frame: LayerFrame;
  drawScale: number;
  drawCables: boolean;
  drawCodes: boolean;
  cableLayer: Omit<CableLayerProps, 'renders' | 'vertexDrag' | 'boundaryDraft'>;
  cableLabels: Omit<CableLabelLayerProps, 'renders' | 'vertexDragCableId'>;
  deviceLayer: Omit<DeviceLayerProps, 'devices'>;
}

const NO_RENDERS: ReadonlyArray<DragPlan['within'][number]> = [];
const readDevices = (state: { devices: Device[] }) => state.devices;

export const DragLayers = memo(function DragLayers(props: DragLayersProps) {
  const { plan, still, derive, inputs, offset, frame, drawScale } = props;
  const devices = useLiveProjectSlice(readDevices) ?? inputs.devices;
  const drag = useDragOffset(offset);
  const model = useMemo(() => derive({ ...inputs, devices, drag }), [derive, inputs, devices, drag]);
  const movedNow = useMemo(
    () => cullDevices(model.visibleDevices.filter((d) => still.moved.has(d.id)), props.boxOf, props.cull, props.deviceLayer.alwaysDrawn),
    [model.visibleDevices, still, props.boxOf, props.cull, props.deviceLayer.alwaysDrawn],
  );
  const { carried, redrawn, dx, dy } = useMovingDevices(still, movedNow);
  // A group moves as one: a cable between two of its devices keeps the route it had when the drag
  // began and is carried with them; only the cables leaving the group are routed again.
  const grouped = drag !== null && redrawn.length === 0;
  const within = useMemo(() => {
    if (!grouped) return NO_RENDERS;
    const shown = new Set(model.shownCables);
    return plan.within.filter((r) => shown.has(r.connection));
  }, [grouped, plan, model.shownCables]);
  const routedCables = useMemo(() => {
    if (within.length === 0) return model.shownCables;
    const carriedCables = new Set(within.map((r) => r.connection));
    return model.shownCables.filter((c) => !carriedCables.has(c));
  }, [model.shownCables, within]);
  const moving = useDragCableRoutes(plan, model.visibleDevices, routedCables, props.routingResolver);
  return (
    <>
      <svg className="schematic-canvas__svg schematic-canvas__svg--drag" width={frame.width} height={frame.height} style={{ transform: frame.css }} aria-hidden>
        <g transform={frame.group}>
          {props.drawCables && moving && <CableLayer renders={moving} vertexDrag={null} boundaryDraft={null} {...props.cableLayer} />}
          {props.drawCodes && moving && <CableLabelLayer renders={moving} vertexDragCableId={null} {...props.cableLabels} />}
          <DeviceLayer devices={redrawn} {...props.deviceLayer} />
        </g>
      </svg>
      <svg
        className="schematic-canvas__svg schematic-canvas__svg--drag"
        data-role="moving-devices"
        width={frame.width}
        height={frame.height}
        style={{ transform: `${frame.css} translate(${dx * drawScale}px, ${dy * drawScale}px)` }}
      >
        <g transform={frame.group}>
          {props.drawCables && within.length > 0 && <CableLayer renders={within} vertexDrag={null} boundaryDraft={null} {...props.cableLayer} />}
          {props.drawCodes && within.length > 0 && <CableLabelLayer renders={within} vertexDragCableId={null} {...props.cableLabels} />}
          <DeviceLayer devices={carried} {...props.deviceLayer} />
        </g>
      </svg>
    </>
  );
});

/**
 * The moved devices of a drag. Those that only changed place are drawn as they were when the drag
 * began, in a layer the compositor shifts by the drag's offset: a move repaints nothing. Those that
 * changed otherwise (a resize, a moved port) are drawn as they are now.
 */
function useMovingDevices(still: StillDrawing, now: ReadonlyArray<Device>): { carried: readonly Device[]; redrawn: readonly Device[]; dx: number; dy: number } {
  const startById = new Map(still.movedDevices.map((d) => [d.id, d]));
  const anchor = now.find((d) => startById.has(d.id));
  const start = anchor ? startById.get(anchor.id)! : null;
  const dx = anchor && start ? anchor.x - start.x : 0;
  const dy = anchor && start ? anchor.y - start.y : 0;
  const carriedIds: string[] = [];
  const redrawn: Device[] = [];
  for (const device of now) {
    const before = startById.get(device.id);
    if (before && device.x - before.x === dx && device.y - before.y === dy && sameDevicesButPlacement([before], [device])) carriedIds.push(device.id);
    else redrawn.push(device);
  }
  const key = carriedIds.join('\u0000');
  const carried = useMemo(() => {
    const ids = new Set(key ? key.split('\u0000') : []);
    return still.movedDevices.filter((d) => ids.has(d.id));
  }, [still, key]);
  return { carried, redrawn: useStableList(redrawn), dx, dy };
}
