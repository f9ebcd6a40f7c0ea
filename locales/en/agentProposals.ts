// English texts of the agents' proposals: the panel in the preferences, the floating notice and the
// list inside a project's pending proposals.
import type { MessageTable } from '../../src/i18n/translate';

export const AGENT_PROPOSALS_MESSAGES: MessageTable = {
  // states
  'In attesa': 'Pending',
  'Approvazione in corso…': 'Approval in progress…',
  Applicata: 'Applied',
  'Da rivedere': 'To review',
  Sospesa: 'Suspended',
  // where an applied change lives
  'Applicata nell’editor, non ancora salvata su questo computer.': 'Applied in the editor, not yet saved on this computer.',
  'Salvata su questo computer.': 'Saved on this computer.',
  'Salvata e sincronizzata con il cloud.': 'Saved and synced with the cloud.',
  'Non è possibile verificare se la modifica sia stata salvata.': 'Cannot check whether the change was saved.',
  // preview steps
  'Nuovo piano «{0}»': 'New floor “{0}”',
  'Nuova zona «{0}»': 'New zone “{0}”',
  'Nuovo rack «{0}» ({1} U)': 'New rack “{0}” ({1} U)',
  'Nuovo dispositivo «{0}» ({1}) nella zona «{2}»': 'New device “{0}” ({1}) in zone “{2}”',
  'Nuovo dispositivo «{0}» ({1})': 'New device “{0}” ({1})',
  'Rinomina «{0}» in «{1}»': 'Rename “{0}” to “{1}”',
  'Sposta «{0}»: zona da «{1}» a «{2}»': 'Move “{0}”: zone from “{1}” to “{2}”',
  'Toglie «{0}» dal rack «{1}»': 'Removes “{0}” from rack “{1}”',
  'Mette «{0}» nel rack «{1}», posizione {2}': 'Puts “{0}” in rack “{1}”, position {2}',
  'moved-from|Da': 'From',
  'Nuovo cavo {0}: «{1}» → «{2}»': 'New cable {0}: “{1}” → “{2}”',
  'Cavo {0}: {1}': 'Cable {0}: {1}',
  '{0} da «{1}» a «{2}»': '{0} from “{1}” to “{2}”',
  // answers
  'Il risultato è cambiato rispetto all’anteprima: controlla la nuova anteprima e approva di nuovo.': 'The result has changed since the preview: check the new preview and approve again.',
  'Proposta applicata.': 'Proposal applied.',
  'Proposta rifiutata.': 'Proposal rejected.',
  'La proposta è cambiata altrove: l’elenco è stato aggiornato.': 'The proposal changed elsewhere: the list has been updated.',
  'Un’approvazione è già in corso.': 'An approval is already in progress.',
  'Apri il progetto a cui si riferisce la proposta per esaminarla.': 'Open the project the proposal refers to in order to review it.',
  'Il progetto è in sola lettura: non può essere modificato.': 'The project is read-only: it cannot be changed.',
  'Serve la connessione per verificare i permessi sul progetto cloud. Riprova online.': 'A connection is needed to check your permissions on the cloud project. Try again online.',
  'Impossibile salvare su questo computer. Riprova.': 'Cannot save on this computer. Try again.',
  'Il progetto non è pronto o è cambiato proprio ora: riprova tra un momento.': 'The project is not ready or has just changed: try again in a moment.',
  'Questa proposta non si può applicare da qui.': 'This proposal cannot be applied from here.',
  'Non è possibile confermare che questa proposta sia ancora applicabile (per esempio dopo un’altra approvazione). Puoi solo rifiutarla: chiedi all’agente di prepararne una nuova con dati aggiornati.':
    'It cannot be confirmed that this proposal can still be applied (for example after another approval). You can only reject it: ask the agent to prepare a new one with up-to-date data.',
  'Questa proposta non si può più applicare. Puoi solo rifiutarla.': 'This proposal can no longer be applied. You can only reject it.',
  'Il progetto aperto non è più quello della proposta (il collegamento al cloud è cambiato). Puoi solo rifiutarla.':
    'The open project is no longer the one in the proposal (the cloud link has changed). You can only reject it.',
  'Non hai più i permessi per modificare questo progetto cloud. Puoi solo rifiutarla.': 'You no longer have permission to change this cloud project. You can only reject it.',
  'L’autorizzazione dell’agente non è più valida: la proposta è sospesa. Puoi solo rifiutarla.': 'The agent’s permission is no longer valid: the proposal is suspended. You can only reject it.',
  'Per approvare accendi il server locale in Preferenze, Accesso per agenti AI. Puoi comunque rifiutare.': 'To approve, turn on the local server in Preferences, AI agent access. You can still reject.',
  'Esamina la proposta prima di approvarla.': 'Review the proposal before approving it.',
  'Accedi con l’account a cui appartiene la proposta.': 'Sign in with the account the proposal belongs to.',
  'Operazione non riuscita. Riprova.': 'Operation failed. Try again.',
  'Più proposte dello stesso progetto nate dalla stessa lettura non possono applicarsi tutte: dopo la prima, le altre passano a «Da rivedere» e l’agente deve rifarle.':
    'Several proposals for the same project made from the same reading cannot all be applied: after the first one, the others move to “To review” and the agent has to redo them.',
  'Le proposte non applicate restano nell’elenco con il motivo. Se sono dello stesso progetto e nate dalla stessa lettura, dopo la prima le altre passano a «Da rivedere»: rifiutale e chiedi all’agente di rifarle.':
    'Proposals that were not applied stay in the list with the reason. If they are for the same project and were made from the same reading, after the first one the others move to “To review”: reject them and ask the agent to redo them.',
  // one proposal
  'Nuovo progetto «{0}»': 'New project “{0}”',
  'Modifica a «{0}»': 'Change to “{0}”',
  'Progetto senza nome': 'Unnamed project',
  'Proposta da {0}': 'Proposal from {0}',
  'Nota dell’agente: {0}': 'Agent’s note: {0}',
  'Cosa cambierà': 'What will change',
  'Il progetto sarà creato su questo computer. L’agente non potrà leggerlo senza una nuova autorizzazione.':
    'The project will be created on this computer. The agent will not be able to read it without a new permission.',
  'L’approvazione è un unico passo: puoi annullarla con Annulla.': 'Approval is a single step: you can undo it with Undo.',
  'Apri il progetto per esaminare e approvare la modifica.': 'Open the project to review and approve the change.',
  'Se resta così dopo un riavvio, riaccendi il server locale: la proposta verrà verificata.': 'If it stays like this after a restart, turn the local server back on: the proposal will be checked.',
  Esamina: 'Review',
  // approving several
  'Proposte approvate: {0} di {1}.': 'Proposals approved: {0} of {1}.',
  'Approvare tutte le proposte in attesa ({0})? Ognuna viene verificata sul progetto com’è adesso e applicata subito, senza anteprima.':
    'Approve all pending proposals ({0})? Each one is checked against the project as it is now and applied right away, with no preview.',
  'Approvazione delle proposte in corso: progetto {0} di {1}…': 'Approving proposals: project {0} of {1}…',
  'L’approvazione si è fermata prima della fine: controlla il progetto aperto e riprova.': 'The approval stopped before the end: check the open project and try again.',
  'Quorl apre un progetto alla volta, approva le sue proposte, lo salva e passa al successivo. Proposte da approvare: {0}. Non usare l’app finché non ha finito.':
    'Quorl opens one project at a time, approves its proposals, saves it and moves on to the next. Proposals to approve: {0}. Do not use the app until it has finished.',
  // panel and notice
  'Proposte degli agenti AI': 'AI agent proposals',
  'Le modifiche proposte dagli agenti restano qui, solo su questo computer e solo per il tuo account. Nulla cambia finché non approvi tu: i nuovi progetti da qui, le modifiche a un progetto esistente dal suo editor.':
    'Changes proposed by agents stay here, only on this computer and only for your account. Nothing changes until you approve: new projects from here, changes to an existing project from its editor.',
  'Impossibile leggere le proposte.': 'Cannot read the proposals.',
  'Nessuna proposta.': 'No proposals.',
  'Proposta di un agente AI: {n} da esaminare': 'AI agent proposal: {n} to review',
  'Proposte di agenti AI: {n} da esaminare': 'AI agent proposals: {n} to review',
  'plural|Proposte di agenti AI: {n} da esaminare': { one: 'AI agent proposal: {n} to review', other: 'AI agent proposals: {n} to review' },
};
