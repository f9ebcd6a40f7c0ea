// The plan tools for devices and racks placed on the plan, their pins and code labels.

import { useEffect, useMemo, useState } from 'react';
import { translate } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { usePortTypes } from '../../../library/portTypes';
import { layoutFloorAtPoint, useDrawings, useFloors, useRacks, useZones } from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';
import { resolveViewTypography } from '../../Typography/viewTypography';
import type { Viewport } from '../../Canvas/viewport';
import { cadItemKey } from '../cad/cadItems';
import type { ApplyCadTransaction } from '../cad/transaction';
import type { PlanToolContext, PlanToolGroup } from '../tools/planTool';
import { placeDeviceCodeLabels } from './deviceCodeLabels';
import { DeviceColumn } from './DeviceColumn';
import { isPlacedOnPlan } from './deviceListing';
import { deviceSignalTypes } from './devicePins';
import { PlacementOverlay } from './PlacementOverlay';
import { placeDeviceAt, placeRackAt, removeRackFromPlan } from './placeDevice';
import { RackPanel, rackPlacement } from './RackPanel';
import { SelectedDeviceSection } from './SelectedDeviceSection';

type Point = { x: number; y: number };
const typeOf = (device: Device) => getEffectiveDeviceTypeCached(device);

export function usePlacementTools(context: PlanToolContext): PlanToolGroup {
  const project = useProject();
  const records = useDrawings();
  const zones = useZones();
  const floors = useFloors();
  const racks = useRacks();
  const portTypes = usePortTypes();
  const { drawing, tool, cadSelection, selectCad } = context;
  const hasDrawing = drawing.id !== '';
  const drawingIds = useMemo(() => new Set(records.map((d) => d.id)), [records]);
  const [armedDevice, setArmedDevice] = useState<string | null>(null);
  const [armedRack, setArmedRack] = useState<string | null>(null);
  // The selected rack is the plan's: the last rack among the items selected on the canvas.
  const rackKey = [...cadSelection].reverse().find((k) => k.startsWith('rack:'));
  const selectedRack = rackKey ? rackKey.slice('rack:'.length) : null;

  // Another plan or another tool drops what was armed for this one.
  useEffect(() => {
    setArmedRack(null);
  }, [drawing.id]);
  useEffect(() => {
    if (tool !== 'rack') setArmedRack(null);
  }, [tool]);

  const { devices, canEdit } = project;
  const selection = project.selection as { kind?: string; id?: string } | null;
  const selectedId = selection?.kind === 'device' ? (selection.id ?? null) : null;
  const racksHere = useMemo(() => new Set(racks.filter((r) => rackPlacement(r, drawing.id, drawingIds) === 'here').map((r) => r.id)), [racks, drawing.id, drawingIds]);
  // Devices drawn on this plan: those in a rack placed here go with their rack.
  const drawnHere = useMemo(
    () => devices.filter((d) => d.layoutDrawingId === drawing.id && isPlacedOnPlan(d, drawingIds) && !(d.rackId && racksHere.has(d.rackId))),
    [devices, drawing.id, drawingIds, racksHere],
  );
  const fontScale = resolveViewTypography(project.titleBlock, 'deviceLayout').deviceLabel?.scale ?? 1;
  const labels = useMemo(() => (hasDrawing ? placeDeviceCodeLabels(drawnHere, typeOf, fontScale, drawing) : []), [hasDrawing, drawnHere, fontScale, drawing]);
  const selectedHere = drawnHere.find((d) => d.id === selectedId) ?? null;

  const floorAt = (p: Point) => layoutFloorAtPoint(p, drawing.id)?.id ?? null;
  const placeDevice = (id: string, p: Point) => {
    const device = devices.find((d) => d.id === id);
    if (!hasDrawing || !canEdit || !device) return;
    placeDeviceAt(project, device, drawing.id, p, floorAt);
    project.select({ kind: 'device', id });
  };
  const applyCadTransaction = project.applyCadTransaction as ApplyCadTransaction;
  const onTap = (p: Point) => {
    if (armedDevice) {
      placeDevice(armedDevice, p);
      setArmedDevice(null);
      return;
    }
    const rack = racks.find((r) => r.id === armedRack);
    if (rack && hasDrawing && canEdit) {
      placeRackAt(applyCadTransaction, rack, drawing.id, p, devices, floorAt);
      selectCad([cadItemKey('rack', rack.id)]);
      setArmedRack(null);
    }
  };
  const armDevice = (id: string | null) => {
    setArmedDevice(id);
    if (id) setArmedRack(null);
  };
  const armRack = (id: string | null) => {
    setArmedRack(id);
    if (id) setArmedDevice(null);
  };

  const pinned =
    tool === 'pan' && selectedHere
      ? { device: selectedHere, type: typeOf(selectedHere), signalTypes: deviceSignalTypes(selectedHere.id, project.connections) }
      : null;
  const storePin = (signalType: string, pin: { side: string; offset: number }, done: boolean) => {
    if (pinned && canEdit) {
      const current = pinned.device.layoutPorts && typeof pinned.device.layoutPorts === 'object' ? (pinned.device.layoutPorts as Record<string, unknown>) : {};
      project.setDeviceStyle(pinned.device.id, { layoutPorts: { ...current, [signalType]: pin } });
    }
    if (done) project.endGesture();
  };

  const armed = hasDrawing && (armedDevice !== null || armedRack !== null);
  const overlay = (view: Viewport) => (
    <PlacementOverlay
      width={drawing.width}
      height={drawing.height}
      px={1 / view.scale}
      labels={labels}
      fontScale={fontScale}
      pinned={pinned}
      drawing={drawing}
      portTypes={portTypes}
      armed={armed}
      onTap={onTap}
      onDropDevice={placeDevice}
      onPinStart={() => project.beginGesture()}
      onPin={storePin}
    />
  );

  const hud = armedDevice ? (
    <div className="placement-banner" data-role="placement-banner" style={{ position: 'absolute', top: 8, left: '50%', transform: 'translateX(-50%)', zIndex: 5 }}>
      <span>{translate('📍 tocca il disegno per posizionare')}</span>{' '}
      <button type="button" className="button button--small" onClick={() => setArmedDevice(null)}>
        {translate('Annulla')}
      </button>
    </div>
  ) : undefined;

  const selectionSection = selectedHere ? (
    <SelectedDeviceSection
      device={selectedHere}
      type={typeOf(selectedHere)}
      calibrated={context.mmPerUnit !== null}
      canEdit={canEdit}
      onRotate={() => project.rotateDeviceLayout(selectedHere.id)}
      onSize={(w, h) => project.setDeviceLayoutSize(selectedHere.id, w, h)}
      onOpenTopView={() => project.setDrawingEditorTarget({ kind: 'device', id: selectedHere.id, view: 'top' })}
      onRemove={() => project.setDeviceLayoutPlacement(selectedHere.id, null, null, null)}
    />
  ) : undefined;

  const rackPanel =
    tool === 'rack' && hasDrawing ? (
      <RackPanel
        racks={racks}
        drawingId={drawing.id}
        drawingIds={drawingIds}
        selectedId={selectedRack}
        armedId={armedRack}
        canEdit={canEdit}
        onSelect={(id) => {
          selectCad([cadItemKey('rack', id)]);
          setArmedRack(null);
        }}
        onArm={armRack}
        onRemove={(id) => {
          const rack = racks.find((r) => r.id === id);
          if (rack) removeRackFromPlan(applyCadTransaction, rack, devices);
          selectCad([]);
        }}
      />
    ) : undefined;

  return {
    rail: [{ id: 'rack', group: 'tracing', order: 0, symbol: '🗄', title: translate('Rack') }],
    sections: { selection: selectionSection, activeTool: rackPanel },
    overlay: hasDrawing ? overlay : undefined,
    hud,
    hint: armedRack ? translate('Clicca sul disegno per posizionare il rack.') : undefined,
    leftColumn: (
      <DeviceColumn
        devices={devices}
        zones={zones}
        floors={floors}
        drawingIds={drawingIds}
        selectedId={selectedId}
        armedId={armedDevice}
        onSelect={(id) => project.select({ kind: 'device', id })}
        onArm={armDevice}
      />
    ),
  };
}
