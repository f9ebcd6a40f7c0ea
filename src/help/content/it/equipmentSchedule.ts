// Italian help for the equipmentSchedule area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Equipment Schedule',
  intro: 'L’elenco dei dispositivi del progetto in tabella, da filtrare, ordinare e stampare.',
  features: {
    'equipmentSchedule.table': {
      title: 'Consultare l’elenco dei dispositivi',
      where: 'Progetto › “Equipment Schedule”',
      text: 'Una riga per dispositivo con codice, categoria, produttore, modello e zona. Clicca una riga per vederne i dettagli; trascina l’intestazione di una colonna per spostarla e cliccala per ordinare.',
      keywords: ['elenco dispositivi', 'distinta', 'tabella', 'materiali', 'inventario', 'bom'],
    },
    'equipmentSchedule.search': {
      title: 'Cercare fra i dispositivi',
      where: 'Equipment Schedule › “Cerca dispositivo, categoria, produttore, zona...”',
      text: 'Il campo filtra le righe mentre scrivi, su nome, categoria, produttore e zona. I filtri per colonna si sommano alla ricerca.',
      keywords: ['cerca', 'filtra', 'trova dispositivo', 'produttore', 'categoria', 'zona'],
    },
    'equipmentSchedule.columns': {
      title: 'Scegliere le colonne della tabella',
      where: 'Equipment Schedule › “⚙ Colonne”',
      text: 'Mostra o nascondi le colonne e decidine l’ordine. La stampa e l’export usano le stesse colonne visibili.',
      keywords: ['colonne', 'campi', 'nascondi colonna', 'ordine colonne', 'personalizza tabella', 'nascondere colonne', 'mostrare colonne', 'elenco apparecchi'],
    },
    'equipmentSchedule.print-pdf': {
      title: 'Stampare l’Equipment Schedule o salvarlo in PDF',
      where: 'Equipment Schedule › “🖨 Esporta / Stampa”',
      text: 'Produce la tabella dei dispositivi con il cartiglio del progetto, su carta o in PDF, con le righe e le colonne visibili in quel momento.',
      keywords: ['stampa', 'pdf', 'elenco materiali', 'distinta', 'esporta', 'cartiglio'],
    },
    'equipmentSchedule.column-filter': {
      title: 'Filtrare per valore di colonna',
      where: 'Equipment Schedule › “Filtra colonna”',
      text: 'Il filtro di una colonna mostra solo i valori scelti, per esempio un produttore o una zona. Più filtri si combinano.',
      keywords: ['filtro colonna', 'produttore', 'zona', 'categoria', 'restringi'],
    },
    'equipmentSchedule.kits': {
      title: 'Riconoscere i kit incompleti',
      where: 'Equipment Schedule › “Kit incompleto”',
      text: 'I dispositivi venduti in kit sono raggruppati; un kit a cui manca un componente è segnalato, così non lo ordini a metà.',
      keywords: ['kit', 'bundle', 'componenti', 'incompleto', 'ordine', 'set'],
    },
    'equipmentSchedule.device-details': {
      title: 'Leggere i dettagli di una riga',
      where: 'Equipment Schedule › clic su una riga › “Dettagli dispositivo”',
      text: 'Il pannello a lato riassume la riga scelta: categoria, produttore, codice prodotto, descrizione, rack e zona. È in sola lettura: per cambiare questi dati apri il dispositivo nello schema o il suo tipo in libreria.',
      keywords: ['dettagli', 'scheda dispositivo', 'codice prodotto', 'rack', 'zona', 'descrizione', 'produttore'],
    },
    'equipmentSchedule.open-in-schematic': {
      title: 'Passare dalla lista al dispositivo sullo schema',
      where: 'Equipment Schedule › “Dettagli dispositivo” › “→ Apri” … “in System Schematic”',
      text: 'Apre lo schema con il dispositivo selezionato; per un kit apre il primo componente. Comodo per controllare collegamenti e zona di un apparato trovato nella lista.',
      keywords: ['apri nello schema', 'trova dispositivo', 'vai a', 'kit', 'componente', 'schema'],
    },
    'equipmentSchedule.kit-quantity': {
      title: 'Contare i kit e vedere cosa contengono',
      where: 'Equipment Schedule › riga di un kit › “Quantità” / “Contenuto”',
      text: 'Per un kit il pannello dice quanti ne sono nel progetto, quanti completi e quanti incompleti, e l’elenco dei componenti con il loro ruolo. Usalo per il conteggio d’ordine: un kit conta una volta, non per ogni componente.',
      keywords: ['kit', 'quantità', 'contenuto', 'componenti', 'completi', 'incompleti', 'ordine'],
    },
  },
};

export default content;
