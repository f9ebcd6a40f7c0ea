// The project overview's note that the library differs from the one the cables were made with:
// what is missing can be put back into the library (only adding, one item or all), and a port the
// library now defines otherwise can be adopted by the project. Cables are never changed.
import { useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import {
  isEmptyCatalogRestorePlan,
  restoreIntoLibrary,
  type CatalogRestorePlan,
  type DivergedPort,
  type MissingPort,
  type MissingType,
  type RestoreItemResult,
} from '../../library/restore/pageCatalogRestore';
import type { PortLabel } from '../../library/restore/catalogRestore';
import { useConfirm } from '../confirm/ConfirmProvider';
import './catalogRestore.css';

export interface CatalogRestorePanelProps {
  plan: CatalogRestorePlan;
  /** The library scope the plan was made against. */
  scope: string | null;
  canEdit: boolean;
  /** Adopts the library's definition of one port in the project; false when that was not possible. */
  onAcceptLive: (item: DivergedPort) => boolean | Promise<boolean>;
}

interface ResultLine {
  label: string;
  status: RestoreItemResult['status'];
  message?: string;
}

const portText = ({ label, type }: PortLabel): string => `${label ?? '?'}${type ? ` (${type})` : ''}`;
const cablesText = (n: number): string => `(${translatePlural(n, '{n} cavo', '{n} cavi')})`;
const typeItemLabel = (item: MissingType): string => translate('tipo {0}', [item.name]);
const portItemLabel = (item: MissingPort): string => translate('{0} · porta {1}', [item.typeName, portText({ label: item.definition.label ?? null, type: item.definition.type ?? null })]);

function resultText({ label, status, message }: ResultLine): string {
  switch (status) {
    case 'restored':
      return translate('Ripristinato nella libreria: {0}.', [label]);
    case 'already':
    case 'type-exists':
      return translate('Già presente nella libreria: {0}.', [label]);
    case 'conflict':
      return translate('Non ripristinato: {0} — nella libreria esiste già una porta con lo stesso id ma diversa.', [label]);
    case 'type-missing':
      return translate('Non ripristinato: {0} — il tipo non è più nella libreria.', [label]);
    case 'scope-changed':
      return translate('Non ripristinato: {0} — la libreria attiva è cambiata, riapri la scheda e riprova.', [label]);
    default:
      return translate('Non ripristinato: {0} — scrittura nella libreria non riuscita.', [label]) + (message ? ` (${message})` : '');
  }
}

export function CatalogRestorePanel({ plan, scope, canEdit, onAcceptLive }: CatalogRestorePanelProps) {
  const confirm = useConfirm();
  const [results, setResults] = useState<ResultLine[]>([]);
  const [busy, setBusy] = useState(false);
  if (isEmptyCatalogRestorePlan(plan) && results.length === 0) return null;

  const missingCount = plan.missingTypes.length + plan.missingPorts.length;

  async function restore(types: MissingType[], ports: MissingPort[]) {
    const labels = [...types.map(typeItemLabel), ...ports.map(portItemLabel)];
    const question = translate('Aggiungere alla libreria attuale: {0}? Si aggiunge soltanto: nulla di esistente viene modificato e i cavi non cambiano.', [labels.join('; ')]);
    if ((await confirm(question, { confirmLabel: translate('Ripristina nella libreria'), cancelLabel: translate('Annulla') })) !== true) return;
    setBusy(true);
    try {
      const outcome = restoreIntoLibrary({ scope, types, ports });
      const labelOf = (result: RestoreItemResult) =>
        result.kind === 'type'
          ? typeItemLabel(types.find((t) => t.typeId === result.typeId)!)
          : portItemLabel(ports.find((p) => p.typeId === result.typeId && p.portId === result.portId)!);
      setResults((previous) => [...previous, ...outcome.map((result) => ({ label: labelOf(result), status: result.status, message: result.message }))]);
    } finally {
      setBusy(false);
    }
  }

  async function adopt(item: DivergedPort) {
    const question = translate('Usare la definizione della libreria per la porta {0} di {1}? Il progetto la ricorderà così da ora; i cavi non cambiano. Annullabile con Annulla.', [portText(item.reference), item.typeName]);
    if ((await confirm(question, { confirmLabel: translate('Usa la definizione della libreria'), cancelLabel: translate('Annulla') })) !== true) return;
    const accepted = await onAcceptLive(item);
    if (!accepted) setResults((previous) => [...previous, { label: translate('{0} · porta {1}', [item.typeName, portText(item.reference)]), status: 'scope-changed' }]);
  }

  const disabled = !canEdit || busy;
  return (
    <section className="catalog-restore" aria-label={translate('La libreria attuale non coincide con quella su cui sono stati fatti i collegamenti')}>
      <h3>{translate('La libreria attuale non coincide con quella su cui sono stati fatti i collegamenti')}</h3>
      <p className="catalog-restore__note">
        {translate('I cavi non vengono toccati. Puoi ripristinare nella libreria ciò che il progetto ricorda (si aggiunge soltanto, una voce alla volta) oppure usare la definizione della libreria.')}
      </p>
      <ul className="catalog-restore__rows">
        {plan.missingTypes.map((item) => (
          <li key={`type:${item.typeId}`}>
            <span>
              {translate('Il tipo {0} non è nella libreria attuale: il progetto lo usa dalla propria copia.', [item.name])} {cablesText(item.cables)}
            </span>
            <button type="button" disabled={disabled} onClick={() => void restore([item], [])}>
              {translate('Ripristina nella libreria')}
            </button>
          </li>
        ))}
        {plan.missingPorts.map((item) => (
          <li key={`port:${item.typeId}:${item.portId}`}>
            <span>
              {translate('{0}: la porta {1} non è nella libreria attuale.', [item.typeName, portText({ label: item.definition.label ?? null, type: item.definition.type ?? null })])}
              {item.labelClash && ` ${translate('Esiste già un’altra porta con lo stesso nome.')}`} {cablesText(item.cables)}
            </span>
            <button type="button" disabled={disabled} onClick={() => void restore([], [item])}>
              {translate('Ripristina nella libreria')}
            </button>
          </li>
        ))}
        {plan.diverged.map((item) => (
          <li key={`diverged:${item.typeId}:${item.portId}`}>
            <span>
              {translate('{0}: il progetto usava la porta {1}, la libreria ora la definisce {2}.', [item.typeName, portText(item.reference), portText(item.current)])} {cablesText(item.cables)}
            </span>
            <button type="button" disabled={disabled} onClick={() => void adopt(item)}>
              {translate('Usa la definizione della libreria')}
            </button>
          </li>
        ))}
      </ul>
      {missingCount > 1 && (
        <button type="button" disabled={disabled} onClick={() => void restore(plan.missingTypes, plan.missingPorts)}>
          {translate('Ripristina tutto nella libreria')}
        </button>
      )}
      {results.length > 0 && (
        <ul className="catalog-restore__results" aria-live="polite">
          {results.map((line, i) => (
            <li key={i}>{resultText(line)}</li>
          ))}
        </ul>
      )}
    </section>
  );
}
