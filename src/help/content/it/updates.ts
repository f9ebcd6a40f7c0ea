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
    'updates.auto-check': {
      title: 'Far controllare gli aggiornamenti a ogni avvio',
      where: 'Pagina iniziale › menu account › “Aggiornamenti” › “Verifica automaticamente all’avvio”',
      text: 'Con l’opzione attiva Quorl chiede al canale stabile se c’è una versione nuova poco dopo l’avvio e, se c’è, lo segnala in alto nella pagina iniziale. È solo una verifica: niente viene scaricato o installato senza la tua conferma.',
      keywords: ['verifica automatica', 'avvio', 'controllo aggiornamenti', 'notifica', 'nuova versione', 'canale stabile'],
    },
    'updates.restart-to-update': {
      title: 'Riavviare per completare un aggiornamento',
      where: 'Pagina iniziale › “Riavvia per aggiornare”, oppure “Aggiornamenti” › “Riavvia Quorl”',
      text: 'Un aggiornamento scaricato diventa attivo al riavvio. Le modifiche non ancora inviate al cloud restano salvate su questo dispositivo e partono dopo il riavvio; se un salvataggio locale non è riuscito, il riavvio resta bloccato per non perdere lavoro.',
      keywords: ['riavvia', 'riavvio', 'completa aggiornamento', 'installa', 'modifiche non salvate', 'cloud'],
    },
    'updates.whats-new': {
      title: 'Leggere le novità dopo un aggiornamento',
      where: 'Dopo l’aggiornamento › finestra delle novità › “Ho capito”',
      text: 'Al primo avvio dopo un aggiornamento una finestra riassume le note di rilascio della nuova versione. Compare una volta sola; chiudila con “Ho capito”.',
      keywords: ['novità', 'note di rilascio', 'cosa cambia', 'changelog', 'nuova versione', 'aggiornato'],
    },
    'updates.installed-version': {
      title: 'Sapere quale versione è installata e quando hai controllato',
      where: 'Pagina iniziale › menu account › “Aggiornamenti” › “Versione installata:”',
      text: 'Mostra la versione in uso, il canale (stabile) e l’ora dell’ultima verifica. Tienila a portata di mano quando scrivi al supporto o confronti il comportamento con un collega.',
      keywords: ['versione installata', 'numero versione', 'canale', 'ultima verifica', 'build', 'release'],
    },
    'updates.failed-update': {
      title: 'Rimediare a un aggiornamento non riuscito',
      where: 'Pagina iniziale › menu account › “Aggiornamenti” › “Riprova lo scaricamento”',
      text: 'Se la connessione cade, mancano i permessi o la firma non è valida, l’aggiornamento si ferma e la versione attuale resta in uso: non si rompe nulla. Riprova lo scaricamento, oppure apri il supporto dal collegamento in fondo alla pagina.',
      keywords: ['aggiornamento fallito', 'errore', 'riprova', 'connessione', 'permessi', 'firma', 'supporto'],
    },
    'updates.store-web': {
      title: 'Aggiornare Quorl nell’app web o nell’edizione store',
      where: 'Pagina iniziale › menu account › “Informazioni su Quorl”',
      text: 'Solo l’app desktop scaricata dal sito ha la pagina Aggiornamenti. L’app web si aggiorna da sola a ogni apertura e l’edizione store si aggiorna dallo store del sistema: non c’è nulla da scaricare. La versione in uso si legge in Informazioni su Quorl.',
      keywords: ['app web', 'store', 'aggiornamento automatico', 'browser', 'versione', 'nessun download'],
    },
  },
};

export default content;
