// Italian help for the about area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Informazioni su Quorl',
  intro: 'La versione in uso, le licenze dei componenti e i collegamenti utili.',
  features: {
    'about.version': {
      title: 'Vedere quale versione di Quorl stai usando',
      where: 'Pagina iniziale › menu account › “Informazioni su Quorl”',
      text: 'Mostra numero di versione ed edizione dell’app. Indicalo quando chiedi aiuto o segnali un problema: dice subito se una correzione ti riguarda già.',
      keywords: ['versione', 'numero versione', 'build', 'release', 'quale versione', 'informazioni', 'versione installata', 'numero di versione'],
    },
    'about.licenses': {
      title: 'Leggere le licenze di terze parti',
      where: 'Pagina iniziale › menu account › “Informazioni su Quorl” › “Licenze di terze parti”',
      text: 'Elenca i componenti open source inclusi nell’app con le rispettive licenze.',
      keywords: ['licenze', 'open source', 'terze parti', 'copyright', 'componenti', 'note legali'],
    },
    'about.links': {
      title: 'Trovare i collegamenti utili',
      where: 'Pagina iniziale › menu account › “Informazioni su Quorl” › “Collegamenti”',
      text: 'Porta al sito di Quorl e ai documenti legali.',
      keywords: ['collegamenti', 'sito', 'link', 'documenti legali', 'condizioni'],
    },
    'about.support-link': {
      title: 'Passare dalle informazioni al supporto',
      where: 'Pagina iniziale › menu account › “Informazioni su Quorl” › “Supporto”',
      text: 'Sotto la versione trovi il collegamento alla pagina di supporto, con la documentazione e il modulo per segnalare un problema. Annota prima la versione mostrata qui: è la prima cosa che ti verrà chiesta.',
      keywords: ['supporto', 'assistenza', 'aiuto', 'segnala problema', 'contatti', 'documentazione'],
    },
  },
};

export default content;
