// English for sign-in, sign-up, password recovery, the terms gate and cloud errors.
import type { MessageTable } from '../../src/i18n/translate';

export const AUTH_MESSAGES: MessageTable = {
  // Cloud errors
  'Errore sconosciuto.': 'Unknown error.',
  'Per usare il cloud accetta le Condizioni d’uso aggiornate.': 'To use the cloud, accept the updated Terms of use.',
  'Accedi nuovamente per usare il cloud.': 'Sign in again to use the cloud.',
  'Impossibile contattare il server — controlla la connessione internet.':
    'Cannot reach the server — check your internet connection.',
  'Non hai i permessi per questa operazione.': 'You do not have permission for this operation.',
  'Progetto cloud non trovato.': 'Cloud project not found.',
  'Errore del server — riprova tra qualche istante.': 'Server error — try again in a moment.',
  'Errore imprevisto.': 'Unexpected error.',

  // Refusals the backend's terms procedures send after their prefix (shown as the backend words them)
  'Accedi per accettare le Condizioni d’uso.': 'Sign in to accept the Terms of use.',
  'Non ci sono Condizioni d’uso da accettare.': 'There are no Terms of use to accept.',
  'Le Condizioni d’uso sono cambiate nel frattempo: rileggile e accetta la versione aggiornata.':
    'The Terms of use changed meanwhile: read them again and accept the updated version.',
  'Accedi per continuare.': 'Sign in to continue.',

  // Authentication errors
  'Email o password non corretti.': 'Incorrect email or password.',
  'Devi confermare la tua email prima di accedere — controlla la posta in arrivo.':
    'You must confirm your email before signing in — check your inbox.',
  'Esiste già un account con questa email.': 'An account with this email already exists.',
  'Password troppo debole — usa almeno 6 caratteri.': 'Password too weak — use at least 6 characters.',
  'Password troppo lunga — al massimo 72 caratteri (le lettere accentate contano doppio).': 'Password too long — at most 72 characters (accented letters count twice).',
  'Il link dell’email non è più valido: è già stato usato o è scaduto. Chiedine uno nuovo.':
    'The email link is no longer valid: it was already used or has expired. Ask for a new one.',
  'Indirizzo email non valido.': 'Invalid email address.',
  'Troppi tentativi — riprova tra qualche minuto.': 'Too many attempts — try again in a few minutes.',
  'La nuova password deve essere diversa da quella attuale.': 'The new password must differ from the current one.',
  'Il server ha risposto con un errore imprevisto. Riprova tra qualche istante.':
    'The server answered with an unexpected error. Try again in a moment.',
  'Si è verificato un errore imprevisto. Riprova.': 'An unexpected error occurred. Try again.',
  'La password attuale non è corretta.': 'The current password is incorrect.',

  // Sign-in screen
  'Caricamento…': 'Loading…',
  'Passa al tema {0}': 'Switch to {0} theme',
  chiaro: 'light',
  scuro: 'dark',
  Email: 'Email',
  Password: 'Password',
  'Resta connesso': 'Stay signed in',
  'Su un dispositivo condiviso lascialo disattivato: l’accesso si chiude con la scheda o la finestra.':
    'On a shared device leave this off: the sign-in ends with the tab or window.',
  Accedi: 'Sign in',
  'Accesso…': 'Signing in…',
  'Crea account': 'Create account',
  'Password dimenticata?': 'Forgot password?',
  'Conferma password': 'Confirm password',
  'Dichiaro di avere almeno 18 anni.': 'I declare that I am at least 18 years old.',
  'Ho letto e accetto le {0} (versione {1}), incluso l’allegato per l’app desktop.':
    'I have read and accept the {0} (version {1}), including the desktop app addendum.',
  'Come trattiamo i tuoi dati:': 'How we handle your data:',
  'Creazione account…': 'Creating account…',
  'Account creato — controlla la tua email per confermare l’indirizzo prima di accedere.':
    'Account created — check your email to confirm the address before signing in.',
  'Hai già un account?': 'Already have an account?',
  'Invia istruzioni': 'Send instructions',
  'Invio…': 'Sending…',
  'Se l’indirizzo è registrato, riceverai un’email con le istruzioni per reimpostare la password.':
    'If the address is registered, you will receive an email with instructions to reset your password.',
  'Torna al login': 'Back to sign-in',
  'Scegli una nuova password.': 'Choose a new password.',
  'Nuova password': 'New password',
  'Salva password': 'Save password',
  'Salvataggio…': 'Saving…',
  'Le due password non coincidono.': 'The two passwords do not match.',
  'Per creare un account Quorl devi avere almeno 18 anni.': 'You must be at least 18 years old to create a Quorl account.',
  'Per creare l’account accetta le Condizioni d’uso.': 'To create the account, accept the Terms of use.',
  'La password deve avere almeno 6 caratteri.': 'The password must be at least 6 characters long.',
  'L’accesso non può essere salvato su questo dispositivo perché lo spazio di archiviazione è esaurito: resta valido finché l’app è aperta, poi dovrai accedere di nuovo.':
    'Your sign-in cannot be saved on this device because its storage is full: it stays valid while the app is open, then you will have to sign in again.',

  // Terms gate
  'Condizioni d’uso': 'Terms of use',
  'Informativa privacy': 'Privacy notice',
  '{0} di Quorl': 'Quorl {0}',
  'Verifica delle condizioni d’uso…': 'Checking the terms of use…',
  'Per continuare a usare Quorl con questo account devi accettare le {0} (versione {1}). Leggi i documenti prima di accettare:':
    'To keep using Quorl with this account you must accept the {0} (version {1}). Read the documents before accepting:',
  '{0}, con l’allegato per l’app desktop': '{0}, with the desktop app addendum',
  'Accordo sul trattamento dei dati (DPA), parte delle Condizioni': 'Data processing agreement (DPA), part of the Terms',
  'Ho letto e accetto le {0} (versione {1}), incluso l’allegato per l’app desktop e l’accordo sul trattamento dei dati che ne fa parte.':
    'I have read and accept the {0} (version {1}), including the desktop app addendum and the data processing agreement that is part of them.',
  'Accetta e continua': 'Accept and continue',
  'Registrazione…': 'Recording…',
  'Non è stato possibile verificare l’accettazione delle Condizioni d’uso per questo account. Riprova, oppure esci.':
    'The acceptance of the Terms of use could not be verified for this account. Try again, or sign out.',
  Riprova: 'Try again',
  Esci: 'Sign out',
  'Se non accetti puoi uscire: l’account e i dati restano come sono.':
    'If you do not accept you can sign out: your account and data stay as they are.',
  'Per chiudere l’account o esercitare i tuoi diritti scrivi a': 'To close your account or exercise your rights, write to',
  'Risposta non valida dal server.': 'Invalid response from the server.',
  'Nessuna versione delle Condizioni d’uso da accettare.': 'No version of the Terms of use to accept.',
  'L’accettazione non risulta registrata. Riprova.': 'The acceptance was not recorded. Try again.',
};
