// Italian help for the organizations area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Organizzazioni',
  intro: 'Gruppi di lavoro con membri, ruoli e progetti condivisi.',
  features: {
    'organizations.create': {
      title: 'Creare un’organizzazione',
      where: 'Pagina iniziale › “Organizzazioni” › “+ Nuova organizzazione”',
      text: 'Un’organizzazione raccoglie le persone con cui condividi progetti, clienti e libreria. Chi la crea ne è proprietario e può aggiungere membri.',
      keywords: ['organizzazione', 'team', 'azienda', 'gruppo', 'crea', 'condividi progetti'],
    },
    'organizations.members': {
      title: 'Aggiungere membri e assegnare i ruoli',
      where: 'Pagina iniziale › “Organizzazioni” › un’organizzazione › “Membri” › “Aggiungi”',
      text: 'Scrivi l’email di una persona che ha già un account e scegli il ruolo. Proprietari e amministratori gestiscono i membri; deve restare sempre almeno un proprietario.',
      keywords: ['membri', 'invita', 'ruoli', 'amministratore', 'colleghi', 'permessi'],
    },
    'organizations.standards': {
      title: 'Fissare gli standard dei progetti dell’organizzazione',
      where: 'Pagina iniziale › “Organizzazioni” › un’organizzazione › “Standard progetto”',
      text: 'Imposta le regole comuni dei nuovi progetti dell’organizzazione, come il modello predefinito. Gli standard salvati valgono per i progetti creati da quel momento; solo proprietari e amministratori possono modificarli.',
      keywords: ['standard', 'regole', 'modello predefinito', 'uniformità', 'convenzioni', 'azienda'],
    },
    'organizations.profile': {
      title: 'Compilare il profilo dell’organizzazione',
      where: 'Pagina iniziale › “Organizzazioni” › un’organizzazione › “Profilo” › “Modifica”',
      text: 'Nome, logo e recapiti dell’organizzazione, riusati nel cartiglio dei suoi progetti.',
      keywords: ['profilo', 'logo aziendale', 'dati azienda', 'intestazione', 'recapiti'],
    },
    'organizations.projects': {
      title: 'Vedere i progetti di un’organizzazione',
      where: 'Pagina iniziale › “Organizzazioni” › un’organizzazione › “Progetti”',
      text: 'Elenca i progetti cloud dell’organizzazione con l’ultima modifica e chi l’ha fatta. Per aggiungerne uno, crealo dalla pagina iniziale e spostalo qui.',
      keywords: ['progetti organizzazione', 'progetti condivisi', 'team', 'elenco', 'cloud'],
    },
    'organizations.templates': {
      title: 'Scegliere il modello predefinito dei nuovi progetti',
      where: 'Pagina iniziale › “Organizzazioni” › un’organizzazione › “Modello predefinito per i nuovi progetti”',
      text: 'I modelli dell’organizzazione nascono da un progetto con “Modello…” e destinazione organizzazione. Quello predefinito viene proposto a ogni nuovo progetto; eliminarlo non tocca i progetti già creati.',
      keywords: ['modello', 'template', 'predefinito', 'nuovo progetto', 'standard'],
    },
    'organizations.copy-library': {
      title: 'Portare nella libreria dell’organizzazione i dispositivi di un progetto',
      where: 'Pagina iniziale › “Organizzazioni” › un’organizzazione › “Progetti” › “Copia libreria”',
      text: 'Copia nella libreria condivisa dell’organizzazione i tipi personalizzati e le tue modifiche ai dispositivi usati dal progetto, così i colleghi che lo aprono vedono gli stessi disegni e le stesse porte. Riservato a proprietari e amministratori.',
      keywords: ['copia libreria', 'libreria condivisa', 'dispositivi personalizzati', 'colleghi', 'allinea libreria', 'organizzazione'],
    },
    'organizations.move-project': {
      title: 'Spostare un progetto fuori o dentro un’organizzazione',
      where: 'Pagina iniziale › “Organizzazioni” › un’organizzazione › “Progetti” › “Sposta…”',
      text: 'Il proprietario di un progetto può spostarlo tra i progetti personali e le organizzazioni di cui fa parte, scegliendo se serve anche il cliente di destinazione.',
      keywords: ['sposta progetto', 'trasferisci', 'organizzazione', 'progetti personali', 'proprietario', 'cliente'],
    },
    'organizations.share-project': {
      title: 'Condividere un progetto dell’organizzazione',
      where: 'Pagina iniziale › “Organizzazioni” › un’organizzazione › “Progetti” › “Condivisione”',
      text: 'Apre la gestione dell’accesso al progetto: aggiungi membri dell’organizzazione come editor, visualizzatori o tecnici. Proprietari e amministratori dell’organizzazione vi accedono comunque; il comando compare solo a chi può gestire il progetto.',
      keywords: ['condivisione', 'accesso', 'ruoli', 'editor', 'visualizzatore', 'tecnico', 'invita'],
    },
    'organizations.delete-cloud-project': {
      title: 'Eliminare dal cloud un progetto dell’organizzazione',
      where: 'Pagina iniziale › “Organizzazioni” › un’organizzazione › “Progetti” › “Elimina cloud”',
      text: 'Toglie il progetto dal cloud per tutti i membri, dopo una conferma: l’operazione non è reversibile. Un’eventuale copia locale sul tuo computer non viene toccata; scarica un backup prima se ti serve conservarlo.',
      keywords: ['elimina', 'cloud', 'cancella progetto', 'irreversibile', 'copia locale', 'backup'],
    },
    'organizations.member-role': {
      title: 'Cambiare il ruolo di un membro o toglierlo',
      where: 'Pagina iniziale › “Organizzazioni” › un’organizzazione › “Membri” › ruolo / “Rimuovi”',
      text: 'Accanto a ogni membro scegli il ruolo (proprietario, amministratore, membro) o toglilo dall’organizzazione. Non puoi lasciare l’organizzazione senza proprietari: quel cambio viene rifiutato.',
      keywords: ['ruolo', 'amministratore', 'proprietario', 'rimuovi membro', 'permessi', 'team'],
    },
    'organizations.cable-standards': {
      title: 'Fissare la numerazione cavi e il cartiglio di tutta l’organizzazione',
      where: 'Pagina iniziale › “Organizzazioni” › un’organizzazione › “Standard progetto” › “Numerazione cavi”',
      text: 'Tra gli standard scegli come si numerano i cavi, se usare l’etichetta cavo locale e i campi fissi del cartiglio (redatto da, scala, note). I nuovi progetti dell’organizzazione partono così già allineati allo stile dello studio.',
      keywords: ['numerazione cavi', 'standard', 'cartiglio', 'stile studio', 'etichetta cavo', 'regole', 'uniformità'],
    },
    'organizations.delete': {
      title: 'Eliminare un’organizzazione',
      where: 'Pagina iniziale › “Organizzazioni” › un’organizzazione › “Elimina organizzazione”',
      text: 'Solo il proprietario vede questo comando. Dopo la conferma l’organizzazione sparisce per tutti i membri e l’operazione non è reversibile: sposta prima altrove i progetti che vuoi tenere.',
      keywords: ['elimina organizzazione', 'chiudi', 'cancella team', 'irreversibile', 'proprietario'],
    },
  },
};

export default content;
