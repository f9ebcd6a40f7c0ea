// English for the texts the device library's backend and the product image endpoints send, which
// the client shows through the translation table.
import type { MessageTable } from '../../src/i18n/translate';

export const LIBRARY_BACKEND_MESSAGES: MessageTable = {
  'Non hai i permessi per scrivere in questa libreria.': 'You do not have permission to write to this library.',
  // The markers before the colon are what the library's transport recognises; they stay as they are.
  'device_library_resurrection_refused: questa voce della libreria è stata eliminata; ricreala esplicitamente.':
    'device_library_resurrection_refused: this library entry was deleted; re-create it explicitly.',
  'library_image_ref_invalid: una foto del prodotto non appartiene a questa libreria.':
    'library_image_ref_invalid: a product photo does not belong to this library.',
  'Libreria non valida.': 'Invalid library.',
  'L’immagine supera la dimensione massima accettata dal server.': 'The image exceeds the largest size the server accepts.',
  'L’immagine deve essere un file PNG o JPEG integro.': 'The image must be an intact PNG or JPEG file.',
  'Hai caricato troppe immagini nell’ultima ora: riprova più tardi.': 'You uploaded too many images in the last hour: try again later.',
  'Immagine non trovata.': 'Image not found.',
};
