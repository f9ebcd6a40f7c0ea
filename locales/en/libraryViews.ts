// English texts of the library palette, the library page and the library window.
import type { MessageTable } from '../../src/i18n/translate';

export const LIBRARY_VIEWS_MESSAGES: MessageTable = {
  // categories
  Rete: 'Network',
  'Zone / Segnaposto': 'Zones / Placeholders',
  // palette
  'Cerca dispositivo...': 'Search device...',
  Categoria: 'Category',
  'Tutte le categorie': 'All categories',
  Marca: 'Brand',
  'Tutte le marche': 'All brands',
  '+ Nuovo dispositivo': '+ New device',
  'Aggiungi al progetto': 'Add to project',
  'plural|{n} porte': { one: '{n} port', other: '{n} ports' },
  '{n} porta': '{n} port',
  '{n} porte': '{n} ports',
  'Clicca per vederlo nel pannello proprietà, trascina per aggiungere al canvas': 'Click to see it in the properties panel, drag to add it to the canvas',
  'Nessun dispositivo trovato per "{0}" con i filtri selezionati.': 'No device found for "{0}" with the selected filters.',
  'Nessun dispositivo trovato con i filtri selezionati.': 'No device found with the selected filters.',
  'Nessun dispositivo trovato per "{0}".': 'No device found for "{0}".',
  'Nessun dispositivo trovato.': 'No device found.',
  // backup
  'Esporta backup libreria': 'Export library backup',
  'Includi le immagini prodotto nel backup': 'Include product images in the backup',
  'Importa backup libreria': 'Import library backup',
  'Formato non supportato: per ripristinare la libreria serve un file di backup .json.': 'Unsupported format: restoring the library needs a .json backup file.',
  // page
  'Sfoglia, cerca e crea dispositivi — condivisa tra tutti i tuoi progetti. Clicca un dispositivo per aprirlo.':
    'Browse, search and create devices — shared across all your projects. Click a device to open it.',
  'Clicca per aprire e modificare il dispositivo': 'Click to open and edit the device',
  'Ci sono modifiche non salvate a questo tipo dispositivo. Uscire senza salvarle?': 'This device type has unsaved changes. Leave without saving them?',
  'Scarta modifiche': 'Discard changes',
  'Continua a modificare': 'Keep editing',
  // window
  'Impossibile aggiungere il kit: la definizione dei componenti non è valida. Apri il tipo in libreria per vedere il dettaglio.':
    'Cannot add the kit: its component definition is not valid. Open the type in the library to see the details.',
  OK: 'OK',
};
