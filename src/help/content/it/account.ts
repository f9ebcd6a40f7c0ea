// Italian help for the account area: each feature as a task, where to find it and what to watch for.
import type { HelpAreaContent } from '../../catalogue';

const content: HelpAreaContent = {
  title: 'Account',
  intro: 'I tuoi dati personali, la password e le sessioni aperte su altri dispositivi.',
  features: {
    'account.personal-data': {
      title: 'Aggiornare nome, telefono e qualifica',
      where: 'Pagina iniziale › menu account › “Account” › “Dati personali”',
      text: 'Nome, cognome, telefono e ruolo compaiono ai colleghi delle tue organizzazioni e nella cronologia dei progetti condivisi. Modifica i campi e premi “Salva modifiche”; l’email e l’ID account sono di sola lettura.',
      keywords: ['profilo', 'nome', 'cognome', 'telefono', 'qualifica', 'dati personali'],
    },
    'account.change-password': {
      title: 'Cambiare la password',
      where: 'Pagina iniziale › menu account › “Account” › “Cambia password”',
      text: 'Inserisci la password attuale e due volte quella nuova. Le altre sessioni restano aperte: se temi che qualcuno conosca la vecchia password, esci anche dagli altri dispositivi.',
      keywords: ['password', 'cambia password', 'sicurezza', 'credenziali', 'nuova password', 'accesso'],
    },
    'account.sign-out': {
      title: 'Uscire dall’account, qui o su tutti gli altri dispositivi',
      where: 'Pagina iniziale › menu account › “Esci”; per gli altri: “Account” › “Esci dagli altri dispositivi”',
      text: '“Esci” chiude la sessione su questo dispositivo e torna alla schermata di accesso: i progetti locali restano, quelli cloud tornano al prossimo accesso. “Esci dagli altri dispositivi” disconnette ogni altro computer o browser in cui hai usato Quorl e lascia connesso questo: utile se hai perso un portatile.',
      keywords: ['esci', 'logout', 'disconnetti', 'cambia utente', 'chiudi sessione', 'altri dispositivi', 'esci ovunque', 'sessioni attive', 'computer perso', 'sicurezza'],
    },
    'account.privacy': {
      title: 'Leggere privacy e condizioni, o chiudere l’account',
      where: 'Pagina iniziale › menu account › “Account” › “Privacy e condizioni”',
      text: 'Raccoglie i documenti legali, i diritti sui tuoi dati e la chiusura dell’account.',
      keywords: ['privacy', 'condizioni', 'gdpr', 'dati personali', 'chiudi account', 'termini', 'cancellare account', 'eliminare account', 'annullare iscrizione'],
    },
    'account.remove-device-data': {
      title: 'Togliere i dati di Quorl da questo dispositivo',
      where: 'Pagina iniziale › menu account › “Account” › “Rimuovi i dati di Quorl da questo dispositivo”',
      text: 'Cancella da questo computer progetti locali, bozze e preferenze di Quorl, per esempio prima di restituire un portatile. Prima controlla cosa esiste solo qui: quello che non è nel cloud va perso.',
      keywords: ['cancella dati', 'computer condiviso', 'pulizia', 'restituire portatile', 'privacy', 'reset'],
    },
    'account.sign-up': {
      title: 'Creare un account Quorl',
      where: 'Schermata di accesso › “Crea account”',
      text: 'Scrivi email e password (due volte), dichiara di avere almeno 18 anni e, quando richiesto, accetta le condizioni d’uso in vigore: senza questi passaggi il pulsante non crea l’account. Poi entri nella pagina iniziale.',
      keywords: ['registrazione', 'nuovo account', 'iscriversi', 'primo accesso', 'crea utente', 'condizioni d’uso', 'email'],
    },
    'account.forgot-password': {
      title: 'Recuperare l’accesso se hai dimenticato la password',
      where: 'Schermata di accesso › “Password dimenticata?” › “Invia istruzioni”',
      text: 'Scrivi l’email dell’account: se è registrata ricevi un messaggio con il collegamento per scegliere una nuova password. Per riservatezza la schermata risponde allo stesso modo anche se l’indirizzo non esiste; controlla anche la posta indesiderata.',
      keywords: ['password dimenticata', 'recupero', 'reimposta password', 'accesso', 'email', 'login'],
    },
    'account.stay-signed-in': {
      title: 'Restare connessi tra una sessione e l’altra',
      where: 'Schermata di accesso › “Resta connesso”',
      text: 'Con l’opzione attiva Quorl ricorda l’accesso anche dopo aver chiuso la finestra. Su un computer condiviso lasciala spenta: l’accesso si chiude insieme alla scheda o alla finestra.',
      keywords: ['resta connesso', 'ricorda accesso', 'login', 'computer condiviso', 'sessione', 'sicurezza'],
    },
  },
};

export default content;
