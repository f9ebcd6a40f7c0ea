// The right panel of the Electrical Panel Layout: the selected device or accessory, else the
// selected panel with its measures and its real product fields.
import { useState, type ReactElement } from 'react';
import { translate, translatePlural } from '../../i18n';
import type { DinPanel } from '../../project/catalogue/stores';
import type { Device, DinAccessory } from '../../project/records';
import { dinModuleWidthOf } from '../Canvas/properties/deviceMounting';
import { modulesText } from './DinCandidatesPanel';
import { dinPanelGeometry } from './dinGeometry';
import type { DinSelection } from './DinPanelFront';

const dinModulesText = (n: number) => translatePlural(n, '{n} modulo DIN', '{n} moduli DIN');
const mmText = (value: number) => translate('{0} mm', [Math.round(value)]);

function CommittedField({ label, value, disabled, onCommit, placeholder }: { label: string; value: string; disabled: boolean; onCommit: (text: string) => void; placeholder?: string }) {
  const [text, setText] = useState(value);
  const [shown, setShown] = useState(value);
  if (shown !== value) {
    setShown(value);
    setText(value);
  }
  const commit = () => text !== value && onCommit(text);
  return (
    <label className="rack-field">
      <span className="field__label">{label}</span>
      <input className="field__input" value={text} placeholder={placeholder} disabled={disabled} onChange={(e) => setText(e.target.value)} onBlur={commit} onKeyDown={(e) => e.key === 'Enter' && commit()} />
    </label>
  );
}

export interface DinPanelDetailsProps {
  panel: DinPanel;
  /** Its devices and modules on rows or modules it no longer has. */
  offRails: ReadonlyArray<{ kind: 'device' | 'accessory'; id: string; label: string; row: number | null }>;
  onSelectItem: (selection: DinSelection) => void;
  canEdit: boolean;
  onRename: (name: string) => void;
  onDelete: () => void;
  onProduct: (patch: { manufacturer?: string; series?: string }) => void;
}

export function DinPanelDetails({ panel, offRails, onSelectItem, canEdit, onRename, onDelete, onProduct }: DinPanelDetailsProps) {
  const g = dinPanelGeometry(panel);
  const rows: Array<[string, string]> = [
    [translate('Moduli totali'), `${g.totalModules} (${g.rows} × ${g.modulesPerRow})`],
    [translate('Passo modulo'), mmText(g.modulePitch)],
    [translate('Larghezza esterna'), mmText(g.outerWidth)],
    [translate('Altezza esterna'), mmText(g.outerHeight)],
    [translate('Profondità esterna'), mmText(g.outerDepth)],
  ];
  if (g.recessWidth !== null && g.recessHeight !== null && g.recessDepth !== null) {
    rows.push([translate('Larghezza incasso'), mmText(g.recessWidth)], [translate('Altezza incasso'), mmText(g.recessHeight)], [translate('Profondità incasso'), mmText(g.recessDepth)]);
  }
  return (
    <div className="din-details" data-role="din-panel-details" data-panel-id={panel.id}>
      <div className="rack-field__row">
        <CommittedField label={translate('Nome')} value={panel.name} disabled={!canEdit} onCommit={(text) => text.trim() && onRename(text.trim())} />
        {canEdit && (
          <button type="button" className="button button--small button--danger-text" onClick={onDelete}>
            {translate('Elimina')}
          </button>
        )}
      </div>
      <table className="din-details__table">
        <tbody>
          {rows.map(([label, value]) => (
            <tr key={label}>
              <th scope="row">{label}</th>
              <td>{value}</td>
            </tr>
          ))}
        </tbody>
      </table>
      {offRails.length > 0 && (
        <div className="din-details__off" data-role="din-off-rails">
          <h5>{translate('Fuori dalle file del quadro')}</h5>
          <p className="rack-note">{translate('Sono su file o moduli che il quadro non ha più: riappaiono se il quadro li riavrà, oppure selezionali per toglierli.')}</p>
          <ul>
            {offRails.map((item) => (
              <li key={`${item.kind}-${item.id}`}>
                <button type="button" className="button button--small button--quiet" data-role="din-off-rail-item" data-kind={item.kind} data-id={item.id} onClick={() => onSelectItem({ kind: item.kind, id: item.id })}>
                  {item.row === null ? item.label : `${item.label} · Fila ${item.row + 1}`}
                </button>
              </li>
            ))}
          </ul>
        </div>
      )}
      <p className="rack-note">{translate('Prodotto reale (opzionale) — se compilati, in futuro potranno sovrascrivere le dimensioni generiche qui sopra con quelle del datasheet del produttore.')}</p>
      <CommittedField label={translate('Produttore (es. ABB, Schneider...)')} value={g.manufacturer} disabled={!canEdit} onCommit={(manufacturer) => onProduct({ manufacturer })} />
      <CommittedField label={translate('Serie / modello')} value={g.series} disabled={!canEdit} onCommit={(series) => onProduct({ series })} />
    </div>
  );
}

export interface DinSelectionDetailsProps {
  selected: DinSelection;
  panel: DinPanel | null;
  devices: ReadonlyArray<Device>;
  accessories: ReadonlyArray<DinAccessory>;
  canEdit: boolean;
  onRemoveDevice: (deviceId: string) => void;
  onRenameAccessory: (id: string, label: string) => void;
  onRemoveAccessory: (id: string) => void;
  panelDetails: (panel: DinPanel) => ReactElement;
}

export function DinSelectionDetails({ selected, panel, devices, accessories, canEdit, onRemoveDevice, onRenameAccessory, onRemoveAccessory, panelDetails }: DinSelectionDetailsProps) {
  if (selected?.kind === 'device') {
    const device = devices.find((d) => d.id === selected.id);
    if (!device) return <p className="rack-note">{translate('Dispositivo non trovato.')}</p>;
    return (
      <div data-role="din-device-details" data-id={device.id}>
        <h5>{device.label || device.id}</h5>
        <p>{dinModulesText(dinModuleWidthOf(device))}</p>
        {canEdit && (
          <button type="button" className="button button--small button--secondary" onClick={() => onRemoveDevice(device.id)}>
            {translate('Rimuovi dal quadro')}
          </button>
        )}
      </div>
    );
  }
  if (selected?.kind === 'accessory') {
    const accessory = accessories.find((a) => a.id === selected.id);
    if (!accessory) return <p className="rack-note">{translate('Accessorio non trovato.')}</p>;
    return (
      <div data-role="din-accessory-details" data-id={accessory.id}>
        <CommittedField label={translate('Nome')} value={accessory.label} disabled={!canEdit} onCommit={(text) => text.trim() && onRenameAccessory(accessory.id, text.trim())} />
        <p>{modulesText(accessory.moduleWidth)}</p>
        {canEdit && (
          <button type="button" className="button button--small button--danger-text" onClick={() => onRemoveAccessory(accessory.id)}>
            {translate('Elimina accessorio')}
          </button>
        )}
      </div>
    );
  }
  if (panel) return panelDetails(panel);
  return <p className="rack-note">{translate('Seleziona un quadro per vederne i dettagli.')}</p>;
}
