// "Tipi Cavo": the signal type catalogue as editable rows. Built-in types can be changed but not
// deleted; custom ones can. Every change is written to the library at once. A type's port symbol
// opens in the port symbol editor over the window.
import { useState } from 'react';
import { translate } from '../../../i18n';
import { isCustomSignalType, removePortTypeOverride, savePortTypeOverride, usePortTypes, type PortTypeMap } from '../../../library/portTypes';
import type { PortType } from '../../../library/types';
import { useProjectListing } from '../../../project/store';
import { newSignalTypeId } from './signalTypeIds';

const NEW_TYPE_COLOR = '#38bdf8';

/** "m max": at least 0; an empty field clears the limit. */
function maxLengthFrom(text: string): number | null {
  if (text.trim() === '') return null;
  const value = Number(text);
  return Number.isFinite(value) ? Math.max(0, value) : null;
}

function CompatibleTypes({ type, types }: { type: PortType; types: PortTypeMap }) {
  const listed = type.compatibleWith ?? [];
  const others = [...types.values()].filter((other) => other.id !== type.id && !listed.includes(other.id));
  const save = (compatibleWith: string[]) => savePortTypeOverride(type.id, { compatibleWith });
  return (
    <div className="signal-types__compatible" data-role="compatible-types">
      <span className="muted">{translate('Compatibile anche con:')}</span>
      {listed.map((id) => (
        <span key={id} className="signal-types__chip" data-type-id={id}>
          {types.get(id).label}
          <button type="button" aria-label={translate('Rimuovi {0}', [types.get(id).label])} onClick={() => save(listed.filter((other) => other !== id))}>
            ×
          </button>
        </span>
      ))}
      {others.length > 0 && (
        <select
          value=""
          title={translate('Aggiungi un altro tipo di porta compatibile — un cavo potrà collegare le due senza avviso di incompatibilità')}
          aria-label={translate('+ aggiungi')}
          onChange={(event) => event.target.value && save([...listed, event.target.value])}
        >
          <option value="">{translate('+ aggiungi')}</option>
          {others.map((other) => (
            <option key={other.id} value={other.id}>
              {other.label}
            </option>
          ))}
        </select>
      )}
    </div>
  );
}

function SignalTypeRow({ type, types, onEditShape }: { type: PortType; types: PortTypeMap; onEditShape: (typeId: string) => void }) {
  const custom = isCustomSignalType(type.id);
  const save = (patch: Partial<PortType>) => savePortTypeOverride(type.id, patch);
  return (
    <li className="signal-types__row" data-role="signal-type" data-type-id={type.id}>
      <div className="signal-types__head">
        <input type="color" value={type.color} aria-label={translate('Colore')} onChange={(event) => save({ color: event.target.value })} />
        <input value={type.label} title={translate('Nome del tipo di segnale')} aria-label={translate('Nome del tipo di segnale')} onChange={(event) => save({ label: event.target.value })} />
        <button
          type="button"
          className="button button--small"
          disabled={!custom}
          title={custom ? translate('Elimina tipo') : translate('Tipo predefinito, non eliminabile')}
          aria-label={custom ? translate('Elimina tipo') : translate('Tipo predefinito, non eliminabile')}
          onClick={() => removePortTypeOverride(type.id)}
        >
          ✕
        </button>
      </div>
      <div className="signal-types__fields">
        <input value={type.shortLabel} placeholder={translate('Sigla')} aria-label={translate('Sigla')} onChange={(event) => save({ shortLabel: event.target.value })} />
        <input value={type.connector} placeholder={translate('Connettore fisico')} aria-label={translate('Connettore fisico')} onChange={(event) => save({ connector: event.target.value })} />
        <input
          type="number"
          min={0}
          value={type.maxLengthMeters ?? ''}
          placeholder={translate('m max')}
          aria-label={translate('m max')}
          onChange={(event) => save({ maxLengthMeters: maxLengthFrom(event.target.value) })}
        />
      </div>
      <CompatibleTypes type={type} types={types} />
      <button type="button" className="button button--small" onClick={() => onEditShape(type.id)}>
        {translate('✎ Modifica forma porta')}
      </button>
    </li>
  );
}

export function SignalTypesEditor() {
  const types = usePortTypes();
  const { setPortShapeEditorType } = useProjectListing();
  const [name, setName] = useState('');
  const add = () => {
    const label = name.trim();
    if (!label) return;
    const id = newSignalTypeId(label, (candidate) => types.has(candidate));
    savePortTypeOverride(id, { label, shortLabel: label.slice(0, 8).toUpperCase(), connector: '', color: NEW_TYPE_COLOR, maxLengthMeters: null });
    setName('');
  };
  return (
    <div className="signal-types" data-role="signal-types-editor">
      <p className="muted">
        {translate('I tipi predefiniti si possono modificare ma non eliminare (sono usati dalla libreria base). I tipi personalizzati si possono eliminare liberamente.')}
      </p>
      <ul className="signal-types__list">
        {[...types.values()].map((type) => (
          <SignalTypeRow key={type.id} type={type} types={types} onEditShape={setPortShapeEditorType} />
        ))}
      </ul>
      <div className="signal-types__new">
        <input value={name} placeholder={translate('Nome nuovo tipo (es. HDBaseT)')} aria-label={translate('Nome nuovo tipo (es. HDBaseT)')} onChange={(event) => setName(event.target.value)} onKeyDown={(event) => event.key === 'Enter' && add()} />
        <button type="button" className="button button--small" disabled={!name.trim()} onClick={add}>
          {translate('+ Aggiungi')}
        </button>
      </div>
    </div>
  );
}
