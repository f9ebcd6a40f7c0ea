// Errors of the local stores: each carries a code for callers and a message that is shown as is.
import { translate } from '../i18n/translate';
import { sourceText } from '../i18n/sourceText';

export const NO_ACTIVE_ACCOUNT_TEXT =
  sourceText('Nessun account attivo: i dati locali di questo dispositivo non sono disponibili.');
export const PROJECT_NOT_FOUND_TEXT = sourceText('Progetto non trovato.');

export class LocalOwnerError extends Error {
  readonly code: 'no_owner' | 'not_found';
  constructor(code: 'no_owner' | 'not_found', message: string) {
    super(message);
    this.name = 'LocalOwnerError';
    this.code = code;
  }
}

export const noOwnerError = (): LocalOwnerError => new LocalOwnerError('no_owner', translate(NO_ACTIVE_ACCOUNT_TEXT));
export const projectNotFoundError = (): LocalOwnerError =>
  new LocalOwnerError('not_found', translate(PROJECT_NOT_FOUND_TEXT));

export class ProjectWriteAborted extends Error {
  readonly code = 'aborted';
  constructor() {
    super('project_write_aborted');
    this.name = 'ProjectWriteAborted';
  }
}

export class ProjectIdTakenError extends Error {
  readonly code = 'id_taken';
  constructor() {
    super('project_id_taken');
    this.name = 'ProjectIdTakenError';
  }
}

/** A stored project whose content is unreadable: it is never opened and never overwritten by a save. */
export class ProjectReadError extends Error {
  readonly code = 'unreadable';
  constructor() {
    super(translate('Il progetto salvato non è leggibile: non è stato aperto.'));
    this.name = 'ProjectReadError';
  }
}
