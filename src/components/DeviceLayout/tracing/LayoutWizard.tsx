// The guided setup of a plan: trace its floors, then the project's zones on each floor (with the
// junction points between floors), then drag the zones' devices onto them. Beside the panel its
// own canvas shows only what the step is about, framed on it.
import { useMemo, useState, type DragEvent } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { layoutFloorAtPoint, removeDeviceLayoutFloor, removeDeviceLayoutJunction, removeJunctionPoint, useFloors, useZones, type LayoutZone } from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';

import type { Viewport } from '../../Canvas/viewport';
import type { CadItem } from '../cad/cadItems';
import type { XY } from '../cad/geometry';
import { DrawingCanvas } from '../DrawingCanvas';
import { useGeometryFile } from '../geometry/useGeometryFile';
import { floorOfZone } from './floorClaims';
import { floorCountText, JunctionHead, NewJunctionForm, pendingPhrase } from './JunctionPanel';
import { DraftCloseForm, FloorSettings, ShapeEditToggle, Swatch } from './OutlinePanels';
import { TracedShape } from './TracedShape';
import { useViewTypography } from '../../Typography/TypographyPanel';
import { toDrawing, TracingLayer } from './TracingLayer';
import { setTracingSelection } from './tracingSelection';
import { shapeEditing, useFloorLabels, usePlanItems } from './useTracingTools';
import { TOOL_OF, type OutlineKind, type TracingState } from './useTracingState';
import { devicesOfZone, wizardFrame, zonesToTrace, type WizardStep } from './wizardModel';
import { DEVICE_DRAG_TYPE } from '../placement/DeviceListItem';
import { placeDeviceAt } from '../placement/placeDevice';
import { WizardDevices } from './WizardDevices';

const steps = (): Array<[WizardStep, string]> => [
  [1, translate('Piani')],
  [2, translate('Zone')],
  [3, translate('Dispositivi')],
];

function wizardCountText(n: number): string {
  return n < 3
    ? translatePlural(n, '{n} punto — clicca sul disegno per continuare il contorno (minimo 3).', '{n} punti — clicca sul disegno per continuare il contorno (minimo 3).')
    : translatePlural(n, '{n} punto tracciato — continua o chiudi qui sotto.', '{n} punti tracciati — continua o chiudi qui sotto.');
}

/** A traced record as the shape the plan's CAD layer draws. */
const shapeItem = (kind: 'zone' | 'floor' | 'junction', id: string, label: string, points: XY[], ref: unknown): CadItem =>
  ({ key: `${kind}:${id}`, kind, id, label, z: null, caps: new Set(), geometry: { kind: 'points', points, closed: kind !== 'junction' }, ref }) as unknown as CadItem;

function DraftBlock({ state, kind, saveLabel, namePlaceholder, floorId }: { state: TracingState; kind: OutlineKind; saveLabel: string; namePlaceholder: string; floorId?: string | null }) {
  const draft = state.draft?.kind === kind ? state.draft : null;
  if (!draft) return null;
  return (
    <div data-role="wizard-draft">
      <p data-role="draft-count">{wizardCountText(draft.points.length)}</p>
      <DraftCloseForm state={state} saveLabel={saveLabel} namePlaceholder={namePlaceholder} floorId={floorId} />
      <button type="button" className="button button--ghost" data-role="draft-cancel" onClick={state.cancelDraft}>
        {translate('✕ Annulla')}
      </button>
    </div>
  );
}

export function LayoutWizard({ state }: { state: TracingState }) {
  const { drawing, tool, setTool } = state.context;
  const project = useProject();
  const catalogueZones = useZones();
  const catalogueFloors = useFloors();
  const [step, setStep] = useState<WizardStep>(1);
  const [workingFloorId, setWorkingFloorId] = useState<string | null>(null);
  const [zoneId, setZoneId] = useState<string | null>(null);
  const geometry = useGeometryFile(drawing.geometryFileId);

  const floors = state.floors;
  // Past the floors step there is always a working floor, also when the chosen one was deleted.
  const workingFloor = floors.find((f) => f.id === workingFloorId) ?? (step > 1 ? (floors[0] ?? null) : null);
  const floorZones = workingFloor ? state.zones.filter((z) => floorOfZone(z, floors) === workingFloor.id) : [];
  const chosenZone = state.zones.find((z) => z.id === zoneId) ?? null;
  const selectedFloor = floors.find((f) => f.id === state.selection.floorId) ?? null;

  const entityCount = geometry.entities?.length ?? 0;
  const frame = useMemo(
    () => wizardFrame(step, drawing, workingFloor, chosenZone),
    // A new frame only for a new step, floor or zone, and once the plan's geometry has come in.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [step, workingFloor?.id, chosenZone?.id, drawing.id, entityCount, workingFloor?.points.length, chosenZone?.points.length],
  );

  const close = () => state.setWizardOpen(false);
  const goTo = (next: WizardStep) => {
    state.cancelDraft();
    state.arm(null);
    state.setEditing(null);
    setTool('pan');
    setArmedId(null);
    setStep(next);
  };

  // A device dropped or tapped onto the canvas stands where it lands, on the floor under that point.
  const [armedId, setArmedId] = useState<string | null>(null);
  const place = (id: string, p: XY) => {
    const device = project.devices.find((d) => d.id === id);
    if (device) placeDeviceAt(project, device, drawing.id, p, (q) => layoutFloorAtPoint(q, drawing.id)?.id ?? null);
  };
  const onDrop = (e: DragEvent<HTMLDivElement>) => {
    const id = e.dataTransfer.getData(DEVICE_DRAG_TYPE);
    const svg = e.currentTarget.querySelector<SVGSVGElement>('[data-role="tracing-layer"]');
    if (!id || !svg) return;
    e.preventDefault();
    place(id, toDrawing(svg, e.clientX, e.clientY));
  };
  const tapPlace =
    step === 3 && armedId
      ? (p: XY) => {
          place(armedId, p);
          setArmedId(null);
        }
      : null;

  return (
    <div className="layout-wizard" data-role="layout-wizard" role="dialog" aria-label={translate('🧭 Percorso guidato')}>
      <header className="layout-wizard__head">
        <h3>{translate('🧭 Percorso guidato')}</h3>
        <ol className="layout-wizard__steps">
          {steps().map(([n, label]) => (
            <li key={n} data-role="wizard-step" aria-current={n === step ? 'step' : undefined} className={n === step ? 'is-active' : undefined}>
              {`${n}. ${label}`}
            </li>
          ))}
        </ol>
        <button type="button" className="button button--ghost" data-role="wizard-close" onClick={close}>
          {translate('✕ Chiudi')}
        </button>
      </header>
      <div className="layout-wizard__body">
        <aside className="layout-wizard__panel" data-role="wizard-panel" data-step={step}>
          {step === 1 && (
            <>
              <p className="device-layout__hint">
                {translate('Traccia i piani presenti su questo disegno. Se il foglio contiene un solo piano puoi anche saltare questo step e passare direttamente alle zone.')}
              </p>
              <h4>{translate('Piani tracciati ({0})', [floors.length])}</h4>
              <ul className="device-layout__list tracing-list">
                {floors.map((f) => (
                  <li key={f.id}>
                    <button type="button" className={`button button--ghost${selectedFloor?.id === f.id ? ' is-active' : ''}`} data-role="wizard-floor" onClick={() => setTracingSelection({ floorId: f.id })}>
                      <Swatch color={f.color} />
                      {f.name}
                      {f.floorRefId ? ` · ${catalogueFloors.find((c) => c.id === f.floorRefId)?.name ?? ''}` : ''}
                    </button>
                  </li>
                ))}
              </ul>
              {selectedFloor && (
                <div data-role="wizard-selected-floor">
                  <FloorSettings floor={selectedFloor} />
                  <ShapeEditToggle state={state} kind="floor" id={selectedFloor.id} />
                  <button type="button" className="button button--danger" onClick={() => removeDeviceLayoutFloor(selectedFloor.id)}>
                    {translate('🗑 Elimina piano tracciato')}
                  </button>
                </div>
              )}
              {state.draft?.kind === 'floor' ? (
                <DraftBlock state={state} kind="floor" saveLabel={translate('✓ Salva piano')} namePlaceholder={translate('Nome piano')} />
              ) : (
                <button type="button" className="button" data-role="draft-start" onClick={() => state.startDraft('floor')}>
                  {translate('+ Traccia nuovo piano')}
                </button>
              )}
              <div className="layout-wizard__nav">
                <button
                  type="button"
                  className="button button--primary"
                  data-role="wizard-next"
                  disabled={floors.length === 0}
                  onClick={() => {
                    if (!workingFloor) setWorkingFloorId(floors[0]?.id ?? null);
                    goTo(2);
                  }}
                >
                  {translate('Avanti →')}
                </button>
              </div>
            </>
          )}
          {step === 2 && workingFloor && (
            <ZonesStep
              state={state}
              workingFloorId={workingFloor.id}
              setWorkingFloorId={(id) => {
                if (state.draft?.kind === 'zone') state.cancelDraft();
                setWorkingFloorId(id);
              }}
              floorZones={floorZones}
              catalogueZones={zonesToTrace(catalogueZones, workingFloor, state.zones, floors, catalogueFloors)}
              linkedFloorName={workingFloor.floorRefId ? (catalogueFloors.find((c) => c.id === workingFloor.floorRefId)?.name ?? null) : null}
              onBack={() => goTo(1)}
              onNext={() => {
                if (!chosenZone) setZoneId(floorZones[0]?.id ?? state.zones[0]?.id ?? null);
                goTo(3);
              }}
            />
          )}
          {step === 3 && (
            <>
              <WizardDevices drawing={drawing} zones={state.zones} zoneId={chosenZone?.id ?? null} setZoneId={setZoneId} mmPerUnit={state.context.mmPerUnit} armedId={armedId} onArm={setArmedId} />
              <div className="layout-wizard__nav">
                <button type="button" className="button" onClick={() => goTo(2)}>
                  {translate('← Indietro')}
                </button>
                <button type="button" className="button button--primary" data-role="wizard-finish" onClick={close}>
                  {translate('✓ Fine')}
                </button>
              </div>
            </>
          )}
        </aside>
        <div className="layout-wizard__canvas" data-role="wizard-canvas" onDragOver={(e) => e.dataTransfer.types.includes(DEVICE_DRAG_TYPE) && e.preventDefault()} onDrop={onDrop}>
          <DrawingCanvas
            drawing={drawing}
            geometry={geometry}
            deletedEntities={state.context.deleted}
            frame={frame}
            overlay={(view) => <WizardLayer state={state} view={view} step={step} workingFloorId={workingFloor?.id ?? null} zone={chosenZone} tool={tool} onTap={tapPlace} />}
          />
        </div>
      </div>
    </div>
  );
}

function ZonesStep(props: {
  state: TracingState;
  workingFloorId: string;
  setWorkingFloorId(id: string): void;
  floorZones: LayoutZone[];
  catalogueZones: Array<{ id: string; name: string }>;
  linkedFloorName: string | null;
  onBack(): void;
  onNext(): void;
}) {
  const { state, workingFloorId, floorZones, catalogueZones, linkedFloorName } = props;
  const floors = state.floors;
  const workingFloor = floors.find((f) => f.id === workingFloorId)!;
  const here = state.junctions.filter((j) => j.points.some((p) => p.floorId === workingFloorId));
  const selectedJunction = state.junctions.find((j) => j.id === state.selection.junctionId) ?? null;
  const selectedZone = floorZones.find((z) => z.id === state.selection.zoneId) ?? null;
  const hasPointHere = !!selectedJunction?.points.some((p) => p.floorId === workingFloorId);
  return (
    <>
      {floors.length > 1 && (
        <label className="field">
          <span className="field__label">{translate('Piano di lavoro')}</span>
          <select className="field__input" data-role="working-floor" value={workingFloorId} onChange={(e) => props.setWorkingFloorId(e.target.value)}>
            {floors.map((f) => (
              <option key={f.id} value={f.id}>
                {f.name}
              </option>
            ))}
          </select>
        </label>
      )}
      <h4>{translate('⏚ Punti di giunzione')}</h4>
      <ul className="device-layout__list tracing-list">
        {here.map((j) => (
          <li key={j.id}>
            <button type="button" className={`button button--ghost${selectedJunction?.id === j.id ? ' is-active' : ''}`} data-role="wizard-junction" onClick={() => setTracingSelection({ junctionId: j.id })}>
              <Swatch color={j.color} />
              {j.name} · {floorCountText(j.points.length)}
            </button>
          </li>
        ))}
      </ul>
      {state.pending ? (
        <div data-role="junction-armed">
          <p>{`${translate('Clicca sul disegno, dentro il contorno di "{0}", per posizionare il punto', [workingFloor.name])} ${pendingPhrase(state.pending, state.junctions)}.`}</p>
          <button type="button" className="button button--ghost" onClick={() => state.arm(null)}>
            {translate('✕ Annulla')}
          </button>
        </div>
      ) : (
        <NewJunctionForm state={state} />
      )}
      {selectedJunction && (
        <div data-role="wizard-selected-junction">
          <JunctionHead junction={selectedJunction} />
          {!hasPointHere && !state.pending && (
            <button type="button" className="button" onClick={() => state.arm({ kind: 'existing', id: selectedJunction.id })}>
              {translate('+ Aggiungi punto su questo piano')}
            </button>
          )}
          {hasPointHere && (
            <button type="button" className="button" onClick={() => removeJunctionPoint(selectedJunction.id, workingFloorId)}>
              {translate('✕ Rimuovi punto da questo piano')}
            </button>
          )}
          <button type="button" className="button button--danger" onClick={() => removeDeviceLayoutJunction(selectedJunction.id)}>
            {translate('🗑 Elimina giunzione')}
          </button>
        </div>
      )}
      <h4>{translate('Zone da tracciare per "{0}" ({1})', [workingFloor.name, catalogueZones.length])}</h4>
      {catalogueZones.length === 0 ? (
        <p className="device-layout__hint">
          {linkedFloorName
            ? translate('Nessuna zona di progetto assegnata al piano "{0}" resta da tracciare.', [linkedFloorName])
            : translate('Tutte le zone di progetto sono già tracciate per questo piano.')}
        </p>
      ) : (
        <div className="device-layout__row" data-role="zones-to-trace">
          {catalogueZones.map((z) => (
            <button
              key={z.id}
              type="button"
              className={`button${state.draft?.kind === 'zone' && state.draft.link === z.name ? ' is-active' : ''}`}
              data-role="zone-to-trace"
              onClick={() => state.startDraft('zone', { name: z.name, link: z.name })}
            >
              {z.name}
            </button>
          ))}
        </div>
      )}
      <DraftBlock state={state} kind="zone" saveLabel={translate('✓ Salva zona')} namePlaceholder={translate('Nome, es. Sala Regia')} floorId={workingFloorId} />
      <h4>{translate('Già tracciate per questo piano ({0})', [floorZones.length])}</h4>
      <ul className="device-layout__list tracing-list">
        {floorZones.map((z) => (
          <li key={z.id} className="device-layout__row">
            <button type="button" className={`button button--ghost${selectedZone?.id === z.id ? ' is-active' : ''}`} data-role="wizard-zone" onClick={() => setTracingSelection({ zoneId: z.id })}>
              <Swatch color={z.color} />
              {z.name}
            </button>
            {selectedZone?.id === z.id && (
              <button
                type="button"
                className="button button--ghost"
                data-role="wizard-zone-shape"
                aria-pressed={state.editing?.id === z.id}
                title={translate('Modifica la forma della zona')}
                aria-label={translate('Modifica la forma della zona')}
                onClick={() => {
                  const on = state.editing?.kind === 'zone' && state.editing.id === z.id;
                  state.setEditing(on ? null : { kind: 'zone', id: z.id });
                  state.context.setTool(on ? 'pan' : TOOL_OF.zone);
                }}
              >
                ✎
              </button>
            )}
          </li>
        ))}
      </ul>
      <div className="layout-wizard__nav">
        <button type="button" className="button" onClick={props.onBack}>
          {translate('← Indietro')}
        </button>
        <button type="button" className="button button--primary" data-role="wizard-next" onClick={props.onNext}>
          {translate('Avanti →')}
        </button>
      </div>
    </>
  );
}

/** The wizard canvas's content: only the step's floors, zones, junction points and devices. */
function WizardLayer(props: { state: TracingState; view: Viewport; step: WizardStep; workingFloorId: string | null; zone: LayoutZone | null; tool: string; onTap: ((p: XY) => void) | null }) {
  const { state, view, step, workingFloorId, zone, tool } = props;
  const project = useProject();
  const items = usePlanItems(state);
  const px = 1 / view.scale;
  const floors = step === 1 ? state.floors : state.floors.filter((f) => f.id === workingFloorId);
  const floorLabels = useFloorLabels(state, floors, view);
  const zones = step === 1 ? [] : step === 2 ? state.zones.filter((z) => floorOfZone(z, state.floors) === workingFloorId) : zone ? [zone] : [];
  const junctionPoints = step === 2 ? state.junctions.flatMap((j) => j.points.filter((p) => p.floorId === workingFloorId).map((p) => ({ j, p }))) : [];
  const editing = shapeEditing(state, items, view);
  const { draft, pending } = state;
  const drafting = draft && tool === TOOL_OF[draft.kind] ? draft : null;
  const onClick = props.onTap ?? (drafting ? state.addDraftPoint : pending && tool === 'junction' ? (p: XY) => state.placeJunction(p, workingFloorId) : null);
  const devices = step === 3 ? project.devices.filter((d) => d.layoutDrawingId === state.context.drawing.id && zone && devicesOfZone([d], zone.zone).length > 0) : [];
  const none = { onPointerDown: () => undefined };
  const typography = useViewTypography('deviceLayout');
  return (
    <TracingLayer px={px} draft={drafting} onClick={onClick} editing={editing} pickables={[]} floorLabels={floorLabels.labels} floorLabelColor={floorLabels.colorOf} floorLabelSize={floorLabels.size}>
      <g data-role="wizard-shapes">
        {floors.map((f) => (
          <TracedShape
            key={f.id}
            item={shapeItem('floor', f.id, f.name, f.points, f)}
            px={px}
            selected={false}
            typography={typography}
            common={{ ...none, style: { pointerEvents: onClick ? 'none' : 'stroke', cursor: 'pointer' }, onClick: () => setTracingSelection({ floorId: f.id }) }}
          />
        ))}
        {zones.map((z) => (
          <TracedShape
            key={z.id}
            item={shapeItem('zone', z.id, z.name, z.points, z)}
            px={px}
            selected={false}
            typography={typography}
            common={{ ...none, style: { pointerEvents: onClick ? 'none' : 'all', cursor: 'pointer' }, onClick: () => setTracingSelection({ zoneId: z.id }) }}
          />
        ))}
        {junctionPoints.map(({ j, p }) => (
          <TracedShape key={j.id} item={shapeItem('junction', j.id, j.name, [{ x: p.x, y: p.y }], j)} px={px} selected={false} typography={typography} common={{ ...none, style: { pointerEvents: 'none' } }} />
        ))}
        {devices.map((d: Device) => (
          <g key={d.id} data-role="wizard-device" pointerEvents="none">
            <circle cx={d.layoutX ?? 0} cy={d.layoutY ?? 0} r={5 * px} fill="#3b82f6" stroke="#0f172a" strokeWidth={px} />
            <text x={(d.layoutX ?? 0) + 8 * px} y={d.layoutY ?? 0} fontSize={11 * px} fill="#e2e8f0" dominantBaseline="middle">
              {d.label}
            </text>
          </g>
        ))}
      </g>
    </TracingLayer>
  );
}

