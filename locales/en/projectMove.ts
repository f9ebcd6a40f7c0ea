// English texts of moving a cloud project between the personal space and organizations.
import type { MessageTable } from '../../src/i18n/translate';

export const PROJECT_MOVE_MESSAGES: MessageTable = {
  'Sposta…': 'Move…',
  Sposta: 'Move',
  'Sposta progetto': 'Move project',
  '{0} è in {1}.': '{0} is in {1}.',
  'Dove vuoi spostarlo?': 'Where do you want to move it?',
  "Non ci sono altre destinazioni: per spostarlo in un'organizzazione devi esserne proprietario o amministratore.":
    'There are no other destinations: to move it into an organization you must be its owner or an administrator.',
  'Controllo accessi e clienti...': 'Checking access and clients...',
  'Impossibile controllare chi ha accesso al progetto. Controlla la connessione e riprova: non lo sposto senza saperlo.':
    'Cannot check who has access to the project. Check the connection and try again: it is not moved without knowing.',
  'Cosa cambia': 'What changes',
  'La libreria dispositivi del progetto sarà quella di {0}: codici prodotto e personalizzazioni seguono la nuova destinazione.':
    'The project’s device library will be the one of {0}: product codes and customisations follow the new destination.',
  'Il cliente {0} viene scollegato (un cliente appartiene a una sola organizzazione).': 'The client {0} is unlinked (a client belongs to one organization only).',
  'plural|Verranno copiati automaticamente nella libreria di {0} {n} tipi dispositivo personalizzati usati dal progetto: {1}.': {
    one: 'One custom device type used by the project will be copied to the library of {0}: {1}.',
    other: '{n} custom device types used by the project will be copied to the library of {0}: {1}.',
  },
  'plural|{n} tue modifiche ai dispositivi del progetto (porte, dimensioni…) verranno copiate nella libreria di destinazione; dove la destinazione ha già un suo valore, resta il suo.': {
    one: 'One of your changes to the project’s devices (ports, sizes…) will be copied to the destination library; where the destination has its own value, that stays.',
    other: '{n} of your changes to the project’s devices (ports, sizes…) will be copied to the destination library; where the destination has its own value, that stays.',
  },
  'plural|{n} tipi dispositivo usati dal progetto non sono risolvibili già ora (non ci sono né qui né nella destinazione): lo spostamento non cambia la situazione.': {
    one: 'One device type used by the project cannot be resolved even now (it is neither here nor in the destination): the move does not change that.',
    other: '{n} device types used by the project cannot be resolved even now (they are neither here nor in the destination): the move does not change that.',
  },
  'plural|{n} persone con accesso condiviso lo perdono: {0}.': { one: 'One person with shared access loses it: {0}.', other: '{n} people with shared access lose it: {0}.' },
  'Il progetto usa tipi di segnale personalizzati che la libreria di destinazione non ha: {0}. Aggiungili alla libreria di destinazione (stesso nome) e riprova: non lo sposto così.':
    'The project uses custom signal types that the destination library lacks: {0}. Add them to the destination library (same name) and try again: it is not moved like this.',
  'Alcuni tipi di segnale personalizzati esistono anche nella libreria di destinazione, ma con una definizione diversa: {0}. Dopo lo spostamento valgono le definizioni della destinazione (nome, colore, connettore, lunghezza massima, compatibilità) e la libreria di destinazione non viene modificata.':
    'Some custom signal types also exist in the destination library, with a different definition: {0}. After the move the destination’s definitions apply (name, colour, connector, maximum length, compatibility) and the destination library is not changed.',
  'Per {0} la libreria di destinazione ha già una definizione con meno porte di quelle usate dai cavi del progetto. Quelle porte non vengono copiate: i cavi restano e dal Project Health potrai ripristinarle nella libreria.':
    'For {0} the destination library already has a definition with fewer ports than the project’s cables use. Those ports are not copied: the cables stay and you can restore them to the library from Project Health.',
  "Non fai più parte dell'organizzazione in cui si trova il progetto, quindi non posso verificare i suoi tipi personalizzati (dispositivi e segnali) e non lo sposto. Chiedi a un amministratore di riaggiungerti all'organizzazione.":
    'You are no longer a member of the organization the project is in, so its custom types (devices and signals) cannot be checked and it is not moved. Ask an administrator to add you to the organization again.',
  'plural|Impossibile copiare la libreria nella destinazione ({n} voci). Il progetto non è stato spostato.': {
    one: 'Cannot copy the library to the destination ({n} entry). The project was not moved.',
    other: 'Cannot copy the library to the destination ({n} entries). The project was not moved.',
  },
  'Copiati nella libreria di destinazione: {0}.': 'Copied to the destination library: {0}.',
  'plural|{n} tipi dispositivo personalizzati': { one: 'one custom device type', other: '{n} custom device types' },
  'plural|{n} modifiche ai dispositivi': { one: 'one change to the devices', other: '{n} changes to the devices' },
  'plural|{n} immagini prodotto non sono state copiate: ricaricale dall’editor del prodotto.': {
    one: 'A product image was not copied: upload it again from the product editor.',
    other: '{n} product images were not copied: upload them again from the product editor.',
  },
  'plural|{n} accessi condivisi rimossi.': { one: 'One shared access removed.', other: '{n} shared accesses removed.' },
  '"{0}" spostato in {1}.': '"{0}" moved to {1}.',
  'La copia locale non è stata aggiornata: riapri la lista dei progetti.': 'The local copy was not updated: reopen the project list.',
  'Spostamento non riuscito.': 'Move failed.',
  // the two forms of counted phrases
  'Verrà copiato automaticamente nella libreria di {0} un tipo dispositivo personalizzato usato dal progetto: {1}.': 'One custom device type used by the project will be copied to the library of {0}: {1}.',
  'Verranno copiati automaticamente nella libreria di {0} {n} tipi dispositivo personalizzati usati dal progetto: {1}.': '{n} custom device types used by the project will be copied to the library of {0}: {1}.',
  'Una tua modifica ai dispositivi del progetto (porte, dimensioni…) verrà copiata nella libreria di destinazione; dove la destinazione ha già un suo valore, resta il suo.':
    'One of your changes to the project’s devices (ports, sizes…) will be copied to the destination library; where the destination has its own value, that stays.',
  '{n} tue modifiche ai dispositivi del progetto (porte, dimensioni…) verranno copiate nella libreria di destinazione; dove la destinazione ha già un suo valore, resta il suo.':
    '{n} of your changes to the project’s devices (ports, sizes…) will be copied to the destination library; where the destination has its own value, that stays.',
  'Un tipo dispositivo usato dal progetto non è risolvibile già ora (non c’è né qui né nella destinazione): lo spostamento non cambia la situazione.':
    'One device type used by the project cannot be resolved even now (it is neither here nor in the destination): the move does not change that.',
  '{n} tipi dispositivo usati dal progetto non sono risolvibili già ora (non ci sono né qui né nella destinazione): lo spostamento non cambia la situazione.':
    '{n} device types used by the project cannot be resolved even now (they are neither here nor in the destination): the move does not change that.',
  'Una persona con accesso condiviso lo perde: {0}.': 'One person with shared access loses it: {0}.',
  '{n} persone con accesso condiviso lo perdono: {0}.': '{n} people with shared access lose it: {0}.',
  'Impossibile copiare la libreria nella destinazione ({n} voce). Il progetto non è stato spostato.': 'Cannot copy the library to the destination ({n} entry). The project was not moved.',
  'Impossibile copiare la libreria nella destinazione ({n} voci). Il progetto non è stato spostato.': 'Cannot copy the library to the destination ({n} entries). The project was not moved.',
  'un tipo dispositivo personalizzato': 'one custom device type',
  '{n} tipi dispositivo personalizzati': '{n} custom device types',
  'una modifica ai dispositivi': 'one change to the devices',
  '{n} modifiche ai dispositivi': '{n} changes to the devices',
  'Un’immagine prodotto non è stata copiata: ricaricala dall’editor del prodotto.': 'A product image was not copied: upload it again from the product editor.',
  '{n} immagini prodotto non sono state copiate: ricaricale dall’editor del prodotto.': '{n} product images were not copied: upload them again from the product editor.',
  'Un accesso condiviso rimosso.': 'One shared access removed.',
  '{n} accessi condivisi rimossi.': '{n} shared accesses removed.',
  'La libreria di destinazione ha già tutto quello che il progetto usa.': 'The destination library already has everything the project uses.',
  'Copia non completa: {n} voce non scritta. Riprova.': 'Copy incomplete: {n} entry not written. Try again.',
  'Copia non completa: {n} voci non scritte. Riprova.': 'Copy incomplete: {n} entries not written. Try again.',
};
