// "Tipi fisici di cavo": the project's physical cable types. A type that cables still use is
// deleted only after its uses are remapped to another type, so no cable loses its type silently.
import { useRef, useState, type FocusEvent, type KeyboardEvent } from 'react';
import { translate, translatePlural } from '../../i18n';
import { addPhysicalCableType, removePhysicalCableType, updatePhysicalCableType, usePhysicalCableTypes, type PhysicalCableType } from '../../project/catalogue/stores';
import { physicalCableTypeUsage } from '../../project/portUsage';
import { useProject } from '../../project/store';
import { sortNatural } from '../../utils/naturalOrder';
import { useConfirm } from '../confirm/ConfirmProvider';

const leavesRow = (event: FocusEvent<HTMLElement>) => !event.currentTarget.contains(event.relatedTarget as Node | null);

function TypeEditor({ type, onDone }: { type: PhysicalCableType; onDone: () => void }) {
  const [label, setLabel] = useState(type.label);
  const [code, setCode] = useState(type.code ?? '');
  const done = useRef(false);
  const commit = () => {
    if (done.current) return;
    done.current = true;
    updatePhysicalCableType(type.id, { label: label.trim() || type.label, code: code.trim() });
    onDone();
  };
  const onKey = (e: KeyboardEvent) => e.key === 'Enter' && commit();
  return (
    <div className="overview-editor" data-role="cable-type-editor" onBlur={(e) => leavesRow(e) && commit()}>
      <label className="field">
        <span className="field__label">{translate('Nome')}</span>
        <input className="field__input" autoFocus value={label} onChange={(e) => setLabel(e.target.value)} onKeyDown={onKey} />
      </label>
      <label className="field" title={translate('Usato nelle sigle cavo componibili.')}>
        <span className="field__label">{translate('Codice')}</span>
        <input className="field__input" value={code} onChange={(e) => setCode(e.target.value)} onKeyDown={onKey} />
      </label>
    </div>
  );
}

function InUseDialog({ type, types, onClose }: { type: PhysicalCableType; types: ReadonlyArray<PhysicalCableType>; onClose: () => void }) {
  const project = useProject();
  const [target, setTarget] = useState('');
  const usage = physicalCableTypeUsage(project.connections, type.id);
  const others = sortNatural(types.filter((t) => t.id !== type.id), (t) => t.label);
  const remap = () => {
    if (!target) return;
    const before = project.readChangeVersion();
    project.remapPhysicalCableType(type.id, target);
    // A remap the store refused leaves cables on the type: it must then stay in the catalogue.
    if (project.readChangeVersion() !== before) removePhysicalCableType(type.id);
    onClose();
  };
  return (
    <div className="dialog-overlay" data-role="cable-type-in-use-backdrop" onClick={(e) => e.target === e.currentTarget && onClose()}>
      <div className="dialog overview-dialog" role="dialog" aria-label={translate('Tipo fisico in uso')}>
        <div className="overview-dialog__head">
          <h3>{translate('Tipo fisico in uso')}</h3>
          <button type="button" className="button button--small" onClick={onClose}>
            {translate('✕ Chiudi')}
          </button>
        </div>
        <p>{translate('{0} non può essere eliminato: è ancora in uso.', [`"${type.label}"`])}</p>
        <p>{translatePlural(usage.baseCount, '{n} cavo lo usa come tipo base', '{n} cavi lo usano come tipo base')}</p>
        {usage.overrideCount > 0 && <p>{translatePlural(usage.overrideCount, '{n} tratto lo usa come override', '{n} tratti lo usano come override')}</p>}
        <p>
          {translate('Cavi:')} {usage.affectedCodes.map((code) => code || translate('(senza codice)')).join(', ')}
        </p>
        {others.length > 0 ? (
          <div className="overview-add">
            <label className="field">
              <span className="field__label">{translate('Remappa utilizzi su')}</span>
              <select className="field__input" value={target} onChange={(e) => setTarget(e.target.value)}>
                <option value="">{translate('— scegli un tipo sostitutivo —')}</option>
                {others.map((t) => (
                  <option key={t.id} value={t.id}>
                    {t.label}
                  </option>
                ))}
              </select>
            </label>
            <button type="button" className="button button--small button--danger" disabled={!target} onClick={remap}>
              {translate('Remappa ed elimina')}
            </button>
          </div>
        ) : (
          <p className="muted">{translate("Crea prima un altro tipo fisico per poter remappare e completare l'eliminazione.")}</p>
        )}
      </div>
    </div>
  );
}

export function PhysicalCableTypesEditor() {
  const project = useProject();
  const types = usePhysicalCableTypes();
  const confirm = useConfirm();
  const [open, setOpen] = useState<string | null>(null);
  const [inUse, setInUse] = useState<PhysicalCableType | null>(null);
  const [text, setText] = useState('');
  const canEdit = project.canEdit;

  async function remove(type: PhysicalCableType) {
    if (physicalCableTypeUsage(project.connections, type.id).usageCount > 0) {
      setInUse(type);
      return;
    }
    if ((await confirm(translate('Eliminare il tipo fisico "{0}"?', [type.label]))) !== true) return;
    removePhysicalCableType(type.id);
    if (open === type.id) setOpen(null);
  }

  return (
    <section className="overview-section" data-role="cable-types">
      <h2>{translate('Tipi fisici di cavo')}</h2>
      <p className="muted">
        {translate(
          'Catalogo del progetto — es. CAT6A, CAT6A armato, OM4, 2x1.5 mm², Coassiale RG6 — assegnabile a un cavo dalle sue Proprietà. Indipendente dal Tipo di segnale (colore/compatibilità porte), che resta invariato. Il Codice è usato nelle sigle cavo componibili.',
        )}
      </p>
      {types.length === 0 && <p className="muted">{translate('Nessun tipo fisico definito.')}</p>}
      <ul className="overview-catalogue" data-role="cable-type-list">
        {types.map((type) => (
          <li key={type.id} data-cable-type-id={type.id}>
            {open === type.id && canEdit ? (
              <TypeEditor type={type} onDone={() => setOpen(null)} />
            ) : (
              <button type="button" className="overview-catalogue__row" disabled={!canEdit} onClick={() => setOpen(type.id)}>
                {type.label}
                {type.code ? ` · ${type.code}` : ''}
              </button>
            )}
            {canEdit && (
              <button type="button" className="button button--icon button--small" title={translate('Elimina tipo fisico')} aria-label={translate('Elimina tipo fisico')} onClick={() => void remove(type)}>
                ×
              </button>
            )}
          </li>
        ))}
      </ul>
      {canEdit && (
        <div className="overview-add">
          <input className="field__input" placeholder={translate('Nome nuovo tipo fisico (es. CAT6A armato)')} aria-label={translate('Nome nuovo tipo fisico (es. CAT6A armato)')} value={text} onChange={(e) => setText(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && addPhysicalCableType(text) && setText('')} />
          <button type="button" className="button button--small" onClick={() => addPhysicalCableType(text) && setText('')}>
            {translate('+ Aggiungi')}
          </button>
        </div>
      )}
      {inUse && <InUseDialog type={inUse} types={types} onClose={() => setInUse(null)} />}
    </section>
  );
}
