// Italian help for the proposals area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Proposte in attesa',
  intro: 'Le modifiche proposte dai tecnici e dagli agenti AI, che diventano reali solo quando chi può modificare il progetto le approva.',
  features: {
    'proposals.pending-list': {
      title: 'Vedere le proposte in attesa',
      where: 'Progetto › “Proposte in attesa”',
      text: 'L’elenco mostra chi propone cosa e quando; le proposte già decise stanno fra quelle “Risolte”.',
      keywords: ['proposte', 'in attesa', 'richieste di modifica', 'tecnici', 'revisione', 'risolte'],
    },
    'proposals.approve-reject': {
      title: 'Approvare o rifiutare una proposta',
      where: 'Progetto › Proposte in attesa',
      text: '“Approva” applica la modifica al progetto come un’unica modifica annullabile; “Rifiuta” chiede conferma e la chiude. Una proposta superata da altre modifiche resta in attesa con il motivo.',
      keywords: ['approva', 'rifiuta', 'accetta', 'decidi', 'proposta', 'modifica tecnico'],
    },
    'proposals.approve-all': {
      title: 'Approvare tutte le proposte insieme',
      where: 'Progetto › “Proposte in attesa” › “Approva tutte”',
      text: 'Ogni proposta viene verificata sul progetto com’è adesso e applicata; quelle che non si possono più applicare restano in attesa.',
      keywords: ['approva tutte', 'in blocco', 'tutte le proposte', 'accetta tutto', 'approvazione'],
    },
    'proposals.propose-change': {
      title: 'Proporre una modifica come tecnico',
      where: 'Cable Schedule › cavo › “Proponi modifica”',
      text: 'Con il ruolo Tecnico non modifichi direttamente il progetto: scegli il nuovo valore e “Invia proposta”. Un collaboratore o il proprietario decide.',
      keywords: ['proponi', 'tecnico', 'modifica', 'richiesta', 'cavo', 'invia proposta'],
    },
    'proposals.propose-repatch': {
      title: 'Proporre un nuovo collegamento per un cavo',
      where: 'Cable Schedule › cavo › “Proponi nuovo collegamento”',
      text: 'Scegli il dispositivo e la porta libera compatibile a cui spostare il capo del cavo; la proposta parte con la destinazione attuale, per confronto.',
      keywords: ['ricollega', 'nuova destinazione', 'repatch', 'porta', 'sposta cavo', 'tecnico'],
    },
    'proposals.agent-review': {
      title: 'Esaminare la modifica proposta da un agente AI',
      where: 'Progetto › “Proposte in attesa” › “Esamina”',
      text: 'Nell’app desktop le proposte degli agenti compaiono accanto a quelle dei tecnici. “Esamina” mostra cosa cambierà, passo per passo; l’approvazione applica esattamente quello che hai visto, o chiede di riesaminare se il progetto è cambiato.',
      keywords: ['agente', 'ai', 'intelligenza artificiale', 'anteprima', 'cosa cambierà', 'esamina'],
    },
    'proposals.agent-preferences': {
      title: 'Approvare i nuovi progetti proposti dagli agenti',
      where: 'Pagina iniziale › “Preferenze” › “Proposte degli agenti AI”',
      text: 'Le proposte degli agenti restano solo su questo computer e per il tuo account. Un nuovo progetto proposto si approva da qui; Quorl lo crea in locale e l’agente non lo legge senza una nuova autorizzazione.',
      keywords: ['agenti ai', 'nuovo progetto', 'preferenze', 'approva', 'autorizzazione', 'proposte agenti'],
    },
  },
};

export default content;
