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
  },
};

export default content;
