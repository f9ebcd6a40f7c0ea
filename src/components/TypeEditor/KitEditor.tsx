// The composition of a kit: the catalogue product that expands into several physical devices.
import { useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import type { CompositeComponent, DeviceType } from '../../library/types';
import { isCompositeType, validateCompositeType } from '../../project/kits';
import { issueConcernsComponent, kitIssueText, listLevelIssues } from '../../typeEditor/kitTexts';
import { isKitDraft } from '../../typeEditor/typeDraft';
import { useConfirm } from '../confirm/ConfirmProvider';

export interface KitEditorProps {
  type: DeviceType;
  allTypes: ReadonlyArray<DeviceType>;
  updateType: (patch: Partial<DeviceType>) => void;
  disabled?: boolean;
}

const collator = new Intl.Collator(undefined, { numeric: true, sensitivity: 'base' });
const text = (value: unknown) => (typeof value === 'string' ? value : '');

/** How a type is named in the component choice. */
export function componentChoiceLabel(type: DeviceType): string {
  const makerModel = [text(type.manufacturer).trim(), text(type.model).trim()].filter(Boolean).join(' ');
  if (makerModel) return `${type.name} — ${makerModel}`;
  return text(type.partNumber).trim() ? `${type.name} · ${type.partNumber}` : type.name;
}

function ComponentCard({ index, component, type, allTypes, issues, onChange, onRemove, disabled }: {
  index: number;
  component: CompositeComponent;
  type: DeviceType;
  allTypes: ReadonlyArray<DeviceType>;
  issues: string[];
  onChange: (patch: Partial<CompositeComponent>) => void;
  onRemove: () => void;
  disabled: boolean;
}) {
  const [query, setQuery] = useState('');
  const needle = query.trim().toLowerCase();
  const choices = allTypes
    .filter((t) => t.id !== type.id && !isCompositeType(t))
    .filter((t) => !needle || [t.name, t.partNumber, t.manufacturer, t.model].map(text).join(' ').toLowerCase().includes(needle))
    .sort((a, b) => collator.compare(componentChoiceLabel(a), componentChoiceLabel(b)));
  const chosen = component.deviceTypeId ? allTypes.find((t) => t.id === component.deviceTypeId) : undefined;
  const listed = chosen && !choices.includes(chosen) ? [chosen, ...choices] : choices;
  return (
    <div className="kit-editor__card" data-role="kit-component" data-index={index}>
      <div className="kit-editor__row">
        <input className="field__input" placeholder={translate('Ruolo (es. TX)')} aria-label={translate('Ruolo (es. TX)')} value={component.role} disabled={disabled} onChange={(e) => onChange({ role: e.target.value })} />
        <button type="button" className="button button--small" title={translate('Rimuovi componente')} aria-label={translate('Rimuovi componente')} disabled={disabled} onClick={onRemove}>
          ✕
        </button>
      </div>
      <input className="field__input" placeholder={translate('Etichetta (opzionale, es. Trasmettitore)')} aria-label={translate('Etichetta (opzionale, es. Trasmettitore)')} value={component.label ?? ''} disabled={disabled} onChange={(e) => onChange({ label: e.target.value })} />
      <input className="field__input" placeholder={translate('Cerca tipo dispositivo...')} aria-label={translate('Cerca tipo dispositivo...')} value={query} disabled={disabled} onChange={(e) => setQuery(e.target.value)} />
      <select className="field__input" aria-label={translate('Seleziona tipo dispositivo...')} value={component.deviceTypeId} disabled={disabled} onChange={(e) => onChange({ deviceTypeId: e.target.value })}>
        <option value="">{translate('Seleziona tipo dispositivo...')}</option>
        {listed.map((t) => (
          <option key={t.id} value={t.id}>
            {componentChoiceLabel(t)}
          </option>
        ))}
        {component.deviceTypeId && !chosen && <option value={component.deviceTypeId}>{translate('⚠ Tipo non disponibile ({0})', [component.deviceTypeId])}</option>}
      </select>
      {issues.map((issue) => (
        <p key={issue} className="kit-editor__issue" role="alert">
          {issue}
        </p>
      ))}
    </div>
  );
}

export function KitEditor({ type, allTypes, updateType, disabled = false }: KitEditorProps) {
  const confirm = useConfirm();
  const on = isKitDraft(type);
  const components = type.compositeComponents ?? [];
  const setComponents = (next: CompositeComponent[]) => updateType({ compositeComponents: next });

  const toggle = async () => {
    if (!on) {
      setComponents([]);
      return;
    }
    if (components.length > 0) {
      const question = translatePlural(
        components.length,
        'Disattivare "Prodotto composito" cancellerà la definizione dell’unico componente di questo kit. Continuare?',
        'Disattivare "Prodotto composito" cancellerà la definizione dei {n} componenti di questo kit. Continuare?',
      );
      if ((await confirm(question)) !== true) return;
    }
    updateType({ compositeComponents: undefined });
  };

  const { valid, issues } = on ? validateCompositeType(type, allTypes) : { valid: true, issues: [] };
  return (
    <div className="kit-editor" data-role="kit-editor">
      <label className="kit-editor__switch">
        <input type="checkbox" checked={on} disabled={disabled} onChange={() => void toggle()} />
        {translate('Prodotto composito / Kit')}
      </label>
      {on && (
        <>
          <p className="muted">
            {translate('Il prodotto di catalogo si espande in dispositivi fisici indipendenti (es. TX/RX) quando lo aggiungi a un progetto; il suo codice prodotto resta l’articolo commerciale.')}
          </p>
          {components.map((component, index) => (
            <ComponentCard
              key={index}
              index={index}
              component={component}
              type={type}
              allTypes={allTypes}
              disabled={disabled}
              issues={issues.filter((issue) => issueConcernsComponent(issue, components, index, type.id)).map(kitIssueText)}
              onChange={(patch) => setComponents(components.map((c, i) => (i === index ? { ...c, ...patch } : c)))}
              onRemove={() => setComponents(components.filter((_c, i) => i !== index))}
            />
          ))}
          <button type="button" className="button button--small" disabled={disabled} onClick={() => setComponents([...components, { role: '', label: '', deviceTypeId: '' }])}>
            {translate('+ Aggiungi componente')}
          </button>
          {listLevelIssues(issues, components, type.id).map((issue, i) => (
            <p key={i} className="kit-editor__issue" role="alert">
              {kitIssueText(issue)}
            </p>
          ))}
          {valid && components.length > 0 && <p className="kit-editor__valid">{translate('✓ Definizione kit valida.')}</p>}
        </>
      )}
    </div>
  );
}
