// The words of the proposals screens: state labels, where an applied change lives, one line per
// previewed step and the text of each action's answer. Step lines keep the agent's and the
// project's own texts apart from ours, so the screens can isolate each one in its own <bdi>: a
// label with bidirectional controls must not reorder the sentence the user approves.
import { translate, translateInContext } from '../../i18n';
import type { BatchStep, RackSlotView } from '../../agent/batches';
import type { Persistence, ProposalState } from '../../agent/proposals/controllerDeps';
import type { ProposalNotice } from '../../agent/proposals/controller';

/** Our own text, or a value that came from the agent or the project (`{ value }`). */
export type TextPart = string | { value: string };

const EMPTY = '—';

type PartValue = string | number | null | undefined | ReadonlyArray<TextPart>;

/**
 * Splits a translated template on its {0}, {1}… placeholders: a text value becomes an isolated
 * part ("—" when empty), a number plain text, and a list of parts is spliced in as it is.
 */
export function fillParts(template: string, values: ReadonlyArray<PartValue>): TextPart[] {
  const parts: TextPart[] = [];
  for (const [index, piece] of template.split(/\{(\d+)\}/).entries()) {
    if (index % 2 === 0) {
      if (piece !== '') parts.push(piece);
      continue;
    }
    const value = values[Number(piece)];
    if (Array.isArray(value)) parts.push(...(value as ReadonlyArray<TextPart>));
    else if (typeof value === 'number') parts.push(String(value));
    else parts.push({ value: value === null || value === undefined || value === '' ? EMPTY : (value as string) });
  }
  return parts;
}

export const partsText = (parts: ReadonlyArray<TextPart>): string => parts.map((part) => (typeof part === 'string' ? part : part.value)).join('');

export function stateLabel(state: ProposalState): string {
  switch (state) {
    case 'pending':
      return translate('In attesa');
    case 'applying':
      return translate('Approvazione in corso…');
    case 'applied':
      return translate('Applicata');
    case 'conflict':
      return translate('Da rivedere');
    case 'revoked':
      return translate('Sospesa');
    case 'rejected':
      return translate('Rifiutata');
  }
}

export function persistenceText(persistence: Persistence): string {
  switch (persistence) {
    case 'memory':
      return translate('Applicata nell’editor, non ancora salvata su questo computer.');
    case 'local':
      return translate('Salvata su questo computer.');
    case 'synced':
      return translate('Salvata e sincronizzata con il cloud.');
    case 'unknown':
      return translate('Non è possibile verificare se la modifica sia stata salvata.');
  }
}

function columnSuffix(column: RackSlotView['rackColumn']): string {
  if (column === 'left') return ` · ${translate('Sinistra')}`;
  if (column === 'right') return ` · ${translate('Destra')}`;
  return '';
}

const shown = (value: unknown): string | number | null => (typeof value === 'number' || typeof value === 'string' ? value : value === null || value === undefined ? null : JSON.stringify(value));

export function describeStep(step: BatchStep): TextPart[] {
  switch (step.op) {
    case 'createFloor':
      return fillParts(translate('Nuovo piano «{0}»'), [step.name]);
    case 'createZone':
      return fillParts(translate('Nuova zona «{0}»'), [step.name]);
    case 'createRack':
      return fillParts(translate('Nuovo rack «{0}» ({1} U)'), [step.name, step.totalU]);
    case 'addDevice':
      return step.zone
        ? fillParts(translate('Nuovo dispositivo «{0}» ({1}) nella zona «{2}»'), [step.label, step.typeId, step.zone])
        : fillParts(translate('Nuovo dispositivo «{0}» ({1})'), [step.label, step.typeId]);
    case 'renameDevice':
      return fillParts(translate('Rinomina «{0}» in «{1}»'), [step.from, step.to]);
    case 'setDeviceZone':
      return fillParts(translate('Sposta «{0}»: zona da «{1}» a «{2}»'), [step.label, step.from, step.to]);
    case 'setRackSlot': {
      if (step.to.rackId === null) return fillParts(translate('Toglie «{0}» dal rack «{1}»'), [step.label, step.from.rackName]);
      const before = step.from.rackId === null ? [EMPTY] : [...fillParts('«{0}» {1}', [step.from.rackName, step.from.rackPosition]), columnSuffix(step.from.rackColumn)];
      return [
        ...fillParts(translate('Mette «{0}» nel rack «{1}», posizione {2}'), [step.label, step.to.rackName, step.to.rackPosition]),
        columnSuffix(step.to.rackColumn),
        ` (${translateInContext('moved-from', 'Da')}: `,
        ...before,
        ')',
      ].filter((part) => part !== '');
    }
    case 'addConnection':
      return [
        ...fillParts(translate('Nuovo cavo {0}: «{1}» → «{2}»'), [step.code || step.signalType, step.from.deviceLabel, step.to.deviceLabel]),
        ' (',
        { value: step.from.portLabel || step.from.portId },
        ' → ',
        { value: step.to.portLabel || step.to.portId },
        ')',
      ];
    case 'setConnectionFields': {
      const fields: TextPart[] = [];
      for (const [index, field] of step.fields.entries()) {
        if (index > 0) fields.push('; ');
        fields.push(...fillParts(translate('{0} da «{1}» a «{2}»'), [field.name, shown(field.from), shown(field.to)]));
      }
      return fillParts(translate('Cavo {0}: {1}'), [step.code, fields]);
    }
    default:
      return [translate('Modifica')];
  }
}

const RETRY_LATER = new Set(['not_hydrated', 'not_ready', 'busy', 'moved', 'not_applied']);
const CANNOT_CONFIRM = new Set(['changed', 'no_proof', 'catalogue_changed']);

export function proposalNoticeText({ status, reason }: ProposalNotice): string {
  switch (status) {
    case 'changed':
      return translate('Il risultato è cambiato rispetto all’anteprima: controlla la nuova anteprima e approva di nuovo.');
    case 'applied':
      return translate('Proposta applicata.');
    case 'rejected':
      return translate('Proposta rifiutata.');
    case 'stale':
      return translate('La proposta è cambiata altrove: l’elenco è stato aggiornato.');
    case 'busy':
      return translate('Un’approvazione è già in corso.');
    case 'pending':
      if (reason === 'not_open') return translate('Apri il progetto a cui si riferisce la proposta per esaminarla.');
      if (reason === 'read_only') return translate('Il progetto è in sola lettura: non può essere modificato.');
      if (reason === 'cloud_unavailable') return translate('Serve la connessione per verificare i permessi sul progetto cloud. Riprova online.');
      if (reason === 'storage') return translate('Impossibile salvare su questo computer. Riprova.');
      if (reason !== null && RETRY_LATER.has(reason)) return translate('Il progetto non è pronto o è cambiato proprio ora: riprova tra un momento.');
      return translate('Questa proposta non si può applicare da qui.');
    case 'conflict':
      if (reason !== null && CANNOT_CONFIRM.has(reason))
        return translate(
          'Non è possibile confermare che questa proposta sia ancora applicabile (per esempio dopo un’altra approvazione). Puoi solo rifiutarla: chiedi all’agente di prepararne una nuova con dati aggiornati.',
        );
      return translate('Questa proposta non si può più applicare. Puoi solo rifiutarla.');
    case 'revoked':
      if (reason === 'mapping_changed') return translate('Il progetto aperto non è più quello della proposta (il collegamento al cloud è cambiato). Puoi solo rifiutarla.');
      if (reason === 'cloud_denied') return translate('Non hai più i permessi per modificare questo progetto cloud. Puoi solo rifiutarla.');
      return translate('L’autorizzazione dell’agente non è più valida: la proposta è sospesa. Puoi solo rifiutarla.');
    default:
      if (reason === 'host_off') return translate('Per approvare accendi il server locale in Preferenze, Accesso per agenti AI. Puoi comunque rifiutare.');
      if (reason === 'no_preview') return translate('Esamina la proposta prima di approvarla.');
      if (reason === 'account') return translate('Accedi con l’account a cui appartiene la proposta.');
      return translate('Operazione non riuscita. Riprova.');
  }
}

export const sameReadWarning = () =>
  translate('Più proposte dello stesso progetto nate dalla stessa lettura non possono applicarsi tutte: dopo la prima, le altre passano a «Da rivedere» e l’agente deve rifarle.');

export const notAppliedNote = () =>
  translate(
    'Le proposte non applicate restano nell’elenco con il motivo. Se sono dello stesso progetto e nate dalla stessa lettura, dopo la prima le altre passano a «Da rivedere»: rifiutale e chiedi all’agente di rifarle.',
  );

export const proposalsTitle = () => translate('Proposte degli agenti AI');

export const approvedCount = (applied: number, total: number) => translate('Proposte approvate: {0} di {1}.', [applied, total]);
