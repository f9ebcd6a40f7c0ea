// English texts of product photos, the library backup file, the carry-over between libraries and
// the catalogue restore.
import type { MessageTable } from '../../src/i18n/translate';

export const LIBRARY_PHOTOS_BACKUP_MESSAGES: MessageTable = {
  // product photos
  'Accedi per usare le immagini dei prodotti.': 'Sign in to use product images.',
  'Impossibile leggere l’immagine: il file potrebbe essere danneggiato.': 'Cannot read the image: the file may be damaged.',
  'Formato non supportato: usa un’immagine PNG o JPEG.': 'Unsupported format: use a PNG or JPEG image.',
  'Immagine troppo piccola: almeno {0} px per lato.': 'Image too small: at least {0} px per side.',
  'Immagine troppo grande anche dopo la riduzione: usane una più piccola.': 'Image still too large after scaling down: use a smaller one.',
  'Foto del prodotto, condivise da ogni istanza. PNG o JPEG; vengono ripulite dai metadati e ridotte se troppo grandi.':
    'Product photos, shared by every instance. PNG or JPEG; metadata is removed and large images are scaled down.',
  'La libreria non è ancora pronta: riprova tra un momento.': 'The library is not ready yet: try again in a moment.',
  Fronte: 'Front',
  Retro: 'Rear',
  'Foto del frontale. Facoltativa.': 'Photo of the front. Optional.',
  'Foto del retro, con le porte. Facoltativa.': 'Photo of the rear, with the ports. Optional.',
  'Carica…': 'Upload…',
  'Sostituisci…': 'Replace…',
  'Immagine non disponibile su questo dispositivo.': 'Image not available on this device.',
  'Aggiungi prima le porte al prodotto per posizionarle sull’immagine.': 'Add ports to the product first to place them on the image.',
  'Scegli una porta, poi clicca sull’immagine nel punto in cui si trova. Con “Mostra immagine retro” attivo nello schema, i cavi partono da quei punti.':
    'Choose a port, then click the image where it sits. With “Show rear image” on in the schematic, cables start from those points.',
  'Porta da posizionare': 'Port to place',
  'Porte posizionate: {0} di {1}': 'Ports placed: {0} of {1}',
  'Rimuovi tutte': 'Remove all',
  // backup file
  OK: 'OK',
  '{n} immagine prodotto non è stata inclusa nel backup (non disponibile o oltre il limite di 150 MiB): è elencata nel file.':
    '{n} product image was not included in the backup (unavailable or over the 150 MiB limit): it is listed in the file.',
  '{n} immagini prodotto non sono state incluse nel backup (non disponibili o oltre il limite di 150 MiB): sono elencate nel file.':
    '{n} product images were not included in the backup (unavailable or over the 150 MiB limit): they are listed in the file.',
  'Formato non supportato: per ripristinare la libreria serve un file di backup .json.': 'Unsupported format: restoring the library needs a .json backup file.',
  'Il file supera i 150 MiB: non è un backup libreria che Quorl possa leggere.': 'The file is over 150 MiB: it is not a library backup Quorl can read.',
  'Il file scelto non è un backup libreria valido (JSON non leggibile).': 'The chosen file is not a valid library backup (unreadable JSON).',
  '{n} elemento eliminato dal cloud da questa libreria viene saltato.': '{n} item deleted from this library in the cloud is skipped.',
  '{n} elementi eliminati dal cloud da questa libreria vengono saltati.': '{n} items deleted from this library in the cloud are skipped.',
  '{n} dispositivo personalizzato': '{n} custom device',
  '{n} dispositivi personalizzati': '{n} custom devices',
  '{n} modifica a dispositivi di catalogo': '{n} change to catalogue devices',
  '{n} modifiche a dispositivi di catalogo': '{n} changes to catalogue devices',
  '{n} tipo di segnale personalizzato': '{n} custom signal type',
  '{n} tipi di segnale personalizzati': '{n} custom signal types',
  '{n} modifica ad accessori rack': '{n} change to rack accessories',
  '{n} modifiche ad accessori rack': '{n} changes to rack accessories',
  '{n} versione di cronologia tipi': '{n} type history version',
  '{n} versioni di cronologia tipi': '{n} type history versions',
  '{n} immagine prodotto': '{n} product image',
  '{n} immagini prodotto': '{n} product images',
  'Questo backup non contiene nulla che manchi già in questa libreria: libreria dispositivi già completa, nessuna modifica necessaria.{0}':
    'This backup holds nothing this library lacks: the device library is already complete, no change needed.{0}',
  'Verranno ripristinati nella libreria aperta: {0}. Non verrà toccato nulla di già presente.{1} La pagina si ricaricherà al termine. Continuare?':
    'These will be restored into the open library: {0}. Nothing already there will be touched.{1} The page will reload at the end. Continue?',
  '{n} immagine prodotto ripristinata.': '{n} product image restored.',
  '{n} immagini prodotto ripristinate.': '{n} product images restored.',
  'Limite orario di caricamento raggiunto: {n} immagine non ancora ripristinata. Importa di nuovo lo stesso backup più tardi per completarla.':
    'Hourly upload limit reached: {n} image not restored yet. Import the same backup again later to complete it.',
  'Limite orario di caricamento raggiunto: {n} immagini non ancora ripristinate. Importa di nuovo lo stesso backup più tardi per completarle.':
    'Hourly upload limit reached: {n} images not restored yet. Import the same backup again later to complete them.',
  '{n} immagine non ripristinata (non inclusa nel file o non accettata): la voce è stata ripristinata senza immagine.':
    '{n} image not restored (not in the file or not accepted): the entry was restored without image.',
  '{n} immagini non ripristinate (non incluse nel file o non accettate): le voci sono state ripristinate senza immagine.':
    '{n} images not restored (not in the file or not accepted): the entries were restored without image.',
  'La libreria aperta è cambiata durante l’importazione: l’operazione è stata interrotta e nessuna voce è stata scritta. Riprova dalla libreria giusta.':
    'The open library changed during the import: the operation was stopped and no entry was written. Try again from the right library.',
  // carry-over
  'la libreria di destinazione è cambiata nel frattempo': 'the destination library changed in the meantime',
  'Impossibile copiare la libreria nella destinazione ({n} voce: {0}). Nulla è stato spostato.': 'Cannot copy the library to the destination ({n} entry: {0}). Nothing was moved.',
  'Impossibile copiare la libreria nella destinazione ({n} voci: {0}). Nulla è stato spostato.': 'Cannot copy the library to the destination ({n} entries: {0}). Nothing was moved.',
  "Catalogo dell'organizzazione troppo grande per essere letto (oltre {0} voci).": "The organization's catalogue is too large to read (over {0} entries).",
  // catalogue restore
  'tipo {0}': 'type {0}',
  '{0} · porta {1}': '{0} · port {1}',
  'Ripristinato nella libreria: {0}.': 'Restored into the library: {0}.',
  'Già presente nella libreria: {0}.': 'Already in the library: {0}.',
  'Non ripristinato: {0} — nella libreria esiste già una porta con lo stesso id ma diversa.': 'Not restored: {0} — the library already has a different port with the same id.',
  'Non ripristinato: {0} — il tipo non è più nella libreria.': 'Not restored: {0} — the type is no longer in the library.',
  'Non ripristinato: {0} — la libreria attiva è cambiata, riapri la scheda e riprova.': 'Not restored: {0} — the active library changed, reopen the tab and try again.',
  'Non ripristinato: {0} — scrittura nella libreria non riuscita.': 'Not restored: {0} — writing to the library failed.',
  'Aggiungere alla libreria attuale: {0}? Si aggiunge soltanto: nulla di esistente viene modificato e i cavi non cambiano.':
    'Add to the current library: {0}? This only adds: nothing existing is changed and cables stay as they are.',
  'Ripristina nella libreria': 'Restore into the library',
  'Usare la definizione della libreria per la porta {0} di {1}? Il progetto la ricorderà così da ora; i cavi non cambiano. Annullabile con Annulla.':
    "Use the library's definition for port {0} of {1}? The project will remember it from now on; cables do not change. Can be undone with Undo.",
  'Usa la definizione della libreria': "Use the library's definition",
  'La libreria attuale non coincide con quella su cui sono stati fatti i collegamenti': 'The current library differs from the one the connections were made with',
  'I cavi non vengono toccati. Puoi ripristinare nella libreria ciò che il progetto ricorda (si aggiunge soltanto, una voce alla volta) oppure usare la definizione della libreria.':
    "Cables are not touched. You can restore into the library what the project remembers (adding only, one entry at a time) or use the library's definition.",
  'Il tipo {0} non è nella libreria attuale: il progetto lo usa dalla propria copia.': 'Type {0} is not in the current library: the project uses its own copy.',
  '{0}: la porta {1} non è nella libreria attuale.': '{0}: port {1} is not in the current library.',
  'Esiste già un’altra porta con lo stesso nome.': 'Another port with the same name already exists.',
  '{0}: il progetto usava la porta {1}, la libreria ora la definisce {2}.': '{0}: the project used port {1}, the library now defines it as {2}.',
  'Ripristina tutto nella libreria': 'Restore all into the library',
};
