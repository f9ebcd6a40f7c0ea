// English texts of the device library's synchronisation, type history and its floating panel.
import type { MessageTable } from '../../src/i18n/translate';

export const LIBRARY_SYNC_MESSAGES: MessageTable = {
  'Il cloud ha continuato a cambiare durante la sincronizzazione: verrà ritentata.': 'The cloud kept changing during sync: it will be retried.',
  'Impossibile salvare i nuovi tipi dispositivo nella libreria: importazione annullata.': 'Cannot save the new device types in the library: import cancelled.',
  // the panel
  'Libreria dispositivi: {n} elemento richiede una scelta': 'Device library: {n} item needs a choice',
  'Libreria dispositivi: {n} elementi richiedono una scelta': 'Device library: {n} items need a choice',
  'plural|Libreria dispositivi: {n} elementi richiedono una scelta': { one: 'Device library: {n} item needs a choice', other: 'Device library: {n} items need a choice' },
  'Conflitti con il cloud': 'Conflicts with the cloud',
  'Dispositivo personalizzato': 'Custom device',
  'Modifica a un dispositivo': 'Change to a device',
  'Tipo di segnale': 'Signal type',
  'Accessorio rack': 'Rack accessory',
  'Cronologia versioni': 'Version history',
  'Modificato qui e, in modo diverso, nel cloud.': 'Changed here and, differently, in the cloud.',
  'Modificato qui, ma nel cloud è stato eliminato o ripristinato all’originale.': 'Changed here, but deleted or reset to the original in the cloud.',
  'Ripristinato qui all’originale, ma nel cloud è stato modificato.': 'Reset to the original here, but changed in the cloud.',
  'Creato qui e, in modo diverso, anche nel cloud.': 'Created here and, differently, in the cloud too.',
  'Questa versione era stata eliminata dal cloud: vuoi ripristinarla o lasciarla eliminata?': 'This version had been deleted from the cloud: restore it or leave it deleted?',
  'Versioni diverse.': 'Different versions.',
  'Ripristina la mia': 'Restore mine',
  'Mantieni l’eliminazione': 'Keep the deletion',
  'Tieni la mia': 'Keep mine',
  'Lascia eliminata': 'Leave deleted',
  'Usa quella del cloud': 'Use the cloud one',
  'La versione che non scegli viene conservata in un archivio locale di questo dispositivo, non va persa.':
    'The version you do not choose is kept in a local archive on this device; it is not lost.',
  'Modifiche locali non assegnate ({0})': 'Unassigned local changes ({0})',
  'Vengono da una versione precedente dell’app o da un backup e non si sa a quale libreria appartengano: restano visibili qui ma non vengono caricate finché non scegli.':
    'They come from an earlier version of the app or from a backup and it is not known which library they belong to: they stay visible here but are not uploaded until you choose.',
  'Assegna tutte alla libreria {0} ({1})': 'Assign all to the {0} library ({1})',
  'dell’organizzazione': 'organization',
  personale: 'personal',
  'Quelle diverse da ciò che c’è nel cloud vanno assegnate una per una.': 'Those that differ from what is in the cloud must be assigned one by one.',
  '· diversa dal cloud': '· differs from the cloud',
  Assegna: 'Assign',
  Scarta: 'Discard',
  '…e un’altra.': '…and one more.',
  '…e altre {n}.': '…and {n} more.',
  'plural|…e altre {n}.': { one: '…and one more.', other: '…and {n} more.' },
  'Eliminate dal cloud ({0})': 'Deleted from the cloud ({0})',
  'Il cloud ha rimosso esattamente queste versioni: sono nascoste e non verranno caricate di nuovo.': 'The cloud removed exactly these versions: they are hidden and will not be uploaded again.',
  'Non caricabili ({0})': 'Cannot be uploaded ({0})',
  'Il cloud rifiuta questi elementi (contengono qualcosa che non può essere salvato). Il resto viene sincronizzato normalmente.':
    'The cloud refuses these items (they contain something that cannot be saved). The rest syncs normally.',
  'Immagini non salvate ({0})': 'Images not saved ({0})',
  'Il cloud non ha accettato l’immagine di questi elementi (non è più disponibile o appartiene a un’altra libreria). Gli elementi sono stati salvati senza immagine: caricala di nuovo dall’editor del prodotto.':
    'The cloud did not accept the image of these items (it is no longer available or belongs to another library). The items were saved without the image: upload it again from the product editor.',
  'Questo browser non riesce a salvare la libreria in locale (spazio esaurito?): le modifiche recenti potrebbero non sopravvivere a un riavvio. Sono comunque caricate nel cloud se sei online.':
    'This browser cannot save the library locally (out of space?): recent changes might not survive a restart. They are still uploaded to the cloud if you are online.',
  'Ultima sincronizzazione non riuscita.': 'Last sync failed.',
};
