// The form that edits every field of a library device type. It keeps no data of its own: each
// change is a patch handed to its host, which either collects it in a draft (the type page) or
// writes it to the library at once (the library item panel of an open project).
import type { ReactNode } from 'react';
import { translate, translatePlural } from '../../i18n';
import { DEVICE_LIBRARY } from '../../library/deviceTypes';
import { getTypeOverride } from '../../library/libraryEntries';
import { usePortTypes } from '../../library/portTypes';
import { contrastTextColor } from '../../library/textColors';
import { resetTypeOverride, useTypeHistory } from '../../library/typeHistory';
import type { DeviceType, Port } from '../../library/types';
import { portRemovalImpact } from '../../project/portUsage';
import { listProjects, loadProjectBundle } from '../../storage/projectStore';
import { portRowsFor } from '../../typeEditor/frontPanelGrid';
import { scanPortUsage } from '../../typeEditor/portUsageScan';
import type { CopyIntent } from '../../typeEditor/typeCopy';
import { borderWidthFrom, nonNegativeFrom, optionalMeasureFrom, portRowsFrom, rackUnitsFrom, schematicSizeFrom } from '../../typeEditor/typeFormFields';
import type { OpenProjectUse } from '../../typeEditor/typeHistoryTexts';
import { useConfirm } from '../confirm/ConfirmProvider';
import { DeviceFacePreview } from '../DeviceFace/DeviceFacePreview';
import { DeviceTypeImages } from '../DeviceTypeImages/DeviceTypeImages';
import { IconPicker } from '../Icons/IconPicker';
import { CommitInput, CommitTextArea } from './CommitInput';
import { DeviceTypeCopyFields } from './DeviceTypeCopyFields';
import { KitEditor } from './KitEditor';
import { PortEditor, portSectionTitle } from './PortEditor';
import { TypeHistoryPanel } from './TypeHistoryPanel';
import './typeEditor.css';

/** What the form needs of an open project; absent on the library page. */
export interface TypeEditorProject extends OpenProjectUse {
  id: string;
  name?: string;
  recheckRacks: () => void;
  remap: (deviceIds: string[], oldPortId: string, newPortId: string) => void;
}

export interface TypeEditorProps {
  typeId: string;
  type: DeviceType;
  isCustom: boolean;
  updateType: (patch: Partial<DeviceType>) => void;
  allTypes: ReadonlyArray<DeviceType>;
  onOpenDrawingEditor: (view: 'front' | 'top') => void;
  project: TypeEditorProject | null;
  canonicalActionsLocked: boolean;
  layout: 'panel' | 'page';
  onCopyPrepared?: (intent: CopyIntent) => void;
}

const DEFAULT_FILL = '#334155';
const text = (value: unknown) => (typeof value === 'string' ? value : '');
const numberText = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? String(value) : '');
const isHexColor = (value: unknown): value is string => typeof value === 'string' && value.startsWith('#');

function Section({ title, open = true, role, children }: { title: string; open?: boolean; role: string; children: ReactNode }) {
  return (
    <details className="type-editor__section" open={open} data-section={role}>
      <summary>{title}</summary>
      <div className="type-editor__section-body">{children}</div>
    </details>
  );
}

function Field({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className="field type-editor__field">
      <span className="field__label">{label}</span>
      {children}
    </label>
  );
}

export function TypeEditor(props: TypeEditorProps) {
  const { typeId, type, isCustom, updateType, allTypes, onOpenDrawingEditor, project, canonicalActionsLocked, layout } = props;
  const confirm = useConfirm();
  const portTypes = usePortTypes();
  const history = useTypeHistory(typeId);
  const rack = type.ru > 0;
  const set = (patch: Partial<DeviceType>) => updateType(patch);

  const measure = (field: 'physicalWidthMm' | 'physicalHeightMm' | 'physicalDepthMm') => (entered: string) => {
    const value = optionalMeasureFrom(entered);
    if (value === 'remove') set({ [field]: undefined });
    else if (value !== null) set({ [field]: value });
  };
  const power = (field: 'wattsMax' | 'poeSupplyWatts' | 'poeDrawWatts') => (entered: string) => {
    const value = nonNegativeFrom(entered);
    if (value !== null) set({ [field]: value });
  };
  const size = (field: 'width' | 'height') => (entered: string) => {
    const value = schematicSizeFrom(entered);
    if (value !== null) set({ [field]: value });
  };
  const setRu = (entered: string) => {
    const value = rackUnitsFrom(entered, type.ru);
    if (value === null) return;
    set({ ru: value });
    project?.recheckRacks();
  };

  const restoreCatalogue = async () => {
    const builtin = DEVICE_LIBRARY.find((t) => t.id === typeId);
    if (project && builtin) {
      const count = portRemovalImpact(project.devices, project.connections, typeId, builtin.ports).connectionCount;
      if (count > 0) {
        const question = translatePlural(
          count,
          "Ripristinare l'originale di catalogo? ATTENZIONE: {n} connessione fa riferimento a una porta aggiunta da questa personalizzazione, che non esiste nell'originale — dopo il ripristino Project Health la segnalerà come porta non più presente nel tipo (con il nome della porta originale) per un ricollegamento manuale. Anche altri progetti che usano questo tipo possono esserne interessati.",
          "Ripristinare l'originale di catalogo? ATTENZIONE: {n} connessioni fanno riferimento a porte aggiunte da questa personalizzazione, che non esistono nell'originale — dopo il ripristino Project Health le segnalerà come porte non più presenti nel tipo (con il nome della porta originale) per un ricollegamento manuale. Anche altri progetti che usano questo tipo possono esserne interessati.",
        );
        if ((await confirm(question, { confirmLabel: translate('Ripristina'), cancelLabel: translate('Annulla') })) !== true) return;
      }
    }
    resetTypeOverride(typeId);
    project?.recheckRacks();
  };

  const scanUsage = (scannedTypeId: string, portId: string) =>
    scanPortUsage(scannedTypeId, portId, { listProjects, loadProjectBundle }, project ? { id: project.id, name: project.name, devices: project.devices, connections: project.connections } : null);

  const automaticText = contrastTextColor(type.color || DEFAULT_FILL);
  const nonPowerPorts = type.ports.filter((p: Port) => p.type !== 'power');

  const general = (
    <Section key="general" role="general" title={layout === 'page' ? translate('Informazioni generali') : translate('Generale')}>
      <Field label={translate('Nome')}>
        <CommitInput className="field__input" aria-label={translate('Nome')} value={text(type.name)} onCommit={(name) => set({ name })} />
      </Field>
      <Field label={translate('Codice prodotto')}>
        <CommitInput className="field__input" aria-label={translate('Codice prodotto')} value={text(type.partNumber)} onCommit={(partNumber) => set({ partNumber })} />
      </Field>
      <div className="type-editor__row">
        <Field label={translate('Marca')}>
          <CommitInput className="field__input" aria-label={translate('Marca')} value={text(type.manufacturer)} onCommit={(manufacturer) => set({ manufacturer })} />
        </Field>
        <Field label={translate('Modello')}>
          <CommitInput className="field__input" aria-label={translate('Modello')} value={text(type.model)} onCommit={(model) => set({ model })} />
        </Field>
      </div>
      <Field label={translate('Descrizione')}>
        <CommitTextArea className="field__input" rows={2} aria-label={translate('Descrizione')} value={text(type.description)} onCommit={(description) => set({ description })} />
      </Field>
    </Section>
  );

  const dimensions = (
    <Section key="dimensions" role="dimensions" title={translate('Dimensioni')}>
      <div className="type-editor__row">
        <Field label={translate('Larghezza')}>
          <CommitInput className="field__input" inputMode="numeric" aria-label={translate('Larghezza')} value={numberText(type.width)} onCommit={size('width')} />
        </Field>
        <Field label={translate('Altezza')}>
          <CommitInput className="field__input" inputMode="numeric" aria-label={translate('Altezza')} value={numberText(type.height)} onCommit={size('height')} />
        </Field>
      </div>
    </Section>
  );

  const installation = (
    <Section key="installation" role="installation" title={translate('Installazione e disegno')}>
      <DeviceFacePreview mode="rack" ru={type.ru} widthMm={type.physicalWidthMm} heightMm={type.physicalHeightMm} color={type.color} drawing={type.drawing} ports={type.ports} portRows={type.portRows} label={translate('Fronte')} />
      <Field label={translate('Unità rack (RU) — 0 se non va a rack')}>
        <CommitInput className="field__input" inputMode="numeric" aria-label={translate('Unità rack (RU) — 0 se non va a rack')} value={numberText(type.ru)} onCommit={setRu} />
      </Field>
      {rack ? (
        <Field label={translate('Larghezza rack (mm) — vuoto per lo standard')}>
          <CommitInput className="field__input" inputMode="decimal" aria-label={translate('Larghezza rack (mm) — vuoto per lo standard')} value={numberText(type.physicalWidthMm)} onCommit={measure('physicalWidthMm')} />
        </Field>
      ) : (
        <div className="field">
          <span className="field__label">{translate('Dimensioni fisiche (mm)')}</span>
          <div className="type-editor__row">
            <CommitInput className="field__input" inputMode="decimal" placeholder={translate('L')} aria-label={translate('Larghezza (mm)')} value={numberText(type.physicalWidthMm)} onCommit={measure('physicalWidthMm')} />
            <CommitInput className="field__input" inputMode="decimal" placeholder={translate('A')} aria-label={translate('Altezza (mm)')} value={numberText(type.physicalHeightMm)} onCommit={measure('physicalHeightMm')} />
            <CommitInput className="field__input" inputMode="decimal" placeholder={translate('P')} aria-label={translate('Profondità (mm)')} value={numberText(type.physicalDepthMm)} onCommit={measure('physicalDepthMm')} />
          </div>
        </div>
      )}
      <div className="type-editor__row">
        <Field label={translate('Watt max')}>
          <CommitInput className="field__input" inputMode="decimal" aria-label={translate('Watt max')} value={numberText(type.wattsMax)} onCommit={power('wattsMax')} />
        </Field>
        <Field label={translate('PoE erogato (W)')}>
          <CommitInput className="field__input" inputMode="decimal" aria-label={translate('PoE erogato (W)')} value={numberText(type.poeSupplyWatts)} onCommit={power('poeSupplyWatts')} />
        </Field>
        <Field label={translate('PoE assorbito (W)')}>
          <CommitInput className="field__input" inputMode="decimal" aria-label={translate('PoE assorbito (W)')} value={numberText(type.poeDrawWatts)} onCommit={power('poeDrawWatts')} />
        </Field>
      </div>
    </Section>
  );

  const appearance = (
    <Section key="appearance" role="appearance" title={translate('Aspetto')}>
      <div className="type-editor__row">
        <Field label={translate('Riempimento')}>
          <input type="color" aria-label={translate('Riempimento')} value={isHexColor(type.color) ? type.color : DEFAULT_FILL} onChange={(e) => set({ color: e.target.value })} />
        </Field>
        <Field label={translate('Testo {0}', [type.textColor ? '' : translate('(auto)')]).trim()}>
          <input type="color" aria-label={translate('Colore testo')} value={isHexColor(type.textColor) ? type.textColor : automaticText} onChange={(e) => set({ textColor: e.target.value })} />
        </Field>
        <Field label={translate('Bordo')}>
          <input type="color" aria-label={translate('Bordo')} value={isHexColor(type.borderColor) ? type.borderColor : '#ffffff'} onChange={(e) => set({ borderColor: e.target.value })} />
        </Field>
        <Field label={translate('Spessore')}>
          <CommitInput
            className="field__input"
            inputMode="decimal"
            aria-label={translate('Spessore')}
            value={numberText(type.borderWidth ?? 1)}
            onCommit={(entered) => {
              const value = borderWidthFrom(entered);
              if (value !== null) set({ borderWidth: value });
            }}
          />
        </Field>
      </div>
      {type.textColor && (
        <button type="button" className="button button--small" onClick={() => set({ textColor: undefined })}>
          {translate('↺ Torna al colore testo automatico')}
        </button>
      )}
      <div className="field">
        <span className="field__label">{translate('Icona (vista I/O Mapping)')}</span>
        <IconPicker value={type.icon} onChange={(icon) => set({ icon: icon ?? undefined })} />
      </div>
      <button type="button" className="button" data-role="open-front-drawing" onClick={() => onOpenDrawingEditor('front')}>
        {translate('✎ Apri editor disegno — porte, spie, scritte, linee')}
      </button>
    </Section>
  );

  const topView = (
    <Section key="top" role="top-view" title={translate('Vista superiore (Device Layout)')}>
      <p className="muted">{translate('Il disegno della vista superiore, facoltativo, sostituisce il blocco colorato sulle planimetrie.')}</p>
      <DeviceFacePreview mode="top" widthMm={type.width} heightMm={type.height} color={type.color} drawing={type.drawingTop} ports={type.ports} label={translate('Vista superiore (Device Layout)')} />
      <button type="button" className="button" data-role="open-top-drawing" onClick={() => onOpenDrawingEditor('top')}>
        {translate('✎ Apri editor vista superiore')}
      </button>
    </Section>
  );

  const hasImages = !!(type.images && typeof type.images === 'object');
  const images = (
    <Section key="images" role="images" title={translate('Immagini prodotto')} open={hasImages}>
      <DeviceTypeImages typeId={typeId} ports={type.ports} />
    </Section>
  );

  const copy = (
    <Section key="copy" role="copy" title={translate('Copia da un altro prodotto')} open={false}>
      <DeviceTypeCopyFields typeId={typeId} type={type} allTypes={allTypes} updateType={updateType} deferred={layout === 'page'} onCopyPrepared={props.onCopyPrepared} />
    </Section>
  );

  const ports = (
    <Section key="ports" role="ports" title={portSectionTitle(type.ports.length)}>
      <PortEditor
        ports={type.ports}
        onChange={(next) => set({ ports: next })}
        portTypes={portTypes}
        devices={project?.devices ?? []}
        connections={project?.connections ?? []}
        scope={{ kind: 'type', typeId }}
        remap={project?.remap}
        scanUsage={scanUsage}
      />
      <Field label={translate('Righe porte (I/O Mapping)')}>
        <CommitInput
          className="field__input"
          inputMode="numeric"
          aria-label={translate('Righe porte (I/O Mapping)')}
          value={String(type.portRows ?? portRowsFor(nonPowerPorts))}
          onCommit={(entered) => {
            const rows = portRowsFrom(entered);
            if (rows !== null) set({ portRows: rows });
          }}
        />
      </Field>
      <p className="muted">{translate('La porta 1 sta sopra la porta 2, la porta 3 nella colonna successiva; senza una scelta, da 48 porte in su si usano 2 righe.')}</p>
    </Section>
  );

  const overridden = !isCustom && getTypeOverride(typeId) !== null;
  const catalogue = !isCustom && (
    <div key="catalogue" className="type-editor__catalogue" data-role="catalogue-note">
      <p className="muted">
        {translate(
          "Dispositivo del catalogo — le modifiche qui restano un override condiviso con il resto della tua organizzazione (o il tuo account), non toccano il catalogo di base: ogni progetto continua a vedere l'originale finché nessuno lo personalizza.",
        )}
      </p>
      {overridden && (
        <button type="button" className="button button--small" disabled={canonicalActionsLocked} title={canonicalActionsLocked ? translate('Salva o annulla prima le modifiche in corso') : undefined} onClick={() => void restoreCatalogue()}>
          {translate('↺ Ripristina originale di catalogo')}
        </button>
      )}
    </div>
  );

  const kit = (
    <Section key="kit" role="kit" title={translate('Composizione kit')} open={false}>
      <KitEditor type={type} allTypes={allTypes} updateType={updateType} />
    </Section>
  );

  const historySection = (
    <Section key="history" role="history" title={translate('Cronologia tipo')} open={false}>
      <TypeHistoryPanel typeId={typeId} isCustom={isCustom} project={project} canonicalActionsLocked={canonicalActionsLocked} onRestored={project?.recheckRacks} />
    </Section>
  );
  const showHistory = history.length > 0;

  if (layout === 'panel') {
    return (
      <div className="type-editor type-editor--panel" data-role="type-editor">
        {general}
        {kit}
        {dimensions}
        {installation}
        {appearance}
        {topView}
        {images}
        {copy}
        {ports}
        {catalogue}
        {showHistory && historySection}
      </div>
    );
  }
  return (
    <div className="type-editor type-editor--page" data-role="type-editor">
      <div className="type-editor__columns">
        <div>
          {general}
          {installation}
          {appearance}
        </div>
        <div>
          {topView}
          {images}
          {dimensions}
          {kit}
        </div>
      </div>
      {copy}
      {ports}
      {(!isCustom || showHistory) && (
        <div className="type-editor__wide">
          {catalogue}
          {showHistory && historySection}
        </div>
      )}
    </div>
  );
}
