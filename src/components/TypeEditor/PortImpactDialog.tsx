// The window shown before removing a port that cables use: which cables, and the choice between
// moving their ends to another port of the list first or leaving them without a port.
import { useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import type { Port } from '../../library/types';
import type { Connection } from '../../project/records';
import { replacementChoices, type PortImpactScope } from '../../typeEditor/portRemoval';
import { DecisionDialog } from '../confirm/DecisionDialog';

export interface PendingRemoval {
  port: Port;
  scope: PortImpactScope;
  impact: { affectedDeviceIds: string[]; affectedConnections: Array<{ code: string }>; connectionCount: number };
  /** Names of other projects whose cables also use the port (a library type's port). */
  otherProjects?: string[];
}

interface PortImpactDialogProps {
  pending: PendingRemoval;
  ports: ReadonlyArray<Port>;
  connections: ReadonlyArray<Connection>;
  canReplace: boolean;
  onCancel: () => void;
  /** Removes the port, after moving its cable ends to the given port when there is one. */
  onRemove: (replacementId: string | null) => void;
}

/** "La porta {0} è usata da…" with the port's label in bold. */
function ImpactHeading({ pending }: { pending: PendingRemoval }) {
  const { port, scope, impact } = pending;
  const sentence = translatePlural(impact.connectionCount, 'La porta {0} è usata da {n} cavo', 'La porta {0} è usata da {n} cavi', { n: impact.connectionCount });
  const [before, after = ''] = sentence.split('{0}');
  const devices = impact.affectedDeviceIds.length;
  const tail =
    scope.kind === 'type'
      ? ' ' + translatePlural(devices, '— su {n} dispositivo che usa questo tipo (senza porte personalizzate).', '— su {n} dispositivi che condividono questo tipo (nessuno con porte personalizzate).')
      : '.';
  return (
    <>
      {before}
      <strong>{port.label}</strong>
      {after}
      {tail}
    </>
  );
}

export function PortImpactDialog({ pending, ports, connections, canReplace, onCancel, onRemove }: PortImpactDialogProps) {
  const [replacement, setReplacement] = useState('');
  const choices = canReplace ? replacementChoices(ports, pending.port.id, pending.impact.affectedDeviceIds, connections) : [];
  return (
    <DecisionDialog
      role="port-impact"
      title={<ImpactHeading pending={pending} />}
      destructive
      onCancel={onCancel}
      actions={[
        ...(canReplace ? [{ label: translate('Sostituisci e rimuovi'), role: 'replace-and-remove', disabled: replacement === '', onSelect: () => onRemove(replacement) }] : []),
        { label: translate('Elimina comunque'), role: 'remove-anyway', primary: true, onSelect: () => onRemove(null) },
      ]}
    >
      <ul className="port-impact__codes" data-role="affected-cables">
        {pending.impact.affectedConnections.map((c, i) => (
          <li key={i}>{c.code}</li>
        ))}
      </ul>
      {pending.otherProjects && pending.otherProjects.length > 0 && <p>{translate('Altri progetti usano questa porta: {0}. La sostituzione qui sotto vale solo per il progetto aperto.', [pending.otherProjects.join(', ')])}</p>}
      <p className="muted">{translate('Eliminarla comunque lascia questi cavi con un\'estremità senza porta ("PORTA MANCANTE"). Per tenerli collegati, sostituiscila con un\'altra porta di questo stesso elenco prima di eliminarla.')}</p>
      {canReplace && (
        <select className="field__input" aria-label={translate('Sostituisci con...')} value={replacement} onChange={(e) => setReplacement(e.target.value)}>
          <option value="">{translate('Sostituisci con...')}</option>
          {choices.map((c) => (
            <option key={c.id} value={c.id}>
              {c.display}
            </option>
          ))}
        </select>
      )}
    </DecisionDialog>
  );
}
