// The one failure of the agents' cloud reader; the run turns it into what the agent may see.

export type CloudAccessKind = 'auth' | 'network' | 'aborted' | 'server' | 'bad_response' | 'too_large' | 'not_found' | 'unsupported_schema';

export class CloudAccessError extends Error {
  readonly kind: CloudAccessKind;

  constructor(kind: CloudAccessKind) {
    super(kind);
    this.name = 'CloudAccessError';
    this.kind = kind;
  }
}
