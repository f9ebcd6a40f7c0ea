// The Rack Layout view: candidates on the left, every rack of the project in the centre, the
// details of the selection on the right and the arrangement rail above the racks. Devices and
// accessories are placed by dragging or by tapping; a technician's move becomes a proposal.
import { useCallback, useMemo, useRef, useState } from 'react';
import { translate } from '../../i18n';
import { getRackAccessoryType } from '../../library/accessories';
import { addRack, removeRack, setRackCapStyle, setRackZone, useRacks, useZones, type Rack } from '../../project/catalogue/stores';
import type { RackColumn } from '../../project/records';
import { useProject } from '../../project/store';
import { useSyncStatus } from '../../storage/cloud/cloudSync';
import { useConfirm } from '../confirm/ConfirmProvider';
import { useRevealIntent } from '../GoTo/GoToProvider';
import type { GoToTarget } from '../GoTo/goToIndex';
import { NoticeToast, useTransientNotice } from '../notices/TransientNotice';
import { proposalFailureText } from '../Proposals/ProposeChangeControl';
import { useTheme } from '../theme/ThemeProvider';
import { useViewTypography } from '../Typography/TypographyPanel';
import { arrangeNotice, railMoves, railTarget } from './arrangeRail';
import { arrangeAllContainers, containedItem, type ContainerMove } from './containers';
import { RackArrangeRail } from './RackArrangeRail';
import { RackCandidatesPanel, type ArmedItem } from './RackCandidatesPanel';
import { rackCandidates } from './rackCandidates';
import { RackCard } from './RackCard';
import { ACCESSORY_DRAG_TYPE, ACCESSORY_SPEC_DRAG_TYPE, DEVICE_DRAG_TYPE, parseAccessorySpec, rackDropEffect, type RackDropItem } from './rackDrop';
import type { RackSelection } from './RackElevation';
import { indexByRack, rackContentsOf, type RackContents } from './rackIndex';
import { RackDetailsPanel } from './RackDetailsPanel';
import { RackTypeDetails } from './RackTypeDetails';
import { writeRackFields, type RackFieldPatch } from './rackFieldEdits';
import { createFieldEditSession } from './useFieldEditStep';
import { rackLabelModeOf } from './rackLabels';
import { proposeDeviceRackSlot } from './rackProposals';
import { createTapArming } from './tapArming';
import './rackPage.css';

const NO_IDS: ReadonlySet<string> = new Set();

function dropItem(data: DataTransfer): RackDropItem | null {
  const deviceId = data.getData(DEVICE_DRAG_TYPE);
  if (deviceId) return { kind: 'device', id: deviceId };
  const accessoryId = data.getData(ACCESSORY_DRAG_TYPE);
  if (accessoryId) return { kind: 'accessory', id: accessoryId };
  const spec = parseAccessorySpec(data.getData(ACCESSORY_SPEC_DRAG_TYPE));
  return spec ? { kind: 'spec', spec } : null;
}

export function RackPage({ projectId = '' }: { projectId?: string }) {
  const project = useProject();
  const racks = useRacks();
  const zones = useZones();
  const confirm = useConfirm();
  const notice = useTransientNotice();
  const { theme } = useTheme();
  const typography = useViewTypography('rack');
  const { cloudProjectId } = useSyncStatus();
  const [zoneFilter, setZoneFilter] = useState('');
  const [armed, setArmedItem] = useState<ArmedItem>(null);
  const [tapArming] = useState(createTapArming);
  // The schemas learn of the arming in the same update as the page's own state.
  const setArmed = useCallback((item: ArmedItem) => {
    setArmedItem(item);
    tapArming.setArmed(item !== null);
  }, [tapArming]);
  const [selected, setSelected] = useState<RackSelection>(null);
  const [selectedContained, setSelectedContained] = useState<ReadonlySet<string>>(NO_IDS);
  const [multiSelect, setMultiSelect] = useState(false);
  const [railNotice, setRailNotice] = useState<{ text: string; warning: boolean } | null>(null);
  const cards = useRef(new Map<string, HTMLElement>());

  const { devices, rackAccessories: accessories, connections, canEdit, canPropose } = project;
  const proposing = canPropose && !!cloudProjectId;
  const labelMode = rackLabelModeOf(project.titleBlock?.rackLabelMode);
  const previousIndex = useRef<Map<string, RackContents> | undefined>(undefined);
  const index = useMemo(() => (previousIndex.current = indexByRack(devices, accessories, previousIndex.current)), [devices, accessories]);
  const rackIds = useMemo(() => new Set(racks.map((r) => r.id)), [racks]);
  const candidates = useMemo(() => rackCandidates(devices, rackIds, new Set(accessories.map((a) => a.id))), [devices, accessories, rackIds]);

  // Handlers read the present project through a ref, so the cards get the same functions every render.
  const live = useRef({ project, racks, proposing, cloudProjectId, armed, multiSelect });
  live.current = { project, racks, proposing, cloudProjectId, armed, multiSelect };

  // The notice's `show` stays the same function; the notice object itself is new every render.
  const showNotice = notice.show;
  const place = useCallback((rackId: string, unit: number, item: RackDropItem) => {
    const { project: p, racks: list, proposing: mayPropose, cloudProjectId: cloudId } = live.current;
    const rack = list.find((r) => r.id === rackId);
    if (!rack) return;
    const state = p;
    const effect = rackDropEffect({ rack, devices: state.devices, accessories: state.rackAccessories }, item, unit);
    if (!effect) return;
    if (effect.kind === 'deviceSlot' && mayPropose && cloudId) {
      const device = state.devices.find((d) => d.id === effect.deviceId);
      if (!device) return;
      proposeDeviceRackSlot(cloudId, device, list, { rackId: effect.rackId, position: effect.position, column: effect.column }).catch((failure) => showNotice(proposalFailureText(failure)));
      return;
    }
    if (!p.canEdit) return;
    if (effect.kind === 'intoContainer') p.setDeviceContainer(effect.deviceId, effect.containerId);
    else if (effect.kind === 'deviceSlot') p.setDeviceRackSlot(effect.deviceId, effect.rackId, effect.position, effect.column);
    else if (effect.kind === 'accessorySlot') p.setRackAccessorySlot(effect.accessoryId, effect.rackId, effect.position, effect.column);
    else p.addRackAccessory(effect.typeId, effect.rackId, effect.position, effect.ru, effect.label, effect.column, effect.extra);
  }, [showNotice]);

  const onDropAt = useCallback((rackId: string, unit: number, data: DataTransfer) => {
    const item = dropItem(data);
    if (item) place(rackId, unit, item);
  }, [place]);

  const onTapPlace = useCallback((rackId: string, unit: number) => {
    const item = live.current.armed;
    if (!item) return;
    place(rackId, unit, item.kind === 'device' ? { kind: 'device', id: item.id } : { kind: 'spec', spec: item.spec });
    setArmed(null);
  }, [place, setArmed]);

  const isTapArmed = useCallback(() => !!live.current.armed, []);

  // A library type picked elsewhere holds the right column until something in a rack is picked.
  const leaveLibraryType = useCallback(() => {
    const p = live.current.project;
    if (p.selection?.kind === 'libraryType') p.select(null);
  }, []);
  const onSelect = useCallback((selection: RackSelection) => {
    leaveLibraryType();
    setSelected(selection);
    setSelectedContained(NO_IDS);
  }, [leaveLibraryType]);
  const onSelectContained = useCallback((deviceId: string, additive: boolean) => {
    leaveLibraryType();
    setSelected({ kind: 'device', id: deviceId });
    setSelectedContained((old) => {
      if (!(additive || live.current.multiSelect)) return new Set([deviceId]);
      const container = live.current.project.devices.find((d) => d.id === deviceId)?.containerId;
      const next = new Set([...old].filter((id) => live.current.project.devices.find((d) => d.id === id)?.containerId === container));
      if (next.has(deviceId)) next.delete(deviceId);
      else next.add(deviceId);
      return next;
    });
  }, [leaveLibraryType]);
  const onMoveContained = useCallback((moves: ContainerMove[]) => live.current.project.canEdit && live.current.project.setContainerPositionsBatch(moves), []);

  const onDelete = useCallback(async (rack: Rack) => {
    const answer = await confirm(`Eliminare il rack "${rack.name}"? I dispositivi assegnati torneranno non assegnati.`, { confirmLabel: translate('Elimina') });
    if (answer !== true || !live.current.project.canEdit) return;
    live.current.project.unassignRack(rack.id);
    removeRack(rack.id);
  }, [confirm]);
  const guard = <A extends unknown[]>(fn: (...args: A) => unknown) => (...args: A) => {
    if (live.current.project.canEdit) fn(...args);
  };
  // Name and numbers are written at each keystroke, one undo step per field edit.
  const fieldEdit = useMemo(() => createFieldEditSession({ beginGesture: () => live.current.project.beginGesture(), endGesture: () => live.current.project.endGesture() }), []);
  const settings = useMemo(
    () => {
      const write = (id: string, patch: RackFieldPatch) => writeRackFields(id, patch, live.current.project.applyCadTransaction, fieldEdit.current());
      return {
        fieldEdit,
        onRename: guard((id: string, name: string) => write(id, { name })),
        onTotalU: guard((id: string, totalU: number) => write(id, { totalU })),
        onZone: guard(setRackZone),
        onCapStyle: guard(setRackCapStyle),
        onOutletsPerStrip: guard((id: string, outletsPerStrip: number) => write(id, { outletsPerStrip })),
      };
    },
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [],
  );
  const onToggleLabelMode = useCallback(() => {
    const p = live.current.project;
    if (p.canEdit) p.setTitleBlock({ rackLabelMode: rackLabelModeOf(p.titleBlock?.rackLabelMode) === 'code' ? 'name' : 'code' });
  }, []);

  useRevealIntent('rack', (target: GoToTarget) => {
    let rackId: string | null = null;
    if (target.type === 'rack') rackId = target.id;
    else if (target.type === 'device') {
      const device = devices.find((d) => d.id === target.id);
      if (!device) return;
      rackId = device.rackId;
      setSelected({ kind: 'device', id: device.id });
      setSelectedContained(device.containerId ? new Set([device.id]) : NO_IDS);
    }
    if (rackId) cards.current.get(rackId)?.scrollIntoView({ behavior: 'smooth', block: 'nearest', inline: 'center' });
  });

  const target = railTarget(selected, selectedContained, devices, accessories);
  const applyRail = (moves: ContainerMove[]) => moves.length && canEdit && project.setContainerPositionsBatch(moves);
  const arrangeAll = () => {
    if (!canEdit) return;
    const result = arrangeAllContainers(racks, devices, accessories, containedItem, (a) => !!getRackAccessoryType(a.typeId)?.holdsDevices);
    if (result.moves.length) project.setContainerPositionsBatch(result.moves);
    setRailNotice(arrangeNotice(result.arranged, result.skipped, (id) => racks.find((r) => r.id === id)?.name ?? ''));
  };
  const selectedRackId = selected ? (selected.kind === 'device' ? devices.find((d) => d.id === selected.id)?.rackId : accessories.find((a) => a.id === selected.id)?.rackId) ?? null : null;
  const mayPlace = canEdit || proposing;
  const libraryTypeId = project.selection?.kind === 'libraryType' ? project.selection.id : null;

  return (
    <div className="rack-page" data-role="rack-page">
      <details className="rack-page__left" open>
        <summary>{translate('Rack e dispositivi')}</summary>
        <RackCandidatesPanel
          racks={racks}
          zones={zones}
          candidates={candidates}
          devices={devices}
          accessories={accessories}
          canEdit={mayPlace}
          zoneFilter={zoneFilter}
          onZoneFilter={setZoneFilter}
          armed={armed}
          onArm={setArmed}
          onAddRack={(name) => canEdit && addRack(name)}
          onUnrack={(id) => canEdit && project.setDeviceRackSlot(id, null, null)}
          onDropToList={(data) => {
            const id = data.getData(DEVICE_DRAG_TYPE);
            const device = devices.find((d) => d.id === id);
            if (!device || !canEdit) return;
            if (device.containerId) project.setDeviceContainer(id, null);
            else if (device.rackId) project.setDeviceRackSlot(id, null, null);
          }}
        />
      </details>
      <main className="rack-page__centre">
        <RackArrangeRail
          target={target}
          canEdit={canEdit}
          multiSelect={multiSelect}
          anyContained={devices.some((d) => !!d.containerId)}
          notice={railNotice}
          onMultiSelect={setMultiSelect}
          onAlign={(mode) => target && applyRail(railMoves(target, { align: mode }, devices))}
          onDistribute={(axis) => target && applyRail(railMoves(target, { distribute: axis }, devices))}
          onArrangeAll={arrangeAll}
        />
        {armed && (
          <div className="rack-armed" data-role="rack-armed-banner" role="status">
            {translate('📍 {0} — tocca una posizione nel rack', [armed.label])}
            <button type="button" className="button button--small button--secondary" onClick={() => setArmed(null)}>
              {translate('Annulla')}
            </button>
          </div>
        )}
        {racks.length === 0 ? (
          <p className="rack-empty" data-role="rack-empty">
            {translate(
              'Nessun rack creato ancora. Crea un rack dalla colonna a sinistra, poi trascina qui i dispositivi con RU > 0 (switch, matrici, amplificatori...) o gli accessori (cassetti, pannelli...) per posizionarli.',
            )}
          </p>
        ) : (
          // Arming marks each schema through the cards' shared arming: no card renders again for it.
          <div className="rack-page__cards">
            {racks.map((rack) => {
              const contents = rackContentsOf(index, rack.id);
              const mine = selectedRackId === rack.id;
              return (
                <div key={rack.id} ref={(el) => {
                  if (el) cards.current.set(rack.id, el);
                  else cards.current.delete(rack.id);
                }}>
                  <RackCard
                    rack={rack}
                    devices={contents.devices}
                    accessories={contents.accessories}
                    connections={connections}
                    zones={zones}
                    canEdit={canEdit}
                    labelMode={labelMode}
                    typography={typography}
                    selected={mine ? selected : null}
                    selectedContained={mine ? selectedContained : NO_IDS}
                    isTapArmed={isTapArmed}
                    tapArming={tapArming}
                    dark={theme === 'dark'}
                    {...settings}
                    onDelete={onDelete}
                    onFilterZone={setZoneFilter}
                    onToggleLabelMode={onToggleLabelMode}
                    onDropAt={onDropAt}
                    onTapPlace={onTapPlace}
                    onSelect={onSelect}
                    onSelectContained={onSelectContained}
                    onMoveContained={onMoveContained}
                  />
                </div>
              );
            })}
          </div>
        )}
      </main>
      <details className="rack-page__right" open>
        <summary>{translate('Dettagli rack')}</summary>
        {libraryTypeId ? (
          <RackTypeDetails typeId={libraryTypeId} projectId={projectId} />
        ) : (
          <>
            <h4>{translate('Dettagli')}</h4>
            <RackDetailsPanel
              selected={selected}
              devices={devices}
              accessories={accessories}
              canEdit={canEdit}
              onSelect={onSelect}
              onDeviceColumn={(id, column: RackColumn) => canEdit && project.setDeviceRackColumn(id, column)}
              onAccessoryColumn={(id, column: RackColumn) => canEdit && project.setRackAccessoryColumn(id, column)}
              onUnrack={(id) => canEdit && project.setDeviceRackSlot(id, null, null)}
              onContainer={(deviceId, containerId) => canEdit && project.setDeviceContainer(deviceId, containerId)}
              onAccessoryStyle={(id, patch) => canEdit && project.setRackAccessoryStyle(id, patch)}
              onOpenDrawing={(id) => canEdit && project.setDrawingEditorTarget({ kind: 'accessory', id })}
              fieldEdit={fieldEdit}
              onRemoveAccessory={(id) => {
                if (!canEdit) return;
                project.removeRackAccessory(id);
                setSelected(null);
              }}
            />
          </>
        )}
      </details>
      <NoticeToast message={notice.message} tone={notice.tone} />
    </div>
  );
}
