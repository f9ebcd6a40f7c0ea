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
  },
};

export default content;
