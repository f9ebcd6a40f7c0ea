// The device properties beside the schematic: placement, kit, identity, size, installation profile
// and face drawings, top view, appearance and saving the device as a library type.
import { useEffect, useMemo, useState, type ReactNode } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { getDeviceType, getEffectiveDeviceTypeCached, rearImageAvailable } from '../../../library/deviceTypes';
import { saveCustomType } from '../../../library/typeHistory';
import { useDrawings, useRacks, useZones } from '../../../project/catalogue/stores';
import { missingKitRoles } from '../../../project/kits';
import type { Device } from '../../../project/records';
import { usePlacementFreeDevice, usePlacementFreeDevices } from '../../../project/placementFreeDevices';
import { useProjectListing } from '../../../project/store';
import { deviceReplacementRefusal } from '../../../project/typeReplacement';
import { ambiguousZoneMatches, deviceZoneKey, deviceZoneRef, isPinnedOnlyVisible, NO_ZONE, resolveZoneRef, zoneRows } from '../../../project/zones';
import { GoToButtons } from '../../GoTo/GoToButtons';
import { CollaboratorEditBanner } from '../../GoTo/collaboratorGuards';
import { useCollaboratorLock } from '../../GoTo/collaboratorLock';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { IconPicker } from '../../Icons/IconPicker';
import { typeIcon } from '../../Icons/iconSet';
import { ReplaceProductDialog } from '../../ReplaceProduct/ReplaceProductDialog';
import { refusalText } from '../../ReplaceProduct/replacementTexts';
import { portSectionTitle } from '../../TypeEditor/PortEditor';
import { DevicePorts } from './DevicePorts';
import { togglePins } from '../sidebar/zoneRowEdits';
import { APPEARANCE_OVERRIDES, clearedOverrides, customTypeFrom, overrideFromText, PROFILE_OVERRIDES, rackUnitsFor, sideFromText } from './devicePropertyRules';
import { DevicePoeCard } from './DevicePoeCard';
import { DeviceThermalBox } from './DeviceThermalBox';
import { FrontAndRearViews, TopView } from './DeviceFaceViews';
import { dinModuleWidthFromText, dinModuleWidthOf, kitMemberPlacement } from './deviceMounting';
import './deviceProperties.css';

const SAVED_NOTE_MS = 2500;

/** A text field that stores its value when left or on Enter; a value the parser refuses reverts it. */
function CommitField<T>({ label, value, parse, onCommit, disabled, placeholder, title }: { label: string; value: string; parse: (text: string) => { value: T } | null; onCommit: (value: T) => void; disabled: boolean; placeholder?: string; title?: string }) {
  const [text, setText] = useState(value);
  useEffect(() => setText(value), [value]);
  const commit = () => {
    if (text === value) return;
    const parsed = parse(text);
    if (parsed === null) setText(value);
    else onCommit(parsed.value);
  };
  return (
    <label className="field" title={title}>
      <span className="field__label">{label}</span>
      <input className="field__input" value={text} placeholder={placeholder} disabled={disabled} onChange={(e) => setText(e.target.value)} onBlur={commit} onKeyDown={(e) => e.key === 'Enter' && commit()} />
    </label>
  );
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  const [open, setOpen] = useState(true);
  return (
    <section className="details-section" data-section={title}>
      <h4>
        <button type="button" className="details-section__toggle" aria-expanded={open} onClick={() => setOpen(!open)}>
          {open ? '▾' : '▸'} {title}
        </button>
      </h4>
      {open && children}
    </section>
  );
}

const text = (value: unknown) => (typeof value === 'string' ? value : '');
const numberText = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? String(value) : '');
const asText = (t: string) => ({ value: t });

export function DeviceProperties({ device }: { device: Device }) {
  const project = useProjectListing();
  const zones = useZones();
  const lock = useCollaboratorLock({ type: 'device', id: device.id });
  const disabled = lock.locked || !project.canEdit;
  // The same type object while only the position changes, so that the face previews are kept through a drag.
  const type = getEffectiveDeviceTypeCached(usePlacementFreeDevice(device));
  const id = device.id;
  const style = (patch: Record<string, unknown>) => project.setDeviceStyle(id, patch);
  const [savedNote, setSavedNote] = useState(false);
  const [libraryName, setLibraryName] = useState<string | null>(null);

  useEffect(() => {
    if (!savedNote) return;
    const timer = setTimeout(() => setSavedNote(false), SAVED_NOTE_MS);
    return () => clearTimeout(timer);
  }, [savedNote]);

  const sameType = project.devices.filter((d) => d.typeId === device.typeId);
  const listedDevices = usePlacementFreeDevices(project.devices);
  const rows = useMemo(() => zoneRows(listedDevices, zones), [listedDevices, zones]);
  const zoneValue = deviceZoneRef(device, zones);
  const ambiguous = ambiguousZoneMatches(device, zones).length > 1;
  const guest = isPinnedOnlyVisible(device, project.zoneFilter);
  const kit = device.kitInstanceId ? project.kitInstances.find((k) => k.id === device.kitInstanceId) : undefined;

  const saveToLibrary = () => {
    const name = (libraryName ?? '').trim();
    if (name === '') return;
    saveCustomType(customTypeFrom(name, type, Date.now()));
    setLibraryName(null);
    setSavedNote(true);
  };

  return (
    <div className="device-properties" data-role="device-properties">
      <CollaboratorEditBanner editorCount={lock.editors} overridden={lock.overridden} onOverride={lock.onOverride} />
      <GoToButtons target={{ type: 'device', id }} currentView="schematic" />
      {guest ? (
        <div className="details-section">
          <p>
            {translate('Prestito da')} {resolveZoneRef(deviceZoneKey(device), zones).label}
          </p>
          <button type="button" className="button button--small" disabled={disabled} title={translate('Il dispositivo resta nella sua zona di appartenenza — smette solo di essere disponibile anche qui')} onClick={() => togglePins(device, project.zoneFilter, project)}>
            {translate('✕ Rimuovi prestito da questa zona')}
          </button>
        </div>
      ) : device.onSchematic === false ? (
        <button type="button" className="button button--small" disabled={disabled} onClick={() => style({ onSchematic: true })}>
          {translate('→ Posiziona su System Schematic')}
        </button>
      ) : (
        <button type="button" className="button button--small" disabled={disabled} title={translate('Non elimina il dispositivo — resta nella lista della sua zona, pronto per essere riposizionato')} onClick={() => style({ onSchematic: false })}>
          {translate('✕ Rimuovi da System Schematic (resta nella zona)')}
        </button>
      )}
      {kit && <KitBox kitId={kit.id} device={device} />}
      <DevicePoeCard device={device} />
      <DeviceThermalBox device={device} />
      <button type="button" className="button button--small" title={translate('Modifica il tipo in libreria — cambia tutte le istanze di questo tipo nel progetto, non solo questa')} onClick={() => project.select({ kind: 'libraryType', id: device.typeId })}>
        {translate('✎ Modifica oggetto in libreria')}
      </button>

      <label className="field">
        <span className="field__label">{translate('Nome')}</span>
        <input className="field__input" value={device.label} disabled={disabled} onChange={(e) => project.renameDevice(id, e.target.value)} />
      </label>
      {sameType.length > 1 && (
        <button
          type="button"
          className="button button--small"
          disabled={disabled}
          title={translatePlural(sameType.length, "Applica questo nome a tutti i {n} dispositivi di questo tipo nel progetto — un'unica azione, non tocca nessun altro campo", "Applica questo nome a tutti i {n} dispositivi di questo tipo nel progetto — un'unica azione, non tocca nessun altro campo")}
          onClick={() => project.renameAllOfType(device.typeId, device.label)}
        >
          {translate('⇉ Applica a tutti ({0})', [sameType.length])}
        </button>
      )}
      <label className="field">
        <span className="field__label">{translate('Zona progetto')}</span>
        <select
          className="field__input"
          value={ambiguous ? '__ambiguous__' : zoneValue}
          disabled={disabled}
          onChange={(e) => {
            const zone = resolveZoneRef(e.target.value, zones);
            project.setDeviceZone(id, zone.name, zone.id);
          }}
        >
          {ambiguous && (
            <option value="__ambiguous__" disabled>
              {translate('{0} (ambigua — scegli qui sotto)', [device.zone])}
            </option>
          )}
          {rows
            .filter((r) => r.key !== NO_ZONE)
            .map((r) => (
              <option key={r.key} value={r.key}>
                {r.label}
              </option>
            ))}
          <option value={NO_ZONE}>{NO_ZONE}</option>
        </select>
      </label>
      {ambiguous && <p className="details-notice">{translate('Due o più zone si chiamano "{0}" — scegli quella corretta qui sopra, non verrà scelta automaticamente.', [device.zone])}</p>}
      <p className="muted">{translate('Usata per generare il codice dei nuovi cavi collegati qui.')}</p>
      <CommitField label={translate('Codice prodotto')} title={translate('Codice del prodotto a catalogo — condiviso da ogni istanza dello stesso tipo, a meno di modifica qui')} value={text(type.partNumber)} parse={asText} onCommit={(v) => project.setDevicePartNumber(id, v)} disabled={disabled} />
      <CommitField
        label={translate('Codice univoco')}
        title={translate('Identificativo di questa specifica installazione — proprio di questa istanza, non condiviso con altri dispositivi dello stesso modello')}
        placeholder={translate('es. SALA-01-SW-01')}
        value={text(device.uniqueCode)}
        parse={asText}
        onCommit={(v) => style({ uniqueCode: v })}
        disabled={disabled}
      />
      <CommitField label={translate('Marca')} value={text(type.manufacturer)} parse={asText} onCommit={(v) => style({ customManufacturer: v })} disabled={disabled} />
      <CommitField label={translate('Modello')} value={text(type.model)} parse={asText} onCommit={(v) => style({ customModel: v })} disabled={disabled} />
      <CommitField label={translate('Descrizione')} value={text(type.description)} parse={asText} onCommit={(v) => style({ customDescription: v })} disabled={disabled} />

      <Section title={translate('Dimensioni')}>
        <button type="button" className={`button button--small${project.sizeEditMode ? ' is-active' : ''}`} title={translate('Mostra/nascondi le maniglie di ridimensionamento sul canvas')} onClick={() => project.setSizeEditMode(!project.sizeEditMode)}>
          {project.sizeEditMode ? translate('✎ Modifica attiva') : translate('✎ Modifica')}
        </button>
        <div className="details-row">
          <CommitField label={translate('Larghezza')} value={String(type.width)} parse={(t) => wrap(sideFromText(t))} onCommit={(w) => project.setDeviceSize(id, w, type.height)} disabled={disabled} />
          <CommitField label={translate('Altezza')} value={String(type.height)} parse={(t) => wrap(sideFromText(t))} onCommit={(h) => project.setDeviceSize(id, type.width, h)} disabled={disabled} />
        </div>
        {project.sizeEditMode && <p className="muted">{translate('Trascina le maniglie gialle sul canvas per ridimensionare. Disattiva "Modifica" per evitare ridimensionamenti accidentali.')}</p>}
      </Section>

      <Section title={translate('Installazione e disegno')}>
        {rearImageAvailable(device) && (
          <label className="inline-field" title={translate('Disegna lo schema sulla foto del retro: i cavi partono dalle porte posizionate.')}>
            <input type="checkbox" checked={device.showRearImage === true} disabled={disabled} onChange={(e) => style({ showRearImage: e.target.checked })} />
            <span>{translate('Mostra immagine retro a schema')}</span>
          </label>
        )}
        <label className="inline-field">
          <input type="checkbox" checked={device.dinMountable === true} disabled={disabled} onChange={(e) => style({ dinMountable: e.target.checked })} />
          <span>{translate('Montabile su barra DIN (quadro elettrico)')}</span>
        </label>
        {device.dinMountable === true && (
          <div className="details-row">
            <CommitField label={translate('Larghezza')} value={String(dinModuleWidthOf(device))} parse={(t) => wrap(dinModuleWidthFromText(t))} onCommit={(w) => style({ dinModuleWidth: w })} disabled={disabled} />
            <span className="muted">{translate('moduli DIN')}</span>
          </div>
        )}
        <p className="muted">{translate('Tipo di montaggio e dimensioni reali di questo dispositivo — usate per il suo disegno proporzionato nella vista CAD del rack e per il calcolo di potenza/BTU/PoE.')}</p>
        <FrontAndRearViews device={device} type={type} />
        <div className="view-tools__choices" role="group">
          <button type="button" className={`button button--small${type.ru > 0 ? '' : ' is-active'}`} disabled={disabled} onClick={() => style({ customRu: rackUnitsFor('free', type.ru) })}>
            {translate('Libero')}
          </button>
          <button type="button" className={`button button--small${type.ru > 0 ? ' is-active' : ''}`} disabled={disabled} onClick={() => style({ customRu: rackUnitsFor('rack', type.ru) })}>
            {translate('A rack')}
          </button>
        </div>
        {type.ru > 0 ? (
          <>
            <CommitField label={translate('Unità rack (RU)')} value={String(type.ru)} parse={(t) => wrap(rackUnitsFromText(t))} onCommit={(ru) => style({ customRu: ru })} disabled={disabled} />
            <CommitField
              label={translate('Larghezza rack (mm) — per il disegno nella vista CAD. Lascia vuoto per la larghezza standard')}
              value={numberText(type.physicalWidthMm)}
              parse={overrideFromText}
              onCommit={(v) => style({ customPhysicalWidthMm: v })}
              disabled={disabled}
            />
          </>
        ) : (
          <div>
            <p className="field__label">{translate('Dimensioni fisiche (mm) — per il disegno CAD e per inserirlo in cassetti/supporti rack')}</p>
            <div className="details-row">
              <CommitField label="" placeholder={translate('L')} value={numberText(type.physicalWidthMm)} parse={overrideFromText} onCommit={(v) => style({ customPhysicalWidthMm: v })} disabled={disabled} />
              <CommitField label="" placeholder={translate('A')} value={numberText(type.physicalHeightMm)} parse={overrideFromText} onCommit={(v) => style({ customPhysicalHeightMm: v })} disabled={disabled} />
              <CommitField label="" placeholder={translate('P')} value={numberText(type.physicalDepthMm)} parse={overrideFromText} onCommit={(v) => style({ customPhysicalDepthMm: v })} disabled={disabled} />
            </div>
          </div>
        )}
        <CommitField label={translate('Watt max')} title={translate('Assorbimento massimo, per il calcolo BTU/h')} value={numberText(type.wattsMax)} parse={overrideFromText} onCommit={(v) => style({ customWattsMax: v })} disabled={disabled} />
        <CommitField label={translate('PoE erogato (W)')} title={translate('Solo per uno switch: quanto PoE può erogare in totale')} value={numberText(type.poeSupplyWatts)} parse={overrideFromText} onCommit={(v) => style({ customPoeSupplyWatts: v })} disabled={disabled} />
        <CommitField label={translate('PoE assorbito (W)')} title={translate('Solo per un dispositivo alimentato via PoE: quanto assorbe')} value={numberText(type.poeDrawWatts)} parse={overrideFromText} onCommit={(v) => style({ customPoeDrawWatts: v })} disabled={disabled} />
        <button type="button" className="button button--small" disabled={disabled} onClick={() => style(clearedOverrides(PROFILE_OVERRIDES))}>
          {translate('↺ Ripristina profilo predefinito')}
        </button>
      </Section>

      <Section title={translate('Vista superiore (Device Layout)')}>
        <TopView device={device} type={type} />
      </Section>

      <Section title={translate('Aspetto')}>
        <label className="field">
          <span className="field__label">{translate('Riempimento')}</span>
          <input type="color" value={hexOr(device.customColor ?? type.color, '#334155')} disabled={disabled} onChange={(e) => style({ customColor: e.target.value })} />
        </label>
        <label className="field" title={translate('Scelto automaticamente in base al riempimento; puoi comunque forzarlo.')}>
          <span className="field__label">{translate('Testo {0}', [device.customTextColor ? '' : translate('(auto)')])}</span>
          <input type="color" value={hexOr(type.textColor, '#ffffff')} disabled={disabled} onChange={(e) => style({ customTextColor: e.target.value })} />
        </label>
        <label className="field">
          <span className="field__label">{translate('Bordo')}</span>
          <input type="color" value={hexOr(type.borderColor, '#ffffff')} disabled={disabled} onChange={(e) => style({ customBorderColor: e.target.value })} />
        </label>
        <CommitField label={translate('Spessore')} value={numberText(type.borderWidth)} parse={overrideFromText} onCommit={(v) => style({ customBorderWidth: v })} disabled={disabled} />
        <div className="field" data-role="device-icon">
          <span className="field__label">{translate('Icona (vista I/O Mapping)')}</span>
          <IconPicker value={typeIcon(type)} disabled={disabled} onChange={(icon) => style({ customIcon: icon })} />
        </div>
        <button type="button" className="button button--small" disabled={disabled} onClick={() => style(clearedOverrides(APPEARANCE_OVERRIDES))}>
          {translate('↺ Ripristina aspetto predefinito')}
        </button>
      </Section>

      <Section title={portSectionTitle(type.ports.length)}>
        <DevicePorts device={device} disabled={disabled} />
      </Section>

      <Section title={translate('Libreria')}>
        <ReplaceProductEntry device={device} disabled={disabled} />
        {libraryName === null ? (
          <button type="button" className="button button--small" onClick={() => setLibraryName(device.label)}>
            {translate('Salva come dispositivo di libreria')}
          </button>
        ) : (
          <div className="details-row">
            <input className="field__input" autoFocus value={libraryName} placeholder={translate('Nome del dispositivo di libreria')} onChange={(e) => setLibraryName(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && saveToLibrary()} />
            <button type="button" className="button button--small button--primary" onClick={saveToLibrary}>
              {translate('Conferma')}
            </button>
            <button type="button" className="button button--small" onClick={() => setLibraryName(null)}>
              {translate('Annulla')}
            </button>
          </div>
        )}
        {savedNote && (
          <p className="status-line status-line--success" role="status">
            {translate('Salvato in libreria, sotto "Personalizzati".')}
          </p>
        )}
      </Section>
    </div>
  );
}

/** "Sostituisci prodotto…", offered only when the device can be replaced, and the note after a replacement. */
function ReplaceProductEntry({ device, disabled }: { device: Device; disabled: boolean }) {
  const [open, setOpen] = useState(false);
  const [replaced, setReplaced] = useState(false);
  const refusal = deviceReplacementRefusal(device);
  return (
    <>
      <button type="button" className="button button--small" disabled={disabled || refusal !== null} title={refusal ? refusalText(refusal) : undefined} onClick={() => setOpen(true)}>
        {translate('Sostituisci prodotto…')}
      </button>
      {refusal && <p className="muted">{refusalText(refusal)}</p>}
      {replaced && (
        <p className="status-line status-line--success" role="status">
          {translate('Prodotto sostituito: porte e collegamenti sono stati mantenuti.')}
        </p>
      )}
      {open && <ReplaceProductDialog device={device} onClose={() => setOpen(false)} onReplaced={() => setReplaced(true)} />}
    </>
  );
}

const wrap = <T,>(value: T | null): { value: T } | null => (value === null ? null : { value });
const hexOr = (value: unknown, fallback: string) => (typeof value === 'string' && /^#[0-9a-f]{6}$/i.test(value) ? value : fallback);

function rackUnitsFromText(t: string): number | null {
  const value = Number(t.trim());
  return Number.isInteger(value) && value >= 1 ? value : null;
}

function KitBox({ kitId, device }: { kitId: string; device: Device }) {
  const project = useProjectListing();
  const confirm = useConfirm();
  const racks = useRacks();
  const drawings = useDrawings();
  const kit = project.kitInstances.find((k) => k.id === kitId);
  if (!kit) return null;
  const product = getDeviceType(kit.productTypeId);
  const name = (product && !product.unresolved && product.name) || kit.code || kit.productTypeId || kit.id;
  const missing = missingKitRoles(kit);
  const roleLabel = (role: string | undefined) => product?.compositeComponents?.find((c) => c.role === role)?.label;
  const detach = async () => {
    const answer = await confirm(translate('Staccare questo dispositivo dal kit "{0}"? Il dispositivo NON viene eliminato — resta nel progetto, ma il kit segnalerà il ruolo "{1}" come mancante.', [name, device.kitRole ?? '']));
    if (answer === true) project.detachKitComponent(kit.id, device.id);
  };
  const goTo = (target: Device) => {
    project.select({ kind: 'device', id: target.id });
    const key = deviceZoneKey(target);
    if (!project.zoneFilter.includes(key)) project.toggleZoneFilter(key);
  };
  return (
    <div className="details-section" data-role="kit-box">
      <p>
        <strong>{translate('Kit')}</strong> {name}
      </p>
      {missing.length > 0 && (
        <p className="details-notice">
          {translate('⚠ Kit incompleto — manca:')} {missing.join(', ')}
        </p>
      )}
      <p>
        {translate('Questo componente')} {device.kitRole || '—'}
        {roleLabel(device.kitRole) ? ` · ${roleLabel(device.kitRole)}` : ''}
      </p>
      <p className="field__label">{translate('Componenti')}</p>
      <ul className="details-list">
        {kit.components.map((component, i) => {
          if (!component.deviceId) return <li key={i}>{translate('⚠ {0} — Componente mancante', [component.role])}</li>;
          const member = project.devices.find((d) => d.id === component.deviceId);
          if (!member) return <li key={i}>{translate('⚠ {0} — riferimento non valido ({1})', [component.role, component.deviceId])}</li>;
          const self = member.id === device.id;
          return (
            <li key={i}>
              {self ? '● ' : '○ '}
              {component.role} — {member.label}{' '}
              {self ? (
                <span className="muted">{translate('Questo dispositivo')}</span>
              ) : (
                <button type="button" className="button button--small" onClick={() => goTo(member)}>
                  {translate('Vai')}
                </button>
              )}
              <br />
              <span className="muted" data-role="kit-member-placement">
                {kitMemberPlacement(member, racks, drawings)}
              </span>
            </li>
          );
        })}
      </ul>
      <button
        type="button"
        className="button button--small"
        disabled={!project.canEdit}
        title={translate('Crea una copia indipendente di questo kit — nuovi dispositivi, nessun collegamento/posizionamento/rack ereditato')}
        onClick={() => {
          const result = project.duplicateKitInstance(kit.id);
          if (!result.ok) void confirm(translate('Impossibile duplicare: il kit di origine non è valido.'), { confirmLabel: 'OK', alertOnly: true });
        }}
      >
        {translate('Duplica kit')}
      </button>
      <button type="button" className="button button--small" disabled={!project.canEdit} title={translate('Il dispositivo resta nel progetto, ma smette di appartenere a questo kit')} onClick={() => void detach()}>
        {translate('Stacca dal kit')}
      </button>
    </div>
  );
}
