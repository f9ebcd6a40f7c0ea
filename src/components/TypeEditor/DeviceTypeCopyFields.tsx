// "Copia da un altro prodotto": measures, rack units, power and ports from a second product of
// the library, previewed first and planned again from the live source when applied.
import { useState } from 'react';
import { translate } from '../../i18n';
import { getLiveDeviceType } from '../../library/deviceTypes';
import { librarySync } from '../../library/sync/librarySync';
import type { DeviceType, Port } from '../../library/types';
import { isCompositeType } from '../../project/kits';
import { canonicalEqual } from '../../storage/canonicalJson';
import { COPY_GROUPS, DEFAULT_COPY_GROUPS, copyIntentFor, planTypeCopy, type CopyGroup, type CopyIntent, type CopyPlan } from '../../typeEditor/typeCopy';
import { PRODUCT_SEARCH_LIMIT, PRODUCT_SEARCH_MIN_CHARS, productChoiceLabel, searchProducts } from '../ReplaceProduct/productSearch';

export interface DeviceTypeCopyFieldsProps {
  typeId: string;
  /** The type as the editor shows it (with the draft, on the type page). */
  type: DeviceType;
  allTypes: ReadonlyArray<DeviceType>;
  updateType: (patch: Partial<DeviceType>) => void;
  /** On the type page the copy goes into the draft and is confirmed by its "Salva". */
  deferred?: boolean;
  onCopyPrepared?: (intent: CopyIntent) => void;
}

const groupLabel = (group: CopyGroup): string =>
  ({
    dimensions: translate('Dimensioni'),
    rack: translate('Rack'),
    physical: translate('Misure fisiche'),
    ports: translate('Porte'),
    power: translate('Alimentazione e PoE'),
  })[group];

const fieldLabel = (field: string): string =>
  ({
    width: translate('Larghezza schema'),
    height: translate('Altezza schema'),
    ru: translate('Unità rack (RU)'),
    physicalWidthMm: translate('Larghezza (mm)'),
    physicalHeightMm: translate('Altezza (mm)'),
    physicalDepthMm: translate('Profondità (mm)'),
    wattsMax: translate('Watt max'),
    poeSupplyWatts: translate('PoE erogato (W)'),
    poeDrawWatts: translate('PoE assorbito (W)'),
  })[field] ?? field;

const portName = (port: Port) => (port.label && port.label !== port.id ? `${port.label} (${port.id})` : port.id);
const shown = (value: unknown) => (value === undefined || value === null ? translate('non impostato') : String(value));

function Preview({ plan }: { plan: CopyPlan }) {
  const fieldChanges = plan.changes.filter((c) => c.group !== 'ports');
  const empty = Object.keys(plan.patch).length === 0;
  return (
    <div className="type-copy__preview" data-role="copy-preview">
      <strong>{translate('Anteprima')}</strong>
      <ul>
        {fieldChanges.map((c) => (
          <li key={c.field}>
            {fieldLabel(c.field)}: {shown(c.from)} → {shown(c.to)}
          </li>
        ))}
      </ul>
      {plan.skipped.length > 0 && <p className="muted">{translate('Non presenti nel prodotto di origine, quindi lasciati invariati: {0}.', [plan.skipped.map((s) => fieldLabel(s.field)).join(', ')])}</p>}
      {plan.ports.added.length > 0 && <p>{translate('Porte aggiunte: {0}', [plan.ports.added.map(portName).join(', ')])}</p>}
      {plan.ports.alreadyPresent.length > 0 && <p className="muted">{translate('Porte già presenti e identiche, invariate: {0}', [plan.ports.alreadyPresent.map(portName).join(', ')])}</p>}
      {plan.ports.conflicting.length > 0 && <p className="muted">{translate("Non copiate: la stessa sigla esiste già con una definizione diversa ({0}). Restano com'erano.", [plan.ports.conflicting.map(portName).join(', ')])}</p>}
      {empty && <p className="muted">{translate('Nessuna modifica da applicare.')}</p>}
    </div>
  );
}

export function DeviceTypeCopyFields({ typeId, type, allTypes, updateType, deferred = false, onCopyPrepared }: DeviceTypeCopyFieldsProps) {
  const [query, setQuery] = useState('');
  const [sourceId, setSourceId] = useState<string | null>(null);
  const [groups, setGroups] = useState<CopyGroup[]>([...DEFAULT_COPY_GROUPS]);
  const [note, setNote] = useState<string | null>(null);

  const note1 = translate(
    'Copia porte e misure da un altro prodotto della libreria. Non si copiano mai nome, marca, modello, codice, descrizione, disegni e colori. Le porte vengono solo aggiunte: quelle già presenti non sono mai sostituite né rimosse, quindi i cavi collegati restano al loro posto.',
  );
  const kitText = translate('Un prodotto composito (kit) non può ricevere né fornire porte e misure.');
  if (isCompositeType(type)) {
    return (
      <div className="type-copy" data-role="type-copy">
        <p className="muted">{kitText}</p>
      </div>
    );
  }

  const search = searchProducts(allTypes, query, (t) => t.id !== typeId && !isCompositeType(t));
  const source = sourceId ? getLiveDeviceType(sourceId) : null;
  const plan = sourceId ? planTypeCopy(source, type, groups) : null;

  const apply = () => {
    if (!plan || !sourceId) return;
    const live = getLiveDeviceType(sourceId);
    const again = planTypeCopy(live, type, groups);
    if (again.blocked || !live || !canonicalEqual(again.patch, plan.patch)) {
      setNote(translate("Il prodotto di origine è cambiato: controlla di nuovo l'anteprima."));
      return;
    }
    updateType(again.patch);
    if (deferred) {
      onCopyPrepared?.(copyIntentFor(live, again, librarySync.getScope(), typeId));
      setNote(translate('Copia preparata nella bozza: premi Salva per confermarla.'));
    } else setNote(translate('Copia applicata.'));
  };

  return (
    <div className="type-copy" data-role="type-copy">
      <p className="muted">{note1}</p>
      <label className="field">
        <span className="field__label">{translate('Prodotto di origine')}</span>
        <input className="field__input" placeholder={translate('Cerca per nome, marca, modello o codice')} aria-label={translate('Cerca per nome, marca, modello o codice')} value={query} onChange={(e) => setQuery(e.target.value)} />
      </label>
      {search.kind === 'too-short' ? (
        <p className="muted">{translate('Scrivi almeno {0} caratteri per cercare.', [PRODUCT_SEARCH_MIN_CHARS])}</p>
      ) : (
        <ul className="type-copy__results" data-role="copy-results">
          {search.types.map((t) => (
            <li key={t.id}>
              <button
                type="button"
                className={`button button--small${t.id === sourceId ? ' is-active' : ''}`}
                onClick={() => {
                  setSourceId(t.id);
                  setNote(null);
                }}
              >
                {productChoiceLabel(t)}
              </button>
            </li>
          ))}
          {search.types.length === 0 && <li className="muted">{translate('Nessun prodotto trovato.')}</li>}
          {search.truncated && <li className="muted">{translate('Mostrati i primi {0} risultati: restringi la ricerca.', [PRODUCT_SEARCH_LIMIT])}</li>}
        </ul>
      )}
      {sourceId && plan && (
        <div className="type-copy__chosen">
          <p>{translate('Copia da: {0}', [source ? productChoiceLabel(source) : sourceId])}</p>
          <div className="type-copy__groups">
            {COPY_GROUPS.map(({ group }) => (
              <label key={group}>
                <input
                  type="checkbox"
                  checked={groups.includes(group)}
                  onChange={(e) => setGroups(COPY_GROUPS.map((g) => g.group).filter((g) => (g === group ? e.target.checked : groups.includes(g))))}
                />
                {groupLabel(group)}
              </label>
            ))}
          </div>
          {plan.blocked ? (
            <p className="type-copy__blocked" role="alert">
              {plan.blocked === 'source-composite' || plan.blocked === 'target-composite' ? kitText : translate('Il prodotto di origine non è più disponibile.')}
            </p>
          ) : (
            <Preview plan={plan} />
          )}
          <button type="button" className="button button--primary" disabled={!!plan.blocked || Object.keys(plan.patch).length === 0} onClick={apply}>
            {translate('Applica copia')}
          </button>
        </div>
      )}
      {note && (
        <p className="type-copy__note" role="status">
          {note}
        </p>
      )}
    </div>
  );
}
