// Italian help for the preferences area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Preferenze',
  intro: 'Le impostazioni di questo dispositivo: lingua, aspetto, formato data e guide. Non fanno parte di nessun progetto.',
  features: {
    'preferences.language': {
      title: 'Cambiare la lingua dell’interfaccia',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Lingua”',
      text: 'Cambia i testi dell’app su questo dispositivo; nomi, codici e dati dei progetti restano come sono. L’app si ricarica per applicare la scelta.',
      keywords: ['lingua', 'inglese', 'italiano', 'traduzione', 'language', 'interfaccia', 'tradurre', 'idioma'],
    },
    'preferences.theme': {
      title: 'Passare al tema chiaro o scuro',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Aspetto”',
      text: 'Sceglie fra tema chiaro e scuro per l’interfaccia. Stampe ed export PDF restano sempre su fondo bianco.',
      keywords: ['tema', 'scuro', 'chiaro', 'dark mode', 'colori', 'aspetto', 'modalità notte', 'modalità scura', 'grafica', 'colori interfaccia'],
    },
    'preferences.date-format': {
      title: 'Scegliere come scrivere la data nel cartiglio',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Formato data”',
      text: 'È il formato della data nel cartiglio di stampe ed export PDF e DXF per tutti i progetti che non ne hanno uno proprio. Un progetto può averne uno diverso in Project Overview, nelle informazioni del progetto.',
      keywords: ['data', 'formato data', 'cartiglio', 'giorno mese anno', 'stampa', 'dxf'],
    },
    'preferences.first-use-guides': {
      title: 'Attivare o rivedere le guide di primo utilizzo',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Guide di primo utilizzo”',
      text: 'Le guide sono piccole schede che spiegano una schermata la prima volta che la apri. Qui le spegni tutte, oppure con “Rivedi tutte le guide” fai ricomparire anche quelle chiuse per sempre. La scelta vale solo per questo dispositivo.',
      keywords: ['guide', 'tutorial', 'suggerimenti', 'primo utilizzo', 'aiuto', 'ripristina guide'],
    },
    'preferences.update-check': {
      title: 'Controllare gli aggiornamenti all’avvio',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Verifica automaticamente all’avvio (canale stabile)”',
      text: 'Con l’opzione attiva l’app desktop controlla a ogni avvio se esiste una versione nuova. Controlla soltanto: nulla viene scaricato o installato senza la tua conferma.',
      keywords: ['aggiornamenti automatici', 'avvio', 'nuova versione', 'controllo', 'canale stabile'],
    },
    'preferences.theme-in-project': {
      title: 'Cambiare tema senza uscire dal progetto',
      where: 'Progetto › barra di navigazione › “Tema chiaro” / “Tema scuro”',
      text: 'Nella barra di navigazione del progetto un pulsante passa dal tema scuro al chiaro e viceversa, con lo stesso effetto della scelta nelle preferenze. Utile in cantiere, quando la luce cambia; le stampe restano su fondo bianco.',
      keywords: ['tema', 'scuro', 'chiaro', 'dark mode', 'luminosità', 'cantiere', 'contrasto'],
    },
    'preferences.agent-access': {
      title: 'Permettere a un agente AI locale di leggere i progetti',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Accesso per agenti AI (MCP)” › “Consenti agli agenti locali di leggere i progetti”',
      text: 'Avvia sul tuo computer un piccolo server, raggiungibile solo da 127.0.0.1, a cui un assistente AI compatibile MCP può chiedere i dati dei progetti che autorizzi. Se la porta è occupata da un altro programma, chiudilo e riattiva l’opzione.',
      keywords: ['agente ai', 'mcp', 'assistente', 'server locale', 'intelligenza artificiale', 'automazione', 'integrazione'],
    },
    'preferences.agent-authorization': {
      title: 'Autorizzare un agente su progetti scelti',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Nuova autorizzazione” › “Progetti leggibili” / “Scadenza”',
      text: 'Dai un nome al client, scegli i progetti che potrà leggere (o anche quelli futuri), la scadenza da un’ora a 30 giorni e se potrà proporre modifiche o nuovi progetti. Senza queste opzioni non può modificare nulla; le proposte vanno sempre approvate da te.',
      keywords: ['autorizzazione', 'agente', 'progetti leggibili', 'scadenza', 'permessi', 'proposte', 'client'],
    },
    'preferences.agent-token': {
      title: 'Configurare l’agente con il token ricevuto',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Indirizzo del server” / “Altri client (JSON)”',
      text: 'Creata l’autorizzazione, Quorl mostra l’indirizzo del server e la configurazione pronta da copiare nel tuo client. Copiala subito: il token non sarà più mostrato, e chiunque lo abbia può leggere i progetti scelti finché non scade o lo revochi.',
      keywords: ['token', 'configurazione', 'copia', 'json', 'indirizzo server', 'chiave', 'segreto'],
    },
    'preferences.agent-revoke': {
      title: 'Revocare l’accesso di un agente',
      where: 'Pagina iniziale › menu account › “Preferenze” › “Accesso per agenti AI (MCP)” › “Revoca”',
      text: 'Ogni autorizzazione attiva è elencata con i suoi permessi e la data di scadenza. Revocala appena non serve più o se il token potrebbe essere finito nelle mani sbagliate: da quel momento l’agente non legge più nulla.',
      keywords: ['revoca', 'blocca agente', 'token', 'sicurezza', 'autorizzazioni', 'scadenza'],
    },
  },
};

export default content;
