// One normalised failure for every cloud operation, so that callers decide on `kind` (retry,
// give up, ask to sign in) and the interface shows `message`, already translated.
import { translate } from '../../i18n';

export type CloudErrorKind =
  | 'auth'
  | 'forbidden'
  | 'not_found'
  | 'too_large'
  | 'unsupported_schema'
  | 'conflict'
  | 'network'
  | 'rls'
  | 'server'
  | 'rate_limit'
  | 'unknown';

export interface CloudErrorDetails {
  termsRequired?: boolean;
  size?: number;
  currentRevision?: number;
  currentUpdatedAt?: string;
  currentName?: string;
}

export class CloudError extends Error implements CloudErrorDetails {
  override readonly name = 'CloudError';
  readonly kind: CloudErrorKind;
  termsRequired?: boolean;
  size?: number;
  currentRevision?: number;
  currentUpdatedAt?: string;
  currentName?: string;

  constructor(message: string, kind: CloudErrorKind, details: CloudErrorDetails = {}) {
    super(message);
    this.kind = kind;
    Object.assign(this, details);
  }
}

/** Window event fired whenever the backend refuses a call until the current terms are accepted. */
export const TERMS_REQUIRED_EVENT = 'quorl:terms-required';

const TERMS_REQUIRED_PREFIX = 'UNSUPPORTED_SCHEMA: TERMS_REQUIRED — ';

// The backend prefixes its deliberate refusals; the text after the prefix is meant for the user.
const SERVER_PREFIXES: ReadonlyArray<readonly [string, CloudErrorKind]> = [
  ['AUTH:', 'auth'],
  ['FORBIDDEN:', 'forbidden'],
  ['NOT_FOUND:', 'not_found'],
  ['TOO_LARGE:', 'too_large'],
  ['UNSUPPORTED_SCHEMA:', 'unsupported_schema'],
  ['CONFLICT:', 'conflict'],
];

const NETWORK_PATTERN = /fetch|load failed|network connection was lost|networkerror/i;

interface ErrorFields {
  name: string;
  message: string;
  code: string;
}

function fieldsOf(error: unknown): ErrorFields {
  if (typeof error === 'string') return { name: '', message: error, code: '' };
  if (typeof error !== 'object' || error === null) return { name: '', message: String(error), code: '' };
  const record = error as Record<string, unknown>;
  const text = (value: unknown) => (typeof value === 'string' ? value : '');
  return { name: text(record.name), message: text(record.message), code: text(record.code) };
}

function dispatchTermsRequired(): void {
  if (typeof window !== 'undefined' && typeof window.dispatchEvent === 'function') {
    window.dispatchEvent(new Event(TERMS_REQUIRED_EVENT));
  }
}

export function toCloudError(error: unknown): CloudError {
  if (error === null || error === undefined) return new CloudError(translate('Errore sconosciuto.'), 'unknown');
  if (error instanceof CloudError) return error;

  const { name, message, code } = fieldsOf(error);

  if (message.startsWith(TERMS_REQUIRED_PREFIX)) {
    dispatchTermsRequired();
    return new CloudError(
      translate('Per usare il cloud accetta le Condizioni d’uso aggiornate.'),
      'unsupported_schema',
      { termsRequired: true },
    );
  }

  for (const [prefix, kind] of SERVER_PREFIXES) {
    if (message.startsWith(prefix)) return new CloudError(translate(message.slice(prefix.length).trim()), kind);
  }

  const lower = message.toLowerCase();
  if (name === 'AuthSessionMissingError' || lower.includes('session') || lower.includes('jwt') || code === 'PGRST301') {
    return new CloudError(translate('Accedi nuovamente per usare il cloud.'), 'auth');
  }

  if (NETWORK_PATTERN.test(message) || lower.startsWith('typeerror:') || name === 'TypeError') {
    return new CloudError(translate('Impossibile contattare il server — controlla la connessione internet.'), 'network');
  }

  if (code === '42501') return new CloudError(translate('Non hai i permessi per questa operazione.'), 'rls');
  if (code === 'PGRST116') return new CloudError(translate('Progetto cloud non trovato.'), 'not_found');
  if (code.startsWith('5')) return new CloudError(translate('Errore del server — riprova tra qualche istante.'), 'server');

  return new CloudError(message || translate('Errore imprevisto.'), 'server');
}
