// Switching one placed device to another product of the library: the user picks the product, says
// where every used port goes and which customisations stay; the store applies the plan as one
// undoable step.
import * as Dialog from '@radix-ui/react-dialog';
import { useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { translate } from '../../i18n';
import { getDeviceType, getLiveDeviceType } from '../../library/deviceTypes';
import { useCustomTypes, useLibraryVersion } from '../../library/libraryEntries';
import { useRacks } from '../../project/catalogue/stores';
import type { Device } from '../../project/records';
import { useProject } from '../../project/store';
import { identityPortMap, planDeviceTypeReplacement, type DeviceReplacementPlan, type ReplacementRequest, type ReplacementSummary } from '../../project/typeReplacement';
import { paletteTypes } from '../Library/paletteModel';
import { PRODUCT_SEARCH_LIMIT, PRODUCT_SEARCH_MIN_CHARS, productChoiceLabel, productName, searchProducts } from './productSearch';
import { blockerText, confirmMoveText, oldPortName, overrideGroupName, portDisplayName, refusalText, summaryTexts, usesText } from './replacementTexts';
import './replaceProduct.css';

/** What the user has chosen so far; the device and its type at opening complete the request. */
type Choices = Required<Pick<ReplacementRequest, 'newTypeId' | 'portMap' | 'detachInterfaces' | 'confirmedPorts' | 'overrides'>> & Pick<ReplacementRequest, 'fingerprint'>;

export interface ReplaceProductDialogProps {
  device: Device;
  onClose: () => void;
  onReplaced: (summary: ReplacementSummary) => void;
}

// Keys typed in the dialog are its own: Delete or Backspace must not delete on the canvas behind it.
const keepKeysInside = (event: KeyboardEvent) => event.stopPropagation();

export function ReplaceProductDialog({ device, onClose, onReplaced }: ReplaceProductDialogProps) {
  const project = useProject();
  const racks = useRacks();
  const customTypes = useCustomTypes();
  const libraryVersion = useLibraryVersion();
  const [fromTypeId] = useState(device.typeId);
  const [query, setQuery] = useState('');
  const [choices, setChoices] = useState<Choices | null>(null);
  const [error, setError] = useState<string | null>(null);
  const cancelButton = useRef<HTMLButtonElement>(null);
  // Opened without a dialog trigger: the element focused at opening gets the focus back.
  const [returnFocusTo] = useState(() => (document.activeElement instanceof HTMLElement ? document.activeElement : null));

  const types = paletteTypes(customTypes);
  const search = useMemo(() => searchProducts(types, query, (type) => type.id !== fromTypeId), [types, query, fromTypeId]);
  const request: ReplacementRequest | null = useMemo(() => choices && { deviceId: device.id, fromTypeId, ...choices }, [choices, device.id, fromTypeId]);
  // Planned again on every change of the project, the racks or the library (through its version).
  const plan = useMemo(() => (request ? planDeviceTypeReplacement(project, request, { racks }) : null), [project, racks, request, libraryVersion]);

  const choose = (newTypeId: string) => {
    const first = planDeviceTypeReplacement(project, { deviceId: device.id, fromTypeId, newTypeId }, { racks });
    setChoices({ newTypeId, fingerprint: first.fingerprint ?? undefined, portMap: identityPortMap(first.rows), detachInterfaces: [], confirmedPorts: [], overrides: {} });
    setError(null);
  };
  const change = (patch: Partial<Choices>) => {
    setChoices((current) => (current ? { ...current, ...patch } : current));
    setError(null);
  };

  const replace = () => {
    if (!request || !plan?.ok || !plan.summary) return;
    const verdict = project.replaceDeviceType(request);
    if (!verdict.ok) {
      setError(refusalText(verdict.reason));
      return;
    }
    onReplaced(plan.summary);
    onClose();
  };

  const currentType = getDeviceType(fromTypeId);
  const newType = choices ? getLiveDeviceType(choices.newTypeId) : null;
  return (
    <Dialog.Root open onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal>
        <div onKeyDown={keepKeysInside}>
          <Dialog.Overlay className="dialog-overlay" />
          <Dialog.Content
            className="dialog replace-product"
            data-role="replace-product-dialog"
            aria-describedby={undefined}
            onOpenAutoFocus={(event) => {
              event.preventDefault();
              cancelButton.current?.focus();
            }}
            onCloseAutoFocus={(event) => {
              event.preventDefault();
              if (returnFocusTo?.isConnected) returnFocusTo.focus();
            }}
          >
            <Dialog.Title className="decision-dialog__title">{translate('Sostituisci prodotto')}</Dialog.Title>
            <p className="confirm-dialog__message">
              {translate('Il dispositivo {0} passa dal prodotto {1} a un altro, mantenendo posizione, nome e collegamenti. Scegli dove spostare le porte in uso: nessuna scelta viene fatta al posto tuo.', [device.label, productName(currentType)])}
            </p>

            <label className="field">
              <span className="field__label">{translate('Nuovo prodotto')}</span>
              <input className="field__input" type="search" value={query} placeholder={translate('Cerca per nome, marca, modello o codice')} onChange={(e) => setQuery(e.target.value)} />
            </label>
            {search.kind === 'too-short' ? (
              <p className="muted">{translate('Scrivi almeno {0} caratteri per cercare.', [PRODUCT_SEARCH_MIN_CHARS])}</p>
            ) : search.types.length === 0 ? (
              <p className="muted">{translate('Nessun prodotto trovato.')}</p>
            ) : (
              <>
                <ul className="replace-product__results" data-role="replace-product-results">
                  {search.types.map((type) => (
                    <li key={type.id}>
                      <button type="button" className={`button button--small${choices?.newTypeId === type.id ? ' is-active' : ''}`} aria-pressed={choices?.newTypeId === type.id} onClick={() => choose(type.id)}>
                        {productChoiceLabel(type)}
                      </button>
                    </li>
                  ))}
                </ul>
                {search.truncated && <p className="muted">{translate('Mostrati i primi {0} risultati: restringi la ricerca.', [PRODUCT_SEARCH_LIMIT])}</p>}
              </>
            )}

            {choices && plan && (
              <PlanView
                plan={plan}
                newTypeName={newType ? productName(newType) : choices.newTypeId}
                newPorts={newType?.ports ?? []}
                oldPorts={currentType.ports ?? []}
                choices={choices}
                interfaces={project.networkInterfaces.filter((i) => i.deviceId === device.id && i.portId)}
                onChange={change}
              />
            )}

            {error && (
              <p className="status-line status-line--error" role="alert">
                {error}
              </p>
            )}
            <div className="confirm-dialog__buttons">
              <button ref={cancelButton} type="button" className="button button--secondary" onClick={onClose}>
                {translate('Annulla')}
              </button>
              <button type="button" className="button button--primary" disabled={!plan?.ok || !project.canEdit} onClick={replace}>
                {translate('Sostituisci')}
              </button>
            </div>
          </Dialog.Content>
        </div>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

interface PlanViewProps {
  plan: DeviceReplacementPlan;
  newTypeName: string;
  newPorts: ReadonlyArray<{ id: string; label?: string }>;
  oldPorts: ReadonlyArray<{ id: string; label?: string }>;
  choices: Choices;
  interfaces: ReadonlyArray<{ id: string; name: string; portId: string | null }>;
  onChange: (patch: Partial<Choices>) => void;
}

function PlanView({ plan, newTypeName, newPorts, oldPorts, choices, interfaces, onChange }: PlanViewProps) {
  const heading = <p className="replace-product__chosen">{translate('Nuovo prodotto: {0}', [newTypeName])}</p>;
  if (plan.refusal) {
    return (
      <>
        {heading}
        <p className="status-line status-line--error" role="alert">
          {refusalText(plan.refusal)}
        </p>
      </>
    );
  }
  const rowNames = new Map(plan.rows.map((row) => [row.oldPortId, oldPortName(row)]));
  const oldPortNameOf = (portId: string) => rowNames.get(portId) ?? portDisplayName(oldPorts.find((p) => p.id === portId) ?? { id: portId });
  const setTarget = (oldPortId: string, target: string) => {
    const portMap = { ...choices.portMap };
    if (target === '') delete portMap[oldPortId];
    else portMap[oldPortId] = target;
    onChange({ portMap, confirmedPorts: choices.confirmedPorts.filter((id) => id !== oldPortId) });
  };
  const toggle = (list: string[], id: string, on: boolean) => (on ? [...list.filter((x) => x !== id), id] : list.filter((x) => x !== id));
  const summary = plan.ok && plan.summary ? summaryTexts(plan.summary) : null;

  return (
    <>
      {heading}
      <h3 className="replace-product__heading">{translate('Porte in uso')}</h3>
      {plan.rows.length === 0 ? (
        <p className="muted">{translate('Nessuna porta in uso da spostare.')}</p>
      ) : (
        <ul className="replace-product__rows">
          {plan.rows.map((row) => {
            const name = oldPortName(row);
            return (
              <li key={row.oldPortId} className="replace-product__row" data-role="replace-product-row" data-port-id={row.oldPortId}>
                <span>{name}</span>
                <span aria-hidden="true">→</span>
                <select className="field__input" aria-label={translate('Destinazione della porta {0}', [name])} value={choices.portMap[row.oldPortId] ?? ''} onChange={(e) => setTarget(row.oldPortId, e.target.value)}>
                  <option value="">{translate('Scegli…')}</option>
                  {newPorts.map((port) => (
                    <option key={port.id} value={port.id}>
                      {portDisplayName(port)}
                    </option>
                  ))}
                </select>
                <span className="muted">{usesText(row.uses)}</span>
                {row.warnings.length > 0 && (
                  <label className="replace-product__confirm">
                    <input type="checkbox" checked={row.confirmed} onChange={(e) => onChange({ confirmedPorts: toggle(choices.confirmedPorts, row.oldPortId, e.target.checked) })} />
                    {confirmMoveText(row.warnings)}
                  </label>
                )}
              </li>
            );
          })}
        </ul>
      )}

      {interfaces.length > 0 && (
        <>
          <h3 className="replace-product__heading">{translate('Interfacce di rete')}</h3>
          {interfaces.map((i) => (
            <label key={i.id} className="replace-product__option">
              <input type="checkbox" checked={choices.detachInterfaces.includes(i.id)} onChange={(e) => onChange({ detachInterfaces: toggle(choices.detachInterfaces, i.id, e.target.checked) })} />
              {translate('Scollega {0} dalla porta {1} (resta nel progetto)', [i.name.trim() || translate('interfaccia'), oldPortNameOf(i.portId ?? '')])}
            </label>
          ))}
        </>
      )}

      {plan.overrideGroups.length > 0 && (
        <>
          <h3 className="replace-product__heading">{translate('Personalizzazioni di questo dispositivo')}</h3>
          {plan.overrideGroups.map(({ group, choice }) => (
            <fieldset key={group} className="replace-product__group">
              <legend>{overrideGroupName(group)}</legend>
              {(
                [
                  ['keep', translate('Mantieni i valori attuali')],
                  ['reset', translate('Usa i valori del nuovo prodotto')],
                ] as const
              ).map(([value, label]) => (
                <label key={value} className="replace-product__option">
                  <input type="radio" name={`override-${group}`} value={value} checked={choice === value} onChange={() => onChange({ overrides: { ...choices.overrides, [group]: value } })} />
                  {label}
                </label>
              ))}
            </fieldset>
          ))}
        </>
      )}

      {plan.blockers.length > 0 && (
        <ul className="replace-product__blockers" data-role="replace-product-blockers">
          {plan.blockers.map((blocker, i) => (
            <li key={i} className="status-line status-line--error">
              {blockerText(blocker, oldPortNameOf)}
            </li>
          ))}
        </ul>
      )}
      {summary && (
        <div className="replace-product__summary" data-role="replace-product-summary">
          <p>{summary.line}</p>
          {summary.poe.map((line, i) => (
            <p key={i} className={line.over ? 'replace-product__over' : undefined}>
              {line.text}
            </p>
          ))}
        </div>
      )}
    </>
  );
}
