// Italian help for the updates area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Aggiornamenti',
  intro: 'Come l’app desktop verifica, scarica e installa le nuove versioni.',
  features: {
    'updates.check': {
      title: 'Verificare se c’è una nuova versione',
      where: 'Pagina iniziale › menu account › “Aggiornamenti” › “Verifica aggiornamenti”',
      text: 'Chiede al canale stabile se esiste una versione più recente e ne mostra le note di rilascio. Niente viene installato finché non lo scegli tu.',
      keywords: ['aggiornamento', 'nuova versione', 'verifica', 'update', 'note di rilascio', 'novità', 'versione recente', 'aggiornare il programma', 'release'],
    },
    'updates.install': {
      title: 'Scaricare e installare un aggiornamento',
      where: 'Pagina iniziale › menu account › “Aggiornamenti” › “Scarica e installa”',
      text: 'Scarica la nuova versione, ne verifica la firma e la installa; poi Quorl si riavvia. Se un salvataggio locale non è riuscito il riavvio resta bloccato, così non perdi modifiche.',
      keywords: ['installa', 'scarica', 'aggiorna app', 'riavvia', 'firma', 'upgrade'],
    },
  },
};

export default content;
