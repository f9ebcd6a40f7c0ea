// Italian help for the clients area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Clienti',
  intro: 'L’anagrafica dei clienti di un’organizzazione, da collegare ai progetti.',
  features: {
    'clients.create': {
      title: 'Registrare un nuovo cliente',
      where: 'Pagina iniziale › “Clienti” › “+ Nuovo cliente”',
      text: 'Un cliente appartiene a una sola organizzazione ed è visibile ai suoi membri. Nome, logo e note si riusano nel cartiglio dei progetti collegati.',
      keywords: ['cliente', 'committente', 'anagrafica', 'nuovo cliente', 'logo cliente', 'rubrica'],
    },
    'clients.archive': {
      title: 'Archiviare un cliente che non segui più',
      where: 'Pagina iniziale › “Clienti” › un cliente › “Archivia”',
      text: 'Un cliente archiviato non si propone più per i nuovi progetti ma resta visibile su quelli già assegnati. Si può riattivare in qualsiasi momento.',
      keywords: ['archivia', 'cliente inattivo', 'nascondi', 'riattiva', 'pulizia elenco'],
    },
  },
};

export default content;
