// What the replace-product dialog says about a replacement plan: refusals, blockers, port names,
// the uses of a port, the differences to confirm and the summary of an applicable plan.
import { translate } from '../../i18n';
import type { PlanRow, ReplacementBlocker, ReplacementSummary } from '../../project/typeReplacement';

const REFUSALS: Record<string, () => string> = {
  device_missing: () => translate('Il dispositivo non esiste più.'),
  same_type: () => translate('Il dispositivo usa già questo prodotto.'),
  new_type_unresolved: () => translate('Il nuovo prodotto non è più disponibile.'),
  old_type_unresolved: () => translate('Il prodotto attuale non è disponibile nella libreria.'),
  kit_member: () => translate('Il dispositivo fa parte di un kit: la sostituzione non è supportata.'),
  contained: () => translate('Il dispositivo è contenuto in un altro: la sostituzione non è supportata.'),
  custom_ports: () => translate('Il dispositivo ha porte personalizzate: la sostituzione non è supportata.'),
  custom_drawing_ports: () => translate('Il disegno personalizzato del dispositivo contiene porte: la sostituzione non è supportata.'),
  composite_type: () => translate('I prodotti compositi (kit) non sono supportati.'),
  type_changed: () => translate('Il prodotto del dispositivo è cambiato: riapri la finestra.'),
  definition_changed: () => translate("La definizione di un prodotto è cambiata: riapri la finestra per ricontrollare l'anteprima."),
  not_editable: () => translate('Non hai i permessi per modificare questo progetto.'),
};

/** The message of a refusal, from the planner or the store; an unknown code reads as "not applied". */
export function refusalText(code: string): string {
  return Object.hasOwn(REFUSALS, code) ? REFUSALS[code]() : translate('La sostituzione non è stata applicata: riprova.');
}

const GROUP_NAMES: Record<string, () => string> = {
  identity: () => translate('Marca, modello, codice e descrizione'),
  power: () => translate('Potenza e PoE'),
  physical: () => translate('Misure fisiche'),
  rack: () => translate('Unità rack (RU)'),
  schema: () => translate('Dimensioni e disegno nello schema'),
};

export const overrideGroupName = (group: string): string => (Object.hasOwn(GROUP_NAMES, group) ? GROUP_NAMES[group]() : group);

/** A port as the user knows it: its label with the id in brackets, or the id when they are the same. */
export function portDisplayName(port: { id: string; label?: string | null }): string {
  const label = typeof port.label === 'string' ? port.label.trim() : '';
  return label && label !== port.id ? `${label} (${port.id})` : port.id;
}

/** The old port of a row, marked when the present product no longer has it. */
export function oldPortName(row: PlanRow): string {
  const name = portDisplayName({ id: row.oldPortId, label: row.oldLabel });
  return row.oldMissing ? `${name} (${translate('porta mancante')})` : name;
}

export function usesText(uses: PlanRow['uses']): string {
  const parts: string[] = [];
  if (uses.cable > 0) parts.push(translate('cavi: {0}', [uses.cable]));
  if (uses.interface > 0) parts.push(translate('interfacce: {0}', [uses.interface]));
  if (uses.switchPort) parts.push(translate('configurazione switch'));
  return parts.join(' · ');
}

const DIFFERENCES: Record<string, () => string> = {
  type: () => translate('tipo di porta diverso'),
  poeClass: () => translate('classe PoE diversa'),
  poeDirection: () => translate('direzione PoE diversa'),
};

/** The label of the checkbox that accepts a move onto a port of another kind. */
export function confirmMoveText(warnings: ReadonlyArray<string>): string {
  const list = warnings.map((w) => (Object.hasOwn(DIFFERENCES, w) ? DIFFERENCES[w]() : w)).join(', ');
  return translate('Confermo lo spostamento ({0})', [list]);
}

/** A blocker in words; `portName` names a used port of the device by its id. */
export function blockerText(blocker: ReplacementBlocker, portName: (portId: string) => string): string {
  const port = portName(blocker.portId ?? '');
  switch (blocker.code) {
    case 'port_unmapped':
      return translate('La porta {0} è in uso: scegli dove spostarla.', [port]);
    case 'target_missing':
      return translate('La destinazione scelta per la porta {0} non esiste.', [port]);
    case 'target_duplicate':
      return translate("La porta {0} e un'altra porta puntano alla stessa destinazione.", [port]);
    case 'target_not_network':
      return translate('La destinazione scelta per la porta {0} non è una porta di rete.', [port]);
    case 'row_unconfirmed':
      return translate('Conferma la differenza per la porta {0}.', [port]);
    case 'switch_config_blocked':
      return translate('Il nuovo prodotto non è uno switch: la configurazione delle porte (VLAN) andrebbe persa.');
    case 'override_choice':
      return translate('Scegli se mantenere o ripristinare: {0}.', [overrideGroupName(blocker.group ?? '')]);
    case 'rack_not_mountable':
      return translate('Il dispositivo è in un rack ma il nuovo prodotto non ha unità rack (RU).');
    case 'rack_conflict':
      return translate('Il nuovo prodotto non entra nella posizione attuale del rack.');
    case 'branch_identity_collision':
      return translate('Due diramazioni dello stesso cavo finirebbero sulla stessa porta.');
    default:
      return blocker.code;
  }
}

export interface SummaryTexts {
  line: string;
  poe: Array<{ text: string; over: boolean }>;
}

const watts = (value: number) => String(Math.round(value * 10) / 10);

/** The summary of an applicable plan: one line of counts, then one line per PoE source it touches. */
export function summaryTexts(summary: ReplacementSummary): SummaryTexts {
  const parts = [
    translate('Cavi aggiornati: {0} · interfacce spostate: {1} · scollegate: {2} · porte switch spostate: {3}', [summary.cablesRemapped, summary.interfacesRemapped, summary.interfacesDetached, summary.switchPortsRemapped]),
  ];
  if (summary.switchPortsDropped > 0) parts.push(translate('configurazioni switch vuote rimosse: {0}', [summary.switchPortsDropped]));
  if (summary.measuresRealigned.length > 0) parts.push(translate('misure riallineate al nuovo prodotto: {0}', [summary.measuresRealigned.length]));
  if (summary.dinWidthKept) parts.push(translate('larghezza DIN mantenuta: il dispositivo è montato su un pannello DIN'));
  const poe = summary.poe.map((change) => {
    const values = [change.label, watts(change.allocatedBefore), watts(change.budgetBefore), watts(change.allocatedAfter), watts(change.budgetAfter)];
    return change.overAfter
      ? { text: translate('Budget PoE di {0}: {1} W su {2} W → {3} W su {4} W (oltre il budget)', values), over: true }
      : { text: translate('Budget PoE di {0}: {1} W su {2} W → {3} W su {4} W', values), over: false };
  });
  return { line: parts.join(' · '), poe };
}
