// Italian help for the frontPanel area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'I/O Mapping',
  intro: 'Il fronte degli switch porta per porta: cosa è collegato dove, lo stato delle porte, le VLAN e le tavole da consegnare.',
  features: {
    'frontPanel.switch-panel': {
      title: 'Vedere il pannello frontale di uno switch',
      where: 'Progetto › “I/O Mapping” › “Switch”',
      text: 'A sinistra gli switch del progetto per zona, con le porte libere e i collegamenti in cascata. Scegline uno: al centro compare il suo fronte con ogni porta e il dispositivo collegato.',
      keywords: ['switch', 'pannello frontale', 'porte', 'patch', 'mappa porte', 'rete'],
    },
    'frontPanel.port-status-view': {
      title: 'Controllare lo stato delle porte',
      where: 'I/O Mapping › “Stato porte”',
      text: 'Ogni porta è colorata secondo il suo stato: libera, occupata, con PoE attivo o link a cascata verso un altro switch. La legenda sotto il pannello spiega i colori.',
      keywords: ['stato porte', 'libere', 'occupate', 'colori', 'legenda', 'porte usate'],
    },
    'frontPanel.vlan-view': {
      title: 'Vedere le VLAN sulle porte',
      where: 'I/O Mapping › “VLAN”',
      text: 'Nella vista VLAN ogni porta prende il colore della sua VLAN; un clic su una porta la seleziona per assegnarle una VLAN dal pannello a destra.',
      keywords: ['vlan', 'colori vlan', 'segmentazione', 'porte vlan', 'rete virtuale'],
    },
    'frontPanel.drag-connect': {
      title: 'Collegare o spostare un cavo trascinando',
      where: 'I/O Mapping › pannello dello switch',
      text: 'Trascina da una porta a un’altra: il capo del cavo si sposta, o nasce un nuovo cavo se la porta di partenza era libera. Una porta già occupata rifiuta il cavo e non cambia nulla.',
      keywords: ['collega', 'trascina', 'sposta cavo', 'patch', 'porta libera', 'ricollega'],
    },
    'frontPanel.connection-picker': {
      title: 'Scegliere il dispositivo da collegare a una porta',
      where: 'I/O Mapping › porta › “Completa collegamento”',
      text: 'Rilasciando un cavo fuori da una porta, o dal dettaglio di una porta libera, si apre l’elenco dei dispositivi con porte compatibili libere; cerca per nome o porta e scegli.',
      keywords: ['collegamento', 'cerca dispositivo', 'porta compatibile', 'scegli porta', 'completa'],
    },
    'frontPanel.to-assign': {
      title: 'Trovare i dispositivi ancora da collegare',
      where: 'I/O Mapping › “Da assegnare”',
      text: 'L’elenco mostra i dispositivi che hanno ancora porte di rete libere, così vedi cosa manca da collegare. Chi può modificare il progetto li trascina su una porta dello switch per collegarli.',
      keywords: ['da assegnare', 'non collegati', 'porte libere', 'dispositivi di rete', 'mancanti', 'non collegate', 'non ancora attaccate', 'senza switch', 'da collegare'],
    },
    'frontPanel.disconnect': {
      title: 'Scollegare un dispositivo da una porta',
      where: 'I/O Mapping › porta › “Scollega”',
      text: 'Il cavo viene tolto e il dispositivo finisce fra i rimossi di questa sessione, da dove si può ricollegare.',
      keywords: ['scollega', 'rimuovi cavo', 'libera porta', 'stacca', 'disconnetti'],
    },
    'frontPanel.removed': {
      title: 'Ricollegare un dispositivo appena scollegato',
      where: 'I/O Mapping › “Rimossi”',
      text: 'I dispositivi scollegati in questa sessione restano qui: trascinandone uno su una porta il cavo torna con la sua sigla. Se nel frattempo quella sigla è stata usata, il collegamento viene rifiutato con un messaggio.',
      keywords: ['rimossi', 'ricollega', 'sigla cavo', 'ripristina', 'scollegati'],
    },
    'frontPanel.status-override': {
      title: 'Forzare lo stato mostrato su una porta',
      where: 'I/O Mapping › porta › “Stato”',
      text: 'Di norma lo stato si deduce dai collegamenti (“Automatico”); puoi imporne un altro, per esempio per segnare come libera una porta che verrà liberata.',
      keywords: ['stato porta', 'forza stato', 'occupata', 'libera', 'automatico'],
    },
    'frontPanel.vlan-catalogue': {
      title: 'Definire le VLAN del progetto',
      where: 'I/O Mapping › “VLAN” › “+ Aggiungi”',
      text: 'Dai numero, nome e colore a ogni VLAN selezionabile sulle porte. Eliminare una VLAN in uso chiede conferma e la toglie dalle porte.',
      keywords: ['vlan', 'nuova vlan', 'numero vlan', 'colore', 'elenco vlan', 'catalogo', 'creare vlan', 'vlan telecamere', 'id vlan'],
    },
    'frontPanel.port-peer': {
      title: 'Vedere a cosa è collegata una porta',
      where: 'I/O Mapping › clic su una porta › “Dettagli” › “Collegata a”',
      text: 'Cliccando una porta dello switch, il riquadro dei dettagli dice a quale dispositivo e a quale sua porta arriva il cavo, con la sigla del cavo. Una porta libera lo dice con una riga sola.',
      keywords: ['collegata a', 'porta', 'dove va', 'quale dispositivo', 'sigla cavo', 'destinazione', 'switch', 'patch'],
    },
    'frontPanel.multi-select': {
      title: 'Assegnare una VLAN a una porta o a tante in una volta',
      where: 'I/O Mapping › porta › “Assegna VLAN”, oppure “☑ Selezione multipla”',
      text: 'Per una porta sola, nel suo dettaglio “Assegna VLAN” sceglie una VLAN del progetto, o nessuna. Per tante, attiva la selezione multipla, clicca le porte e assegna la VLAN a tutte in un colpo solo; “Deseleziona tutto” azzera la scelta.',
      keywords: ['selezione multipla', 'più porte', 'vlan in blocco', 'seleziona porte', 'deseleziona', 'tante porte', 'in una volta', 'stessa vlan', 'assegna vlan', 'vlan porta'],
    },
    'frontPanel.labels': {
      title: 'Scegliere cosa scrivere sulle porte',
      where: 'I/O Mapping › “Etichette”',
      text: 'Ogni porta può mostrare il nome del dispositivo collegato, il suo codice, la sigla del cavo o i watt PoE assorbiti.',
      keywords: ['etichette', 'nome', 'codice', 'sigla cavo', 'poe', 'watt', 'codice del cavo', 'nome porta', 'etichetta porta', 'testo sulla porta'],
    },
    'frontPanel.print-export': {
      title: 'Stampare gli switch o esportarli in DXF',
      where: 'I/O Mapping › “🖨 Esporta / Stampa” › “Tutti gli switch”',
      text: 'Ogni switch esce in PDF su un foglio suo, con copertina e indice quando sono più di uno; si può esportare anche solo lo switch corrente, una zona o uno switch. “⬇ Esporta DXF” scrive i pannelli per il CAD.',
      keywords: ['stampa switch', 'pdf', 'dxf', 'cad', 'tavola porte', 'esporta'],
    },
  },
};

export default content;
