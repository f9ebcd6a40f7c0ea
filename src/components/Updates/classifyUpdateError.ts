// Turns what the desktop shell's update service reported into one of five kinds and a message for
// the user. The first rule that matches wins, so a signature failure that also names the network
// counts as offline.
import { translate } from '../../i18n';
import type { UpdateErrorKind } from './updaterState';

export interface ClassifiedUpdateError {
  kind: UpdateErrorKind;
  message: string;
}

function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === 'object' && error !== null && typeof (error as { message?: unknown }).message === 'string')
    return (error as { message: string }).message;
  if (error === null || error === undefined) return '';
  return String(error);
}

export function classifyUpdateError(error: unknown, { online }: { online: boolean }): ClassifiedUpdateError {
  const text = errorText(error);
  if (!online || /network|dns|connect|offline|timed? ?out|failed to fetch|error sending request/i.test(text))
    return { kind: 'offline', message: translate('Impossibile contattare il server degli aggiornamenti. Controlla la connessione e riprova.') };
  if (/signature|minisign|verify|public key/i.test(text))
    return {
      kind: 'signature',
      message: translate('Aggiornamento rifiutato: la firma non è valida. Non è stato installato nulla; la versione attuale resta in uso.'),
    };
  if (/404|not found|could not fetch a valid release json|release json/i.test(text))
    return { kind: 'metadata', message: translate('Nessuna informazione di aggiornamento disponibile al momento sul canale stabile.') };
  if (/permission|denied|read-only|EACCES/i.test(text))
    return {
      kind: 'permission',
      message: translate('Il sistema non ha permesso di installare l’aggiornamento (permessi). La versione attuale resta in uso.'),
    };
  const detail = text ? text.slice(0, 200) : translate('errore sconosciuto');
  return { kind: 'unknown', message: translate('Aggiornamento non riuscito: {0}. La versione attuale resta in uso.', [detail]) };
}
