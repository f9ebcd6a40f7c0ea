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
      keywords: ['archivia', 'cliente inattivo', 'nascondi', 'riattiva', 'pulizia elenco', 'nascondere cliente', 'ex cliente', 'non più attivo'],
    },
    'clients.edit': {
      title: 'Modificare i dati di un cliente',
      where: 'Pagina iniziale › “Clienti” › un cliente › “Modifica”',
      text: 'Cambia nome, logo e note del cliente. I progetti collegati mostrano i dati aggiornati nella stampa successiva.',
      keywords: ['modifica cliente', 'dati cliente', 'logo', 'note', 'aggiorna'],
    },
    'clients.archived': {
      title: 'Ritrovare e riattivare i clienti archiviati',
      where: 'Pagina iniziale › “Clienti” › “Archiviati” › “Riattiva”',
      text: 'I clienti archiviati restano in un elenco a parte; da lì li riattivi per assegnarli di nuovo ai progetti.',
      keywords: ['archiviati', 'riattiva', 'clienti vecchi', 'ripristina', 'storico'],
    },
    'clients.projects': {
      title: 'Vedere i progetti di un cliente',
      where: 'Pagina iniziale › “Clienti” › un cliente › “Progetti”',
      text: 'La pagina del cliente elenca i progetti a cui è assegnato, per ritrovare in fretta tutti i lavori fatti per lui.',
      keywords: ['progetti cliente', 'commesse', 'lavori', 'storico cliente', 'elenco'],
    },
  },
};

export default content;
