// English texts of the device type page and its form: drafts, kits, history and copies.
import type { MessageTable } from '../../src/i18n/translate';

export const TYPE_EDITOR_MESSAGES: MessageTable = {
  'Servono almeno 2 componenti (attualmente {0}).': 'At least 2 components are needed (currently {0}).',
  'Ruolo mancante.': 'Role missing.',
  'Tipo dispositivo non selezionato.': 'No device type selected.',
  'Ruolo duplicato: "{0}".': 'Duplicate role: "{0}".',
  'Un componente non può fare riferimento al prodotto stesso.': 'A component cannot refer to the product itself.',
  'Il tipo selezionato è a sua volta un kit composito — non consentito.': 'The selected type is itself a composite kit — not allowed.',
  'Riferimento ciclico rilevato tra le definizioni composite.': 'Circular reference found between composite definitions.',
  'Tipo non disponibile: {0}': 'Type not available: {0}',
  'Errore di validazione.': 'Validation error.',
  'Tipo dispositivo non trovato in questa libreria.': 'Device type not found in this library.',
  'La copia da altro prodotto non è più aggiornata (la libreria o il prodotto di origine sono cambiati): controlla i valori nella bozza e premi Salva di nuovo per confermarli.':
    'The copy from another product is out of date (the library or the source product changed): check the values in the draft and press Save again to confirm them.',
  'Le porte di questo prodotto sono state modificate altrove in modo incompatibile con la bozza (porta {0}): annulla le modifiche e riprova.':
    'The ports of this product were changed elsewhere in a way that conflicts with the draft (port {0}): discard the changes and try again.',
  'Salvataggio non riuscito: {0}': 'Save failed: {0}',
  'Salvataggio non riuscito: la libreria non ha accettato le modifiche.': 'Save failed: the library did not accept the changes.',
  'Il nome del dispositivo è obbligatorio.': 'The device name is required.',
  'La definizione del prodotto composito non è valida: correggi i componenti segnalati.': 'The composite product definition is not valid: fix the flagged components.',
  'Colore testo': 'Text colour',
  'Colore bordo': 'Border colour',
  Icona: 'Icon',
  'È uno switch': 'Is a switch',
  RU: 'RU',
  'Profondità (mm)': 'Depth (mm)',
  'Potenza max': 'Max power',
  'PoE erogato': 'PoE supplied',
  'PoE assorbito': 'PoE drawn',
  'Prima versione registrata — nessun confronto disponibile.': 'First recorded version — nothing to compare with.',
  'Nessuna modifica rispetto alla versione precedente.': 'No changes from the previous version.',
  Porte: 'Ports',
  Potenza: 'Power',
  'Composizione kit modificata.': 'Kit composition changed.',
  'Nessun dispositivo nel progetto usa attualmente questo tipo.': 'No device in the project currently uses this type.',
  'e {n} kit': 'and {n} kits',
  '{0}{1} nel progetto usa questo tipo.': '{0}{1} in the project uses this type.',
  '{0}{1} nel progetto usano questo tipo.': '{0}{1} in the project use this type.',
  'ATTENZIONE: {n} connessione fa riferimento a porte che non esistono nella versione scelta — dopo il ripristino potrebbe richiedere un remap (Project Health la segnalerà).':
    'WARNING: {n} connection refers to ports that do not exist in the chosen version — after the restore it may need remapping (Project Health will flag it).',
  'ATTENZIONE: {n} connessioni fanno riferimento a porte che non esistono nella versione scelta — dopo il ripristino potrebbero richiedere un remap (Project Health le segnalerà).':
    'WARNING: {n} connections refer to ports that do not exist in the chosen version — after the restore they may need remapping (Project Health will flag them).',
  'Ripristinare la versione {0}? {1}{2}': 'Restore version {0}? {1}{2}',
};
