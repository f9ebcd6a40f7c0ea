// The port list editor: ports grouped by side, each with its label, type, side, position and the
// network and connector choices its type offers. A port that cables use is removed only through
// the impact window, which can move those cable ends to another port first.
import { useEffect, useRef, useState } from 'react';
import { translate } from '../../i18n';
import type { PortTypeMap } from '../../library/portTypes';
import type { Port } from '../../library/types';
import { portChangeImpact } from '../../project/portUsage';
import type { Connection, Device } from '../../project/records';
import { PORT_SIDE_LABELS } from '../../project/zones';
import { connectorOptionsFor } from '../../typeEditor/connectors';
import {
  distributeSide,
  hasNetworkFields,
  movePortToSide,
  newPort,
  offsetFromText,
  POE_CLASS_OPTIONS,
  POE_DIRECTION_OPTIONS,
  PORT_SIDES,
  portsBySide,
  portTypeChoices,
  removePort,
  setPortField,
  setPortOffset,
  SPEED_OPTIONS,
  updatePort,
  type OptionalPortField,
} from '../../typeEditor/portListEdits';
import { typePortRemovalStep, type PortImpactScope, type TypePortRemovalStep } from '../../typeEditor/portRemoval';
import type { PortUsage } from '../../typeEditor/portUsageScan';
import { useConfirm } from '../confirm/ConfirmProvider';
import { PortImpactDialog, type PendingRemoval } from './PortImpactDialog';
import './portEditor.css';

export interface PortEditorProps {
  ports: ReadonlyArray<Port>;
  onChange: (ports: Port[]) => void;
  portTypes: PortTypeMap;
  /** Whether ports can be dragged on the schematic, and its switch. */
  dragMode?: boolean;
  onDragModeChange?: (on: boolean) => void;
  showDragToggle?: boolean;
  /** The open project's devices and cables, to find the cables a removed port leaves. */
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  scope: PortImpactScope | null;
  /** Moves the cable ends of the given devices from one port to another. */
  remap?: (deviceIds: string[], oldPortId: string, newPortId: string) => void;
  /** Counts the cables of every project on a library type's port (the type scope needs it). */
  scanUsage?: (typeId: string, portId: string) => Promise<PortUsage>;
  disabled?: boolean;
}

/** The heading of the section that holds the editor. */
export const portSectionTitle = (count: number): string => translate('Porte ({0})', [count]);

const sideLabel = (side: string) => translate(PORT_SIDE_LABELS[side] ?? side);

export function PortEditor(props: PortEditorProps) {
  const { ports, onChange, portTypes, dragMode = false, onDragModeChange, showDragToggle = false, disabled = false } = props;
  const confirm = useConfirm();
  const [pending, setPending] = useState<PendingRemoval | null>(null);
  // The scan of other projects takes a while; the list may have changed by its end.
  const latestPorts = useRef(ports);
  latestPorts.current = ports;

  const alert = (message: string) => void confirm(message, { confirmLabel: translate('Ho capito'), alertOnly: true });

  const requestRemoval = async (port: Port) => {
    const { scope, scanUsage } = props;
    if (!scope || (scope.kind === 'type' && !scanUsage)) {
      alert(translate('Questa porta non può essere eliminata da qui: non è possibile stabilire quali cavi la usano.'));
      return;
    }
    if (scope.kind === 'instance') {
      const impact = portChangeImpact(props.devices, props.connections, scope, port.id);
      if (impact.connectionCount === 0) onChange(removePort(ports, port.id));
      else setPending({ port, scope, impact });
      return;
    }
    let step: TypePortRemovalStep;
    try {
      step = typePortRemovalStep(await scanUsage!(scope.typeId, port.id));
    } catch (error) {
      alert(translate('Impossibile verificare quali progetti usano questa porta ({0}). Eliminazione annullata.', [error instanceof Error ? error.message : String(error)]));
      return;
    }
    if (step.kind === 'remove') onChange(removePort(latestPorts.current, port.id));
    else if (step.kind === 'alert') alert(step.message);
    else setPending({ port, scope, impact: step.impact, otherProjects: step.otherProjects });
  };

  return (
    <div className="port-editor" data-role="port-editor">
      <div className="port-editor__header">
        {showDragToggle && onDragModeChange && (
          <button type="button" className={`button button--small${dragMode ? ' is-active' : ''}`} aria-pressed={dragMode} disabled={disabled} onClick={() => onDragModeChange(!dragMode)}>
            {dragMode ? translate('🔌 Modifica attiva') : translate('🔌 Modifica')}
          </button>
        )}
        <button type="button" className="button button--small" disabled={disabled} onClick={() => onChange([...ports, newPort(ports)])}>
          {translate('+ Aggiungi porta')}
        </button>
      </div>
      {showDragToggle && dragMode && <p className="muted">{translate('Trascina una porta sul canvas per spostarla su un altro lato o in un altro punto del dispositivo.')}</p>}
      {portsBySide(ports).map((group) => (
        <section key={group.side} className="port-editor__side" data-side={group.side}>
          <div className="port-editor__side-head">
            <span className="field__label">
              {sideLabel(group.side)} ({group.ports.length})
            </span>
            {group.ports.length > 1 && (
              <button type="button" className="button button--small" disabled={disabled} onClick={() => onChange(distributeSide(ports, group.side))}>
                {translate('⇥⇤ Distribuisci')}
              </button>
            )}
          </div>
          <ul className="port-editor__list">
            {group.ports.map((port) => (
              <PortRow key={port.id} port={port} ports={ports} portTypes={portTypes} onChange={onChange} onRemove={() => void requestRemoval(port)} disabled={disabled} />
            ))}
          </ul>
        </section>
      ))}
      {pending && (
        <PortImpactDialog
          pending={pending}
          ports={ports}
          connections={props.connections}
          onCancel={() => setPending(null)}
          onRemove={(replacementId) => {
            if (replacementId && props.remap) props.remap(pending.impact.affectedDeviceIds, pending.port.id, replacementId);
            onChange(removePort(ports, pending.port.id));
            setPending(null);
          }}
          canReplace={!!props.remap}
        />
      )}
    </div>
  );
}

interface PortRowProps {
  port: Port;
  ports: ReadonlyArray<Port>;
  portTypes: PortTypeMap;
  onChange: (ports: Port[]) => void;
  onRemove: () => void;
  disabled: boolean;
}

function PortRow({ port, ports, portTypes, onChange, onRemove, disabled }: PortRowProps) {
  const choose = (field: OptionalPortField) => (value: string) => onChange(setPortField(ports, port.id, field, value));
  const connectors = connectorOptionsFor(port.type);
  return (
    <li className="port-editor__port" data-role="port-row" data-port-id={port.id}>
      <div className="port-editor__line">
        <input className="field__input" value={port.label} title={translate('Identificativo della porta')} aria-label={translate('Identificativo della porta')} disabled={disabled} onChange={(e) => onChange(updatePort(ports, port.id, { label: e.target.value }))} />
        <button type="button" className="button button--small" title={translate('Rimuovi porta')} aria-label={translate('Rimuovi porta')} disabled={disabled || ports.length <= 1} onClick={onRemove}>
          ✕
        </button>
      </div>
      <div className="port-editor__line">
        <select className="field__input" aria-label={translate('Tipo di porta')} value={port.type} disabled={disabled} onChange={(e) => onChange(updatePort(ports, port.id, { type: e.target.value }))}>
          {!portTypes.has(port.type) && <option value={port.type}>{portTypes.get(port.type).shortLabel}</option>}
          {portTypeChoices(portTypes.values()).map((t) => (
            <option key={t.id} value={t.id}>
              {t.shortLabel}
            </option>
          ))}
        </select>
        <select className="field__input" aria-label={translate('Lato')} value={port.side} disabled={disabled} onChange={(e) => onChange(movePortToSide(ports, port.id, e.target.value))}>
          {PORT_SIDES.map((side) => (
            <option key={side} value={side}>
              {sideLabel(side)}
            </option>
          ))}
        </select>
        <OffsetField offset={port.offset} disabled={disabled} onCommit={(offset) => onChange(setPortOffset(ports, port.id, offset))} />
      </div>
      {hasNetworkFields(port) && (
        <div className="port-editor__line">
          <Choice label={translate('Velocità —')} value={port.speed} options={SPEED_OPTIONS} onChoose={choose('speed')} disabled={disabled} />
          <Choice label={translate('PoE —')} value={port.poeClass} options={POE_CLASS_OPTIONS} onChoose={choose('poeClass')} disabled={disabled} />
          {port.poeClass && <Choice label={translate('Direzione —')} value={port.poeDirection} options={POE_DIRECTION_OPTIONS.map((o) => ({ ...o, translated: true }))} onChoose={choose('poeDirection')} disabled={disabled} />}
        </div>
      )}
      {connectors.length > 1 && (
        <label className="field">
          <span className="field__label">{translate('Connettore')}</span>
          <select className="field__input" value={port.connector ?? ''} disabled={disabled} onChange={(e) => choose('connector')(e.target.value)}>
            <option value="">{translate('Automatico')}</option>
            {connectors.map((c) => (
              <option key={c.id} value={c.id}>
                {c.label}
              </option>
            ))}
          </select>
        </label>
      )}
    </li>
  );
}

/** A choice whose first option ("— ") means none; choosing it removes the field. */
function Choice({ label, value, options, onChoose, disabled }: { label: string; value: string | undefined; options: ReadonlyArray<{ value: string; label: string; translated?: boolean }>; onChoose: (value: string) => void; disabled: boolean }) {
  return (
    <select className="field__input" aria-label={label} value={value ?? ''} disabled={disabled} onChange={(e) => onChoose(e.target.value)}>
      <option value="">{label}</option>
      {value && !options.some((o) => o.value === value) && <option value={value}>{value}</option>}
      {options.map((o) => (
        <option key={o.value} value={o.value}>
          {o.translated ? translate(o.label) : o.label}
        </option>
      ))}
    </select>
  );
}

/** The position along the side, stored when left or on Enter; a text that is no number reverts. */
function OffsetField({ offset, disabled, onCommit }: { offset: number; disabled: boolean; onCommit: (offset: number) => void }) {
  const shown = Number.isFinite(offset) ? offset.toFixed(2) : '';
  const [text, setText] = useState(shown);
  useEffect(() => setText(shown), [shown]);
  const commit = () => {
    const value = offsetFromText(text);
    if (value === null) setText(shown);
    else if (value.toFixed(2) !== shown) onCommit(value);
    else setText(shown);
  };
  return (
    <input
      className="field__input port-editor__offset"
      type="number"
      min={0}
      max={1}
      step={0.01}
      aria-label={translate('Posizione sul lato (0–1)')}
      value={text}
      disabled={disabled}
      onChange={(e) => setText(e.target.value)}
      onBlur={commit}
      onKeyDown={(e) => e.key === 'Enter' && commit()}
    />
  );
}
