// The network's errors, warnings and information, each block with its count and its first
// `limit` issues; an issue that points at something opens it.
import { translate } from '../../i18n';
import { interfaceLabel, type NetworkModel } from '../../project/network/networkModel';
import type { NetworkHealth, NetworkIssue } from '../../project/network/validateNetwork';
import { stripInterfacePrefix } from './scheduleRows';

function IssueText({ issue, model }: { issue: NetworkIssue; model?: NetworkModel }) {
  const ref = issue.ref;
  const iface = ref && ref.type === 'device' && 'interfaceId' in ref ? model?.interfacesByDevice.get(ref.id)?.find((i) => i.id === ref.interfaceId) : undefined;
  if (!iface || !model) return <>{issue.message}</>;
  const device = model.devicesById.get(iface.deviceId);
  return (
    <>
      <strong>{interfaceLabel(iface, device)}</strong> {stripInterfacePrefix(issue, device, iface)}
    </>
  );
}

export function NetworkProblemsList({ health, limit = 300, onOpen, model }: { health: NetworkHealth; limit?: number; onOpen: (issue: NetworkIssue) => void; model?: NetworkModel }) {
  const blocks = [
    { key: 'errors', title: translate('Errori'), tone: 'bad', issues: health.errors },
    { key: 'warnings', title: translate('Avvisi'), tone: 'warn', issues: health.warnings },
    { key: 'info', title: translate('Informazioni'), tone: 'info', issues: health.info },
  ];
  if (blocks.every((b) => b.issues.length === 0)) return <p className="network-empty">{translate('Nessun problema di rete rilevato.')}</p>;
  return (
    <div className="network-problems" data-role="network-problems">
      {blocks.map((block) => (
        <section key={block.key} className={`network-problems__block network-problems__block--${block.tone}`} data-block={block.key}>
          <h3>
            {block.title} ({block.issues.length})
          </h3>
          <ul>
            {block.issues.slice(0, limit).map((issue, i) => (
              <li key={`${issue.code}-${i}`}>
                {issue.ref ? (
                  <button type="button" className="button button--link network-problems__link" data-role="network-problem" data-code={issue.code} onClick={() => onOpen(issue)}>
                    <IssueText issue={issue} model={model} />
                  </button>
                ) : (
                  <span data-role="network-problem" data-code={issue.code}>
                    {issue.message}
                  </span>
                )}
              </li>
            ))}
          </ul>
        </section>
      ))}
    </div>
  );
}
