// The only failure an agent ever sees: one of seven codes with a fixed English text. The texts
// never carry project data, internal error texts or why a project is unavailable.

export const HOST_ERROR_TEXTS = Object.freeze({
  unauthorized: 'Access to the project data is not authorised.',
  not_available: 'The requested data is not available.',
  too_large: 'The response would be too large; narrow the request.',
  limit_exceeded: 'A usage limit was exceeded.',
  timeout: 'The operation took too long.',
  bad_request: 'The request is not valid.',
  internal: 'Internal error.',
});

export type HostErrorCode = keyof typeof HOST_ERROR_TEXTS;

const isHostErrorCode = (code: unknown): code is HostErrorCode =>
  typeof code === 'string' && Object.prototype.hasOwnProperty.call(HOST_ERROR_TEXTS, code);

export class HostError extends Error {
  readonly code: HostErrorCode;

  constructor(code: unknown) {
    const known: HostErrorCode = isHostErrorCode(code) ? code : 'internal';
    super(`[${known}] ${HOST_ERROR_TEXTS[known]}`);
    this.name = 'HostError';
    this.code = known;
  }
}

/** A HostError passes unchanged; anything else becomes `internal`, its own text dropped. */
export function toHostError(error: unknown): HostError {
  return error instanceof HostError ? error : new HostError('internal');
}
