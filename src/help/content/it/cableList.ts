// Italian help for the cableList area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Cable Schedule',
  intro: 'La tabella dei cavi: codici, estremità, tipi, lunghezze e stato di posa.',
  features: {
    'cableList.table': {
      title: 'Consultare la tabella dei cavi',
      where: 'Cable Schedule › “Cerca codice, dispositivo, zona, tipo...”',
      text: 'Una riga per cavo: codice, da/a con dispositivo e porta, tipo, lunghezza e stato di posa. Cerca per codice, dispositivo, zona o tipo; seleziona più righe per modificarle insieme.',
      keywords: ['elenco cavi', 'tabella cavi', 'codice cavo', 'da a', 'lunghezza', 'cablaggio'],
    },
    'cableList.views': {
      title: 'Salvare una vista della tabella',
      where: 'Cable Schedule › “👁 Viste” › “Salva vista”',
      text: 'Una vista ricorda filtri, colonne e raggruppamento: salvane una per ogni uso, per esempio i cavi da posare di una zona, e richiamala con un clic.',
      keywords: ['vista salvata', 'filtri salvati', 'preset', 'layout tabella', 'richiama', 'memorizzare filtri', 'riusare', 'salvare filtri', 'impostazioni tabella'],
    },
    'cableList.filters': {
      title: 'Filtrare e raggruppare i cavi',
      where: 'Cable Schedule › “Filtra colonna” / “Raggruppa:”',
      text: 'Il filtro di ogni colonna sceglie i valori da mostrare; “Raggruppa:” divide la tabella per zona, tipo o stato di posa. Una colonna filtrata è segnata, così sai sempre cosa stai nascondendo.',
      keywords: ['filtro', 'raggruppa', 'per zona', 'per tipo', 'stato posa', 'nascondi righe'],
    },
    'cableList.export': {
      title: 'Esportare o stampare il Cable Schedule',
      where: 'Cable Schedule › “Esporta / Stampa Cable Schedule”',
      text: 'Esporta in CSV, Excel o PDF, oppure stampa, i cavi visibili o solo quelli selezionati, con le colonne che scegli. Logo, progetto e cliente vengono dal cartiglio.',
      keywords: ['esporta', 'excel', 'csv', 'pdf', 'stampa', 'elenco cavi', 'etichette'],
    },
    'cableList.new-cable': {
      title: 'Aggiungere un cavo dalla tabella',
      where: 'Cable Schedule › “+ Nuovo cavo”',
      text: 'Crea un cavo scegliendo dispositivo e porta alle due estremità, senza passare dallo schema. Il codice segue il formato sigla del progetto.',
      keywords: ['nuovo cavo', 'aggiungi cavo', 'collegamento', 'inserisci riga', 'cablaggio'],
    },
    'cableList.spare': {
      title: 'Registrare cavi di riserva fra due zone',
      where: 'Cable Schedule › “+ Cavo spare”',
      text: 'Registra una capacità di riserva fra due zone senza collegarla a dispositivi: i cavi spare compaiono in tabella, nelle esportazioni e nei conteggi di posa.',
      keywords: ['spare', 'riserva', 'scorta', 'predisposizione', 'cavo libero', 'tratta', 'cavi in più', 'futuro', 'cavi di scorta'],
    },
    'cableList.code-format': {
      title: 'Decidere come si compone il codice dei cavi',
      where: 'Cable Schedule › “⚙ Formato sigla”',
      text: 'Sceglie gli elementi del codice cavo: iniziali di zona o piano, etichetta locale, numerazione. Vale per i nuovi cavi; quelli esistenti cambiano solo se lo chiedi.',
      keywords: ['sigla', 'codice cavo', 'numerazione', 'formato', 'etichettatura', 'nomenclatura', 'numerati', 'numerazione cavi', 'codifica', 'nomi dei cavi'],
    },
    'cableList.color-rules': {
      title: 'Colorare le righe secondo regole',
      where: 'Cable Schedule › “🎨 Regole colore”',
      text: 'Evidenzia con un colore le righe che rispettano una condizione, per esempio i cavi ancora da posare o di un certo tipo, per vederli a colpo d’occhio.',
      keywords: ['colori', 'evidenzia', 'regole', 'formattazione condizionale', 'righe', 'evidenziare', 'rosso', 'colore riga', 'non tirati'],
    },
    'cableList.install-status': {
      title: 'Segnare i cavi posati',
      where: 'Cable Schedule › “Stato posa”',
      text: 'Ogni cavo è da posare, posato o misto quando le sue tratte sono a stadi diversi. Filtra per stato per preparare la lista di lavoro della squadra in cantiere.',
      keywords: ['posa', 'posato', 'da posare', 'avanzamento', 'cantiere', 'installazione'],
    },
    'cableList.bulk-edit': {
      title: 'Modificare molti cavi in una volta',
      where: 'Cable Schedule › spunta le righe o “Seleziona tutti” › “Campo stato” › “Applica”',
      text: 'Con più righe selezionate compare una barra che imposta a tutte lo stesso stato di posa, terminazione o test, lo stesso valore in un campo di testo (installatore, percorso, revisione) o aggiunge scorta. Può anche eliminarle; i codici cavo non si cambiano mai in blocco.',
      keywords: ['modifica multipla', 'in blocco', 'selezione', 'stato posa', 'installatore', 'scorta', 'elimina cavi'],
    },
    'cableList.cable-details': {
      title: 'Registrare lunghezza, percorso e dati di posa di un cavo',
      where: 'Cable Schedule › clic su una riga › “Dettagli cavo” › “Lunghezza (m)”',
      text: 'Il pannello a lato raccoglie lunghezza, scorta, percorso, installatore, stati e note del cavo selezionato. Se il cavo è tracciato in planimetria propone la stima con “Usa questo valore” e avvisa quando la lunghezza supera quella consigliata per il tipo di segnale.',
      keywords: ['lunghezza', 'metri', 'percorso', 'scorta', 'stima', 'dettagli cavo', 'posa'],
    },
    'cableList.open-in-schematic': {
      title: 'Trovare sullo schema un cavo della lista',
      where: 'Cable Schedule › clic su una riga › “Dettagli cavo” › “→ Apri in System Schematic”',
      text: 'Passa allo schema con il cavo selezionato e inquadrato, per vedere a colpo d’occhio tra quali dispositivi corre e correggerne il percorso.',
      keywords: ['trova cavo', 'mostra sullo schema', 'vai al cavo', 'schema', 'localizza', 'apri'],
    },
    'cableList.regenerate-codes': {
      title: 'Rinumerare i cavi esistenti con il nuovo formato',
      where: 'Cable Schedule › “⚙ Formato sigla” › “↺ Rigenera sigle esistenti…”',
      text: 'Cambiare il formato vale solo per i cavi nuovi. Per allineare anche quelli esistenti la rigenerazione mostra prima cosa cambierebbe, e non rinomina nessun cavo finché tutti possono esserlo. Attenzione se le etichette sono già stampate e posate.',
      keywords: ['rigenera', 'rinumera', 'sigle cavo', 'codici', 'formato', 'etichette', 'numerazione'],
    },
    'cableList.columns-sort': {
      title: 'Scegliere, spostare e ordinare le colonne',
      where: 'Cable Schedule › “⚙ Tabella ▾” › “Colonne”',
      text: 'Mostra solo le colonne che servono (connettori, rack, lunghezze, tratti…) e trascina le intestazioni per riordinarle; un clic ordina. Sulla colonna del codice un pulsante ordina solo per numero, ignorando la sigla e il tag -S- delle scorte.',
      keywords: ['colonne', 'ordina', 'riordina', 'tabella', 'campi', 'numero cavo', 'ordinamento'],
    },
  },
};

export default content;
