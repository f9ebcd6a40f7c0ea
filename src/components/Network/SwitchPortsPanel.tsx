// The ports of one switch: who is cabled to each, how it is documented, and the switch's PoE
// budget from the project's PoE analysis. A port opens its sheet.
import { translate } from '../../i18n';
import type { NetworkModel } from '../../project/network/networkModel';
import type { PoeAnalysis } from '../../project/power';
import { round2 } from '../../project/power';
import { switchPortLines } from './switchPorts';

export function SwitchPortsPanel({ switchId, model, poe, onOpenPort }: { switchId: string; model: NetworkModel; poe: PoeAnalysis; onOpenPort: (portId: string) => void }) {
  const lines = switchPortLines(model, poe, switchId);
  const source = poe.sources.find((s) => s.deviceId === switchId);
  return (
    <div className="network-switch" data-role="switch-ports">
      {source && (
        <p className={`network-note${source.overBudget ? ' network-note--bad' : ''}`} data-role="switch-poe">
          {translate('PoE (analisi canonica):')} {round2(source.allocatedWatts)} W / {round2(source.budgetWatts)} W{source.overBudget && ` ${translate('· oltre budget')}`}
        </p>
      )}
      {lines.length === 0 && <p className="network-empty">{translate('Nessuna porta di rete nel tipo di questo dispositivo.')}</p>}
      <ul className="network-list">
        {lines.map((line) => (
          <li key={line.portId}>
            <button type="button" className="network-list__row" data-role="switch-port" data-port={line.portId} onClick={() => onOpenPort(line.portId)}>
              <strong>{line.label}</strong>
              <span>{line.peer}</span>
              <span className="network-list__meta">{line.status}</span>
            </button>
          </li>
        ))}
      </ul>
    </div>
  );
}
