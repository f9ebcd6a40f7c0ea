// English for the first-use guides, their settings and the help index.
import type { MessageTable } from '../../src/i18n/translate';

export const HELP_MESSAGES: MessageTable = {
  // first-use guides
  'Guida di primo utilizzo': 'First-use guide',
  'Passo {0} di {1}': 'Step {0} of {1}',
  'Non mostrare più': 'Don’t show again',
  Indietro: 'Back',
  Avanti: 'Next',
  Fine: 'Done',
  'Impossibile caricare le funzioni di Quorl.': 'Quorl’s features could not be loaded.',
  'Questa guida non è ancora disponibile nella tua lingua: la leggi in {0}.': 'This guide is not available in your language yet: you are reading it in {0}.',
  'Non è stato possibile salvare la scelta su questo dispositivo: la guida tornerà alla prossima apertura.':
    'Your choice could not be saved on this device: the guide will come back the next time you open Quorl.',
  // guide settings
  'Guide di primo utilizzo': 'First-use guides',
  'Mostra le guide di primo utilizzo': 'Show the first-use guides',
  'Ogni guida compare una volta a ogni apertura di Quorl, finché non scegli “Non mostrare più” o non le disattivi qui. La scelta vale solo per questo dispositivo.':
    'Each guide appears once every time you open Quorl, until you choose “Don’t show again” or turn them off here. The choice applies to this device only.',
  'Rivedi tutte le guide': 'Review all guides',
  'Le guide ricompariranno la prossima volta che apri ogni parte di Quorl.': 'The guides will appear again the next time you open each part of Quorl.',
  // help index
  'Funzioni di Quorl': 'Quorl features',
  'Cosa puoi fare in Quorl e dove trovarlo. Apri un gruppo per leggerne le funzioni.': 'What you can do in Quorl and where to find it. Open a group to read its features.',
  'Solo app desktop': 'Desktop app only',
  'Solo progetti cloud': 'Cloud projects only',
  'Solo organizzazioni': 'Organizations only',
  // why the assistant cannot open a feature from here
  'Non disponibile nella versione Microsoft Store': 'Not available in the Microsoft Store version',
  'Serve l’accesso con un account': 'Requires signing in with an account',
  'Solo proprietari e amministratori dell’organizzazione': 'Only organization owners and administrators',
  'Solo il proprietario del progetto': 'Only the project owner',
  'Il tuo ruolo nel progetto non lo consente': 'Your role in the project does not allow it',
};
