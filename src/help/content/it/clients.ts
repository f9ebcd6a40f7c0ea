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
    'clients.choose-organization': {
      title: 'Aprire la rubrica clienti della giusta organizzazione',
      where: 'Pagina iniziale › “Clienti” › scegli un’organizzazione',
      text: 'I clienti appartengono a un’organizzazione: se ne fai parte di più d’una, scegli prima quale rubrica aprire. “← Organizzazioni” torna alla scelta. Senza organizzazioni la sezione invita a crearne una.',
      keywords: ['rubrica', 'clienti', 'organizzazione', 'scegli', 'elenco clienti', 'anagrafica'],
    },
    'clients.company-details': {
      title: 'Registrare dati aziendali e referente di un cliente',
      where: 'Pagina iniziale › “Clienti” › “+ Nuovo cliente” › “Ragione sociale” / “Partita IVA” / “Referente”',
      text: 'Oltre al nome puoi salvare ragione sociale, partita IVA, codice fiscale, recapiti, indirizzo e il referente con email e telefono. Solo il nome è obbligatorio; la pagina del cliente mostra i campi compilati.',
      keywords: ['ragione sociale', 'partita iva', 'referente', 'indirizzo', 'recapiti', 'codice fiscale', 'telefono'],
    },
    'clients.logo': {
      title: 'Aggiungere il logo di un cliente',
      where: 'Pagina iniziale › “Clienti” › un cliente › modifica › “Logo (opzionale)”',
      text: 'Carica il logo del cliente una volta nella rubrica: compare nella sua pagina ed è pronto per i progetti che gli assegni. Usa un’immagine chiara su fondo trasparente o bianco, che regga anche in stampa.',
      keywords: ['logo', 'marchio', 'immagine', 'cliente', 'cartiglio', 'brand'],
    },
    'clients.project-count': {
      title: 'Vedere quanti progetti ha ogni cliente',
      where: 'Pagina iniziale › “Clienti” › elenco dei clienti',
      text: 'Accanto a ogni cliente attivo l’elenco riporta quanti progetti cloud dell’organizzazione gli sono assegnati. Un cliente a zero progetti è un buon candidato per l’archivio.',
      keywords: ['conteggio progetti', 'quanti progetti', 'clienti attivi', 'elenco', 'panoramica', 'lavori'],
    },
    'clients.open-project': {
      title: 'Aprire un progetto dalla pagina del cliente',
      where: 'Pagina iniziale › “Clienti” › un cliente › “Progetti” › nome del progetto',
      text: 'Un clic sul nome di un progetto nella pagina del cliente lo apre come dalla pagina iniziale, scaricandolo dal cloud se su questo computer non ce n’è ancora una copia.',
      keywords: ['apri progetto', 'progetti cliente', 'lavori', 'cloud', 'scarica', 'commessa'],
    },
  },
};

export default content;
