// English texts of the agent access section of the preferences.
import type { MessageTable } from '../../src/i18n/translate';

export const AGENT_ACCESS_MESSAGES: MessageTable = {
  // section
  'Accesso per agenti AI (MCP)': 'AI agent access (MCP)',
  'Permette a un agente installato su questo computer, come Claude Code, di leggere i tuoi progetti tramite un server locale. Di base solo lettura: le modifiche si abilitano per singola autorizzazione e restano proposte da approvare tu.':
    'Lets an agent installed on this computer, such as Claude Code, read your projects through a local server. Read-only by default: changes are enabled per authorization and stay proposals for you to approve.',
  'Consenti agli agenti locali di leggere i progetti': 'Allow local agents to read projects',
  'Il server ascolta solo su questo computer, resta attivo finché l’app è aperta e questa opzione è accesa. Disattivandola, tutte le autorizzazioni vengono revocate.':
    'The server listens on this computer only and stays active while the app is open and this option is on. Turning it off revokes every authorization.',
  'Server attivo su 127.0.0.1:{0}': 'Server running on 127.0.0.1:{0}',
  'Impossibile avviare il server locale.': 'The local server could not be started.',
  'Il server locale potrebbe non essersi fermato: riavvia l’app per liberare la porta.': 'The local server may not have stopped: restart the app to free the port.',
  'Impossibile salvare la revoca. L’autorizzazione è già bloccata; riprova o disattiva l’opzione.':
    'The revocation could not be saved. The authorization is already blocked; try again or turn the option off.',
  'La porta {0} è occupata da un altro programma. Chiudilo e riattiva l’opzione.': 'Port {0} is used by another program. Close it and turn the option on again.',
  'Il server locale si è fermato per un errore. Riattiva l’opzione.': 'The local server stopped because of an error. Turn the option on again.',
  'Accedi con il tuo account per autorizzare un agente.': 'Sign in with your account to authorize an agent.',
  'Tutti i progetti, anche futuri (i primi {0})': 'All projects, future ones too (the first {0})',
  '{n} progetto': '{n} project',
  '{n} progetti': '{n} projects',
  'plural|{n} progetti': { one: '{n} project', other: '{n} projects' },
  'scade il {0}': 'expires {0}',
  'può proporre modifiche': 'may propose changes',
  'può proporre nuovi progetti': 'may propose new projects',
  Revoca: 'Revoke',
  'Nessun agente autorizzato.': 'No agent authorized.',
  'Nuova autorizzazione': 'New authorization',
  // new authorization
  'Nome del client': 'Client name',
  'Per esempio: Claude Code': 'For example: Claude Code',
  'Progetti leggibili': 'Readable projects',
  'L’autorizzazione vale solo per i progetti scelti ora; per aggiungerne altri ne crei una nuova.':
    'The authorization covers only the projects chosen now; to add others, create a new one.',
  'Elenco cloud non disponibile: sono mostrati solo i progetti locali.': 'Cloud list not available: only local projects are shown.',
  'Caricamento…': 'Loading…',
  'Nessun progetto disponibile.': 'No project available.',
  'Seleziona tutto': 'Select all',
  'Deseleziona tutto': 'Deselect all',
  'locale e cloud': 'local and cloud',
  'solo cloud': 'cloud only',
  'solo locale': 'local only',
  'Hai scelto {0} progetti, ma il massimo è {1}: togline qualcuno.': 'You chose {0} projects, but the maximum is {1}: remove some.',
  'Includi anche i progetti creati in futuro': 'Also include projects created in the future',
  'Ogni volta l’agente vede i progetti del tuo account in quel momento, compresi quelli creati o condivisi dopo (i primi {0}). Si disattiva se togli un progetto dalla selezione.':
    'Each time, the agent sees your account’s projects at that moment, including those created or shared later (the first {0}). It turns off if you remove a project from the selection.',
  'Modifiche proposte': 'Proposed changes',
  'Di base l’agente può solo leggere. Puoi permettergli di proporre modifiche: restano nella casella Proposte e non cambiano nulla finché non le approvi tu, una per una.':
    'By default the agent can only read. You can let it propose changes: they stay in the Proposals inbox and change nothing until you approve them, one by one.',
  'Può proporre modifiche ai progetti scelti': 'May propose changes to the chosen projects',
  'Può proporre nuovi progetti': 'May propose new projects',
  Scadenza: 'Expiry',
  '1 ora': '1 hour',
  '1 giorno': '1 day',
  '7 giorni': '7 days',
  '30 giorni': '30 days',
  'L’agente potrà leggere dispositivi, cavi, rack, zone, piani e aree di stampa dei progetti scelti, con nomi, etichette e note. Dati del cliente, allegati e configurazioni di rete non sono inclusi. Potrebbe inviare ciò che legge al fornitore del modello AI che usa.':
    'The agent will be able to read devices, cables, racks, zones, floors and print areas of the chosen projects, with names, labels and notes. Client data, attachments and network configurations are not included. It may send what it reads to the provider of the AI model it uses.',
  'Non potrà modificare nulla.': 'It will not be able to change anything.',
  'Le modifiche proposte dagli agenti restano qui, solo su questo computer e solo per il tuo account. Nulla cambia finché non approvi tu: i nuovi progetti da qui, le modifiche a un progetto esistente dal suo editor.':
    'Changes proposed by agents stay here, on this computer only and for your account only. Nothing changes until you approve: new projects from here, changes to an existing project from its editor.',
  'Potrà solo proporre: ogni proposta compare nella casella Proposte, che è personale e resta su questo computer, e viene applicata solo quando la approvi. Un progetto creato da una proposta non è leggibile dall’agente: servirà una nuova autorizzazione.':
    'It can only propose: each proposal appears in the Proposals inbox, which is personal and stays on this computer, and is applied only when you approve it. A project created from a proposal is not readable by the agent: a new authorization will be needed.',
  'Con i progetti futuri l’agente vede ogni volta fino a {0} progetti del tuo account, in un ordine tecnico e non per nome: se sono di più, gli altri non sono raggiungibili. Per leggerli crea un’autorizzazione con progetti scelti. Non si può modificare: per cambiarla la revochi e ne crei una nuova.':
    'With future projects the agent sees up to {0} projects of your account each time, in a technical order, not by name: if there are more, the others cannot be reached. To read them, create an authorization with chosen projects. It cannot be edited: to change it, revoke it and create a new one.',
  'I progetti collegati al cloud si leggono solo con una verifica online a ogni richiesta, anche se il progetto è aperto nell’app: senza connessione l’agente non li vede.':
    'Projects linked to the cloud are read only with an online check on every request, even when the project is open in the app: without a connection the agent does not see them.',
  'Nomi, etichette e note arrivano dai progetti senza filtri: possono contenere dati personali o istruzioni rivolte all’agente e non vengono anonimizzati.':
    'Names, labels and notes come from the projects unfiltered: they may contain personal data or instructions aimed at the agent and are not anonymized.',
  'Crea autorizzazione': 'Create authorization',
  'Scegli almeno un progetto (al massimo {0}).': 'Choose at least one project (at most {0}).',
  'Scrivi un nome per questo client.': 'Write a name for this client.',
  'Accedi e attiva l’opzione per creare un’autorizzazione.': 'Sign in and turn the option on to create an authorization.',
  'Impossibile creare l’autorizzazione.': 'The authorization could not be created.',
  // issued token
  'Copia la configurazione ora: il token non sarà più mostrato.': 'Copy the configuration now: the token will not be shown again.',
  'Chiunque abbia questo token può leggere i progetti scelti finché l’autorizzazione non scade o non la revochi.':
    'Anyone who has this token can read the chosen projects until the authorization expires or you revoke it.',
  'Indirizzo del server': 'Server address',
  'Claude Code (riga di comando)': 'Claude Code (command line)',
  'Altri client (JSON)': 'Other clients (JSON)',
  Copia: 'Copy',
  Copiato: 'Copied',
  Fatto: 'Done',
};
