// "Piani e Zone": the floor and zone catalogues. One floor and one zone editor open at a time; an
// editor commits on Enter or when the focus leaves its row. Renames carry over to the zones and
// devices that refer to the old name; nothing is ever deleted beyond the catalogue entry.
import { useRef, useState, type FocusEvent, type KeyboardEvent } from 'react';
import { translate } from '../../i18n';
import { nextCableCode } from '../../project/cables/codes';
import { devicesOfZone, zoneCommitPatch, zoneDeletion, zonesOnFloor, parseCableStartNumber, type ZoneDraft } from '../../project/catalogue/catalogueEdits';
import { addFloor, addZone, removeFloor, removeZone, updateFloor, updateZone, useFloors, useZones, type Floor, type Zone } from '../../project/catalogue/stores';
import { useProject } from '../../project/store';
import { sortZonesByFloor } from '../../project/zones';
import { sortNatural } from '../../utils/naturalOrder';
import { useConfirm } from '../confirm/ConfirmProvider';
import { ColorPicker } from '../controls/ColorPicker';

/** Commits when the focus leaves the row for something outside it. */
const leavesRow = (event: FocusEvent<HTMLElement>) => !event.currentTarget.contains(event.relatedTarget as Node | null);

function AddRow({ placeholder, onAdd, disabled }: { placeholder: string; onAdd: (name: string) => string | null; disabled: boolean }) {
  const [text, setText] = useState('');
  const add = () => {
    if (onAdd(text)) setText('');
  };
  if (disabled) return null;
  return (
    <div className="overview-add">
      <input className="field__input" placeholder={placeholder} aria-label={placeholder} value={text} onChange={(e) => setText(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && add()} />
      <button type="button" className="button button--small" onClick={add}>
        {translate('+ Aggiungi')}
      </button>
    </div>
  );
}

function FloorEditor({ floor, zones, onDone }: { floor: Floor; zones: ReadonlyArray<Zone>; onDone: () => void }) {
  const [name, setName] = useState(floor.name);
  const [code, setCode] = useState(floor.code ?? '');
  const done = useRef(false);
  const commit = () => {
    if (done.current) return;
    done.current = true;
    const next = name.trim() || floor.name;
    updateFloor(floor.id, { name: next, code: code.trim() });
    if (next !== floor.name) for (const zone of zonesOnFloor(zones, floor.name)) updateZone(zone.id, { name: zone.name, code: zone.code, floor: next });
    onDone();
  };
  const onKey = (e: KeyboardEvent) => e.key === 'Enter' && commit();
  return (
    <div className="overview-editor" data-role="floor-editor" onBlur={(e) => leavesRow(e) && commit()}>
      <label className="field">
        <span className="field__label">{translate('Nome')}</span>
        <input className="field__input" autoFocus value={name} onChange={(e) => setName(e.target.value)} onKeyDown={onKey} />
      </label>
      <label className="field">
        <span className="field__label">{translate('Codice')}</span>
        <input className="field__input" value={code} onChange={(e) => setCode(e.target.value)} onKeyDown={onKey} />
      </label>
    </div>
  );
}

function ZoneEditor({ zone, zones, floors, onDone }: { zone: Zone; zones: ReadonlyArray<Zone>; floors: ReadonlyArray<Floor>; onDone: () => void }) {
  const project = useProject();
  const [draft, setDraft] = useState<ZoneDraft>({
    name: zone.name,
    floor: zone.floor ?? '',
    code: zone.code ?? '',
    cablePrefix: zone.cablePrefix ?? '',
    cableStartNumber: zone.cableStartNumber === undefined || zone.cableStartNumber === null ? '' : String(zone.cableStartNumber),
  });
  const done = useRef(false);
  const set = (patch: Partial<ZoneDraft>) => setDraft((d) => ({ ...d, ...patch }));
  const commit = () => {
    if (done.current) return;
    done.current = true;
    // Found before the rename: devices that matched by the old name must keep matching.
    const members = devicesOfZone(project.devices, zones, zone.id);
    const patch = zoneCommitPatch(zone, draft);
    updateZone(zone.id, patch);
    if (patch.name !== zone.name) for (const d of members) project.setDeviceZone(d.id, patch.name as string, zone.id);
    onDone();
  };
  const onKey = (e: KeyboardEvent) => e.key === 'Enter' && commit();
  // The next automatic code for a cable into this zone, with the prefix and start as typed now.
  const typedZone: Zone = { ...zone, name: draft.name.trim() || zone.name, floor: draft.floor, cablePrefix: draft.cablePrefix.trim() || undefined, cableStartNumber: parseCableStartNumber(draft.cableStartNumber) };
  const preview = nextCableCode(
    project.connections,
    typedZone.name,
    typedZone.name,
    project.cableNumberingMode,
    zones.map((z) => (z.id === zone.id ? typedZone : z)),
    project.localCableTagEnabled,
    project.codeFormat,
    floors,
    zone.id,
    zone.id,
    project.tricicloBlockSize,
  );
  return (
    <div className="overview-editor" data-role="zone-editor" onBlur={(e) => leavesRow(e) && commit()}>
      <label className="field">
        <span className="field__label">{translate('Nome')}</span>
        <input className="field__input" autoFocus value={draft.name} onChange={(e) => set({ name: e.target.value })} onKeyDown={onKey} />
      </label>
      <label className="field">
        <span className="field__label">{translate('Piano')}</span>
        <select className="field__input" value={draft.floor} onChange={(e) => set({ floor: e.target.value })}>
          <option value="">{translate('— piano —')}</option>
          {sortNatural(floors, (f) => f.name).map((f) => (
            <option key={f.id} value={f.name}>
              {f.name}
            </option>
          ))}
        </select>
      </label>
      <label className="field">
        <span className="field__label">{translate('Codice')}</span>
        <input className="field__input" value={draft.code} onChange={(e) => set({ code: e.target.value })} onKeyDown={onKey} />
      </label>
      <label className="field" title={translate('Prefisso automatico per i nuovi cavi creati in questa zona — lascia vuoto per usare il formato sigla del progetto')}>
        <span className="field__label">{translate('Prefisso cavi (es. VAP)')}</span>
        <input className="field__input" value={draft.cablePrefix} onChange={(e) => set({ cablePrefix: e.target.value })} onKeyDown={onKey} />
      </label>
      <label className="field" title={translate('Il primo cavo automatico di questa zona parte da qui — i cavi già esistenti non cambiano')}>
        <span className="field__label">{translate('Numero iniziale')}</span>
        <input className="field__input" type="number" min={0} value={draft.cableStartNumber} onChange={(e) => set({ cableStartNumber: e.target.value })} onKeyDown={onKey} />
      </label>
      <ColorPicker value={zone.color ?? null} onChange={(color) => updateZone(zone.id, { color: color ?? undefined })} />
      <div className="muted" data-role="next-cable">
        {translate('Prossimo cavo:')} <strong>{preview}</strong>
      </div>
    </div>
  );
}

export function FloorsAndZonesEditor() {
  const project = useProject();
  const floors = useFloors();
  const zones = useZones();
  const confirm = useConfirm();
  const [floorOpen, setFloorOpen] = useState<string | null>(null);
  const [zoneOpen, setZoneOpen] = useState<string | null>(null);
  const canEdit = project.canEdit;

  async function deleteFloor(floor: Floor) {
    if ((await confirm(translate('Eliminare il piano "{0}"? Le zone che lo usano manterranno il nome del piano come testo.', [floor.name]))) !== true) return;
    removeFloor(floor.id);
    if (floorOpen === floor.id) setFloorOpen(null);
  }

  async function deleteZone(zone: Zone) {
    if ((await confirm(translate('Eliminare la zona "{0}"? I dispositivi assegnati torneranno a "Senza zona".', [zone.name]))) !== true) return;
    const plan = zoneDeletion(project.devices, zones, zone.id);
    for (const id of plan.cleared) project.setDeviceZone(id, '', null);
    for (const id of plan.unpinned) project.unpinDeviceFromZone(id, zone.id);
    removeZone(zone.id);
    if (zoneOpen === zone.id) setZoneOpen(null);
  }

  return (
    <section className="overview-section" data-role="floors-zones">
      <h2>{translate('Piani e Zone')}</h2>
      <p className="muted">{translate('I piani sono un catalogo condiviso: assegnali alle zone per un prefisso coerente nel codice cavo.')}</p>
      <h3>{translate('Piani')}</h3>
      <ul className="overview-catalogue" data-role="floor-list">
        {floors.map((floor) => (
          <li key={floor.id} data-floor-id={floor.id}>
            {floorOpen === floor.id && canEdit ? (
              <FloorEditor floor={floor} zones={zones} onDone={() => setFloorOpen(null)} />
            ) : (
              <button type="button" className="overview-catalogue__row" disabled={!canEdit} onClick={() => setFloorOpen(floor.id)}>
                {floor.name}
                {floor.code ? ` · ${floor.code}` : ''}
              </button>
            )}
            {canEdit && (
              <button type="button" className="button button--icon button--small" title={translate('Elimina piano')} aria-label={translate('Elimina piano')} onClick={() => void deleteFloor(floor)}>
                ×
              </button>
            )}
          </li>
        ))}
      </ul>
      <AddRow placeholder={translate('Nome nuovo piano (es. Piano Terra)')} onAdd={(name) => addFloor(name)} disabled={!canEdit} />
      <h3>{translate('Zone')}</h3>
      <ul className="overview-catalogue" data-role="zone-list">
        {sortZonesByFloor(zones, floors).map((zone) => (
          <li key={zone.id} data-zone-id={zone.id}>
            {zoneOpen === zone.id && canEdit ? (
              <ZoneEditor zone={zone} zones={zones} floors={floors} onDone={() => setZoneOpen(null)} />
            ) : (
              <button type="button" className="overview-catalogue__row" disabled={!canEdit} onClick={() => setZoneOpen(zone.id)}>
                {zone.name}
                {zone.floor ? ` · ${zone.floor}` : ''}
                {zone.code ? ` · ${zone.code}` : ''}
                <span className="overview-catalogue__count" data-role="zone-device-count">
                  {devicesOfZone(project.devices, zones, zone.id).length}
                </span>
              </button>
            )}
            {canEdit && (
              <button type="button" className="button button--icon button--small" title={translate('Elimina zona')} aria-label={translate('Elimina zona')} onClick={() => void deleteZone(zone)}>
                ×
              </button>
            )}
          </li>
        ))}
      </ul>
      <AddRow placeholder={translate('Nome nuova zona (es. Sala Regia)')} onAdd={(name) => addZone(name)} disabled={!canEdit} />
    </section>
  );
}
