// The page's client of the native relay: its five commands over the shell bridge, and the
// message channel on which the relay forwards agents' requests.
import type { AgentAccessLimits } from '../limits';

export class RelayError extends Error {
  readonly code: string;

  constructor(reason: unknown) {
    const code = typeof reason === 'string' && /^[a-z_]{1,32}$/.test(reason) ? reason : 'internal';
    super(code);
    this.name = 'RelayError';
    this.code = code;
  }
}

export type RelayEvent =
  | { type: 'request'; id: number; token: string; headers: Array<[string, string]>; body: string }
  | { type: 'cancel'; id: number };

export interface RelayReply {
  id: number;
  status: number;
  headers: Array<[string, string]>;
  body: string;
}

export interface RelayStats {
  [counter: string]: number;
}

export interface RelayClient {
  start(port: number, limits: AgentAccessLimits, onEvent: (event: unknown) => void): Promise<number>;
  setTokens(digests: string[]): Promise<void>;
  respond(reply: RelayReply): Promise<void>;
  stats(): Promise<RelayStats>;
  stop(): Promise<void>;
}

export interface ShellAccess {
  invoke(name: string, args?: unknown): Promise<unknown>;
  /** A new message channel whose messages go to `onMessage`. */
  channel(onMessage: (message: unknown) => void): unknown;
}

export function createShellRelay(shell: ShellAccess): RelayClient {
  const call = async <T>(name: string, args: unknown): Promise<T> => {
    try {
      return (await shell.invoke(name, args)) as T;
    } catch (reason) {
      throw new RelayError(reason);
    }
  };
  return {
    start(port, limits, onEvent) {
      const onRequest = shell.channel(onEvent);
      return call<number>('mcp_relay_start', {
        port,
        limits: {
          maxBodyBytes: limits.relayMaxBodyBytes,
          maxResponseBytes: limits.relayMaxResponseBytes,
          requestTimeoutMs: limits.relayRequestTimeoutMs,
          maxInflight: limits.relayMaxInflight,
        },
        onRequest,
      });
    },
    setTokens: (digests) => call('mcp_relay_set_tokens', { digests }),
    respond: ({ id, status, headers, body }) => call('mcp_relay_respond', { id, status, headers, body }),
    stats: () => call('mcp_relay_stats', {}),
    stop: () => call('mcp_relay_stop', {}),
  };
}

/** The relay client over the desktop shell's bridge, loaded on first use. */
export async function loadShellRelay(): Promise<RelayClient> {
  const { invokeShell, createShellChannel } = await import('../../utils/shellBridge');
  return createShellRelay({ invoke: (name, args) => invokeShell(name, args), channel: (onMessage) => createShellChannel(onMessage) });
}
