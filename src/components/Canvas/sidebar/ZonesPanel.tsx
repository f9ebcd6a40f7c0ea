// "Progetto · Zone": the zones of the project as rows that filter the schematic, take dropped
// devices, list their members, and can be renamed, coloured, deleted or filled with another
// zone's wiring.
import { useContext, useMemo, useState, type DragEvent, type KeyboardEvent } from 'react';
import { translate } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { addZone, removeZone, updateZone, useFloors, useZones } from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import { usePlacementFreeDevices } from '../../../project/placementFreeDevices';
import { useProjectListing } from '../../../project/store';
import { deviceZoneKey, groupRowsByFloor, resolveZoneRef, zoneRows, type ZoneRow } from '../../../project/zones';
import { ZoneWiringCopyPanel } from '../../CableList/properties/ZoneWiringCopyPanel';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { ColorPicker } from '../../controls/ColorPicker';
import { confirmAndDeleteDevice } from '../../GoTo/collaboratorGuards';
import { CollaborationPresenceContext } from '../../GoTo/collaboratorLock';
import { PROJECT_DEVICE_MIME } from '../interaction/canvasDrops';
import { kitRefs } from '../interaction/deleteSelection';
import { deleteDeviceQuestion, dropDeviceOnRow, pinState, releaseZoneDevices, renameMembers, rowContents, togglePins, type RowContents } from './zoneRowEdits';

interface ZoneEdit {
  id: string;
  name: string;
  floor: string;
  code: string;
}

export function ZonesPanel() {
  const project = useProjectListing();
  const zones = useZones();
  const floors = useFloors();
  const confirm = useConfirm();
  const presence = useContext(CollaborationPresenceContext);
  // Kept through a drag: the rows and their members do not depend on where devices sit.
  const listedDevices = usePlacementFreeDevices(project.devices);
  const rows = useMemo(() => zoneRows(listedDevices, zones), [listedDevices, zones]);
  const contents = useMemo(() => rowContents(listedDevices, zones), [listedDevices, zones]);
  const groups = useMemo(() => groupRowsByFloor(rows, floors), [rows, floors]);
  // Every row starts collapsed; `expanded` lists the exceptions.
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(new Set());
  const [collapsedFloors, setCollapsedFloors] = useState<ReadonlySet<string>>(new Set());
  const [newZone, setNewZone] = useState('');
  const [editing, setEditing] = useState<ZoneEdit | null>(null);
  const [copyTarget, setCopyTarget] = useState<string | null>(null);
  const filter = project.zoneFilter;

  const add = () => {
    if (addZone(newZone) !== null) setNewZone('');
  };
  const toggle = (set: ReadonlySet<string>, key: string) => {
    const next = new Set(set);
    if (next.has(key)) next.delete(key);
    else next.add(key);
    return next;
  };

  const commitEdit = () => {
    if (!editing) return;
    const name = editing.name.trim();
    if (name !== '') {
      updateZone(editing.id, { name, floor: editing.floor, code: editing.code });
      renameMembers(contents.get(editing.id)?.members ?? [], { id: editing.id, name }, project);
    }
    setEditing(null);
  };

  const deleteZone = async (row: ZoneRow) => {
    if (!row.id) return;
    const answer = await confirm(translate('Eliminare la zona "{0}"? I dispositivi assegnati torneranno a "Senza zona".', [row.label]));
    if (answer !== true) return;
    releaseZoneDevices(contents.get(row.key), row.id, project);
    removeZone(row.id);
    if (editing?.id === row.id) setEditing(null);
  };

  const deleteDevice = async (device: Device) => {
    const kits = kitRefs(project);
    const inKit = kits.some((k) => k.componentDeviceIds.includes(device.id));
    if (!inKit && (await confirm(deleteDeviceQuestion(device, project.connections))) !== true) return;
    await confirmAndDeleteDevice({
      deviceId: device.id,
      devices: project.devices.map((d) => ({ id: d.id, label: d.label, kitRole: d.kitRole })),
      kits,
      confirm,
      isEditedByOthers: (id) => presence.remoteEditorCount({ type: 'device', id }) > 0,
      removeDevice: (id) => project.removeDevice(id),
      removeKitComponent: (kitId, id) => project.removeKitComponent(kitId, id),
      removeKitInstance: (kitId) => project.removeKitInstance(kitId),
    });
  };

  const onRowDrop = (event: DragEvent, row: ZoneRow) => {
    const id = event.dataTransfer.getData(PROJECT_DEVICE_MIME);
    if (!id) return;
    event.preventDefault();
    dropDeviceOnRow(project.devices.find((d) => d.id === id), row.key, zones, project);
  };

  const newZoneField = (
    <div className="zones-panel__new">
      <input
        value={newZone}
        placeholder={translate('Nome nuova zona (es. Sala Regia)')}
        onChange={(e) => setNewZone(e.target.value)}
        onKeyDown={(e) => e.key === 'Enter' && add()}
        disabled={!project.canEdit}
      />
      <button type="button" className="button button--small" onClick={add} disabled={!project.canEdit}>
        {translate('+ Aggiungi')}
      </button>
    </div>
  );

  if (project.devices.length === 0 && zones.length === 0) {
    return (
      <div className="zones-panel" data-role="zones-panel">
        <p className="muted">{translate('Nessun dispositivo sul canvas ancora. Puoi comunque creare qui le zone del progetto in anticipo.')}</p>
        {newZoneField}
      </div>
    );
  }

  const renderRow = (row: ZoneRow) => {
    const rowContent = contents.get(row.key);
    const filtered = filter.includes(row.key);
    const open = expanded.has(row.key);
    const count = rowContent?.members.length ?? 0;
    const catalogueZone = row.id ? zones.find((z) => z.id === row.id) : undefined;
    return (
      <div
        key={row.key}
        className={`zones-panel__row${filtered ? ' is-filtered' : ''}`}
        data-role="zone-row"
        data-zone-drop-key={row.key}
        onDragOver={(e) => e.preventDefault()}
        onDrop={(e) => onRowDrop(e, row)}
      >
        <div className="zones-panel__header">
          <label className="zones-panel__label">
            <input type="checkbox" checked={filtered} onChange={() => project.toggleZoneFilter(row.key)} aria-label={row.label} />
            <span>{row.label}</span>
          </label>
          <span className="zones-panel__count">{count}</span>
          {catalogueZone && (
            <>
              <button type="button" className="button button--small button--icon" title={translate('Rinomina zona')} aria-label={translate('Rinomina zona')} onClick={() => setEditing({ id: catalogueZone.id, name: catalogueZone.name, floor: catalogueZone.floor ?? '', code: catalogueZone.code ?? '' })}>
                ✎
              </button>
              <button type="button" className="button button--small button--icon" title={translate('Elimina zona (i dispositivi tornano a Senza zona)')} aria-label={translate('Elimina zona (i dispositivi tornano a Senza zona)')} onClick={() => void deleteZone(row)}>
                ✕
              </button>
            </>
          )}
          {rows.length > 1 && (
            <button
              type="button"
              className={`button button--small button--icon${copyTarget === row.key ? ' is-active' : ''}`}
              title={translate("Copia il cablaggio interno di un'altra zona qui, abbinando i dispositivi per tipo")}
              aria-label={translate("Copia il cablaggio interno di un'altra zona qui, abbinando i dispositivi per tipo")}
              onClick={() => setCopyTarget(copyTarget === row.key ? null : row.key)}
            >
              📋
            </button>
          )}
          <button type="button" className="button button--small button--icon" title={open ? translate('Comprimi zona') : translate('Espandi zona')} aria-label={open ? translate('Comprimi zona') : translate('Espandi zona')} onClick={() => setExpanded(toggle(expanded, row.key))}>
            {open ? '▾' : '▸'}
          </button>
        </div>
        {editing && catalogueZone && editing.id === catalogueZone.id && (
          <ZoneEditor
            edit={editing}
            floors={floors.map((f) => f.name)}
            colour={catalogueZone.color ?? null}
            onChange={setEditing}
            onColour={(color) => updateZone(catalogueZone.id, { color: color ?? undefined })}
            onCommit={commitEdit}
          />
        )}
        {copyTarget === row.key && (
          <div className="zones-panel__copy">
            <ZoneWiringCopyPanel targetZoneKey={row.key} />
            <button type="button" className="button button--small" onClick={() => setCopyTarget(null)}>
              {translate('Annulla')}
            </button>
          </div>
        )}
        {open && <RowMembers contents={rowContent} filtered={filtered} onDelete={(d) => void deleteDevice(d)} />}
      </div>
    );
  };

  return (
    <div className="zones-panel" data-role="zones-panel">
      <div className="zones-panel__top">
        <strong>{filter.length > 0 ? translate('Vista a zone attiva') : translate('Nessuna zona selezionata')}</strong>
        <div className="zones-panel__actions">
          <button type="button" className="button button--small" onClick={() => project.setZoneFilter(rows.map((r) => r.key))}>
            {translate('Seleziona tutte')}
          </button>
          <button type="button" className="button button--small" onClick={() => project.clearZoneFilter()}>
            {translate('Deseleziona tutte')}
          </button>
        </div>
        {newZoneField}
        {rows.length > 1 && (
          <div className="zones-panel__actions">
            <button
              type="button"
              className="button button--small"
              onClick={() => {
                setExpanded(new Set(rows.map((r) => r.key)));
                setCollapsedFloors(new Set());
              }}
            >
              {translate('Espandi tutto')}
            </button>
            <button type="button" className="button button--small" onClick={() => setExpanded(new Set())}>
              {translate('Comprimi tutto')}
            </button>
          </div>
        )}
      </div>
      {groups.map((group) => {
        if (group.label === null) return <div key="all">{group.rows.map(renderRow)}</div>;
        const closed = collapsedFloors.has(group.label);
        return (
          <div key={group.label} className="zones-panel__floor">
            <button
              type="button"
              className="zones-panel__floor-header"
              title={closed ? translate('Espandi {0}', [group.label]) : translate('Comprimi {0}', [group.label])}
              onClick={() => setCollapsedFloors(toggle(collapsedFloors, group.label!))}
            >
              {closed ? '▸' : '▾'} {group.label}
            </button>
            {!closed && group.rows.map(renderRow)}
          </div>
        );
      })}
    </div>
  );
}

function ZoneEditor({ edit, floors, colour, onChange, onColour, onCommit }: { edit: ZoneEdit; floors: string[]; colour: string | null; onChange: (edit: ZoneEdit) => void; onColour: (colour: string | null) => void; onCommit: () => void }) {
  const onKey = (e: KeyboardEvent) => e.key === 'Enter' && onCommit();
  const floorChoices = edit.floor && !floors.includes(edit.floor) ? [...floors, edit.floor] : floors;
  return (
    <div
      className="zones-panel__editor"
      data-role="zone-editor"
      onBlur={(e) => {
        if (!e.currentTarget.contains(e.relatedTarget as Node | null)) onCommit();
      }}
    >
      <input autoFocus value={edit.name} placeholder={translate('Nome')} onChange={(e) => onChange({ ...edit, name: e.target.value })} onKeyDown={onKey} />
      <select value={edit.floor} title={translate('Piano — usato nel prefisso del codice cavo. Gestisci il catalogo piani da Project Overview.')} onChange={(e) => onChange({ ...edit, floor: e.target.value })}>
        <option value="">{translate('— piano —')}</option>
        {floorChoices.map((f) => (
          <option key={f} value={f}>
            {f}
          </option>
        ))}
      </select>
      <input value={edit.code} placeholder={translate('Codice')} onChange={(e) => onChange({ ...edit, code: e.target.value })} onKeyDown={onKey} />
      <ColorPicker value={colour} onChange={onColour} compact />
    </div>
  );
}

function RowMembers({ contents, filtered, onDelete }: { contents: RowContents | undefined; filtered: boolean; onDelete: (device: Device) => void }) {
  const project = useProjectListing();
  const zones = useZones();
  const members = contents?.members ?? [];
  const borrowed = contents?.borrowed ?? [];
  if (members.length === 0 && borrowed.length === 0) return <p className="zones-panel__empty muted">{translate('Nessun dispositivo — trascinane uno qui per assegnarlo.')}</p>;
  const filter = project.zoneFilter;
  const offerPin = filter.length > 0 && !filtered;
  const onDragStart = (e: DragEvent, device: Device) => {
    e.dataTransfer.setData(PROJECT_DEVICE_MIME, device.id);
    e.dataTransfer.effectAllowed = 'move';
  };
  return (
    <ul className="zones-panel__members">
      {members.map(({ device, ambiguous }) => {
        const type = getEffectiveDeviceTypeCached(device);
        const pin = pinState(device, filter);
        return (
          <li key={device.id} className="zones-panel__member" data-role="zone-member" data-device-id={device.id} draggable onDragStart={(e) => onDragStart(e, device)} onClick={() => project.select({ kind: 'device', id: device.id })}>
            <span className="zones-panel__swatch" style={{ background: type.color }} aria-hidden />
            <span className="zones-panel__member-label">{device.label}</span>
            <span className="muted">{type.name}</span>
            {ambiguous && (
              <span className="zones-panel__ambiguous" title={translate('Zona digitata a mano, il nome corrisponde a più zone di catalogo — trascina questo dispositivo su una delle due righe per risolvere l\'ambiguità')}>
                ?
              </span>
            )}
            {device.onSchematic === false && (
              <>
                <span className="zones-panel__chip">{translate('Non posizionato')}</span>
                <button
                  type="button"
                  className="button button--small"
                  title={translate('Posiziona su System Schematic, nella sua ultima posizione nota')}
                  onClick={(e) => {
                    e.stopPropagation();
                    project.setDeviceStyle(device.id, { onSchematic: true });
                  }}
                >
                  {translate('+ Posiziona')}
                </button>
              </>
            )}
            {offerPin && (
              <button
                type="button"
                className="button button--small"
                title={pin === 'pin' ? translate('Aggiungi a questa vista') : translate('Rimuovi da questa vista')}
                onClick={(e) => {
                  e.stopPropagation();
                  togglePins(device, filter, project);
                }}
              >
                {pin === 'pin' ? translate('vista') : ' −'}
              </button>
            )}
            <button
              type="button"
              className="button button--small button--icon"
              title={translate('Elimina dispositivo dal progetto')}
              aria-label={translate('Elimina {0}', [device.label])}
              onClick={(e) => {
                e.stopPropagation();
                onDelete(device);
              }}
            >
              🗑
            </button>
          </li>
        );
      })}
      {borrowed.map((device) => (
        <li key={`borrowed-${device.id}`} className="zones-panel__member zones-panel__member--borrowed" data-role="zone-borrowed" onClick={() => project.select({ kind: 'device', id: device.id })}>
          <span className="zones-panel__member-label">{device.label}</span>
          <span className="muted">{translate('Prestito da {0}', [resolveZoneRef(deviceZoneKey(device), zones).label])}</span>
        </li>
      ))}
    </ul>
  );
}
