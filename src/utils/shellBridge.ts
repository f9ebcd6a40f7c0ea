// The desktop shell's bridge, injected into the page before any page script. In the browser it
// is absent: callers check isDesktop() first and fall back.

export interface ShellChannel<T = unknown> {
  onmessage: ((message: T) => void) | null;
}

export interface ShellIpc {
  invoke(name: string, args?: unknown, options?: { headers?: Record<string, string> }): Promise<unknown>;
  Channel: new <T = unknown>() => ShellChannel<T>;
}

declare global {
  interface Window {
    __QUORL_DESKTOP__?: boolean;
    __QUORL_IPC__?: ShellIpc;
  }
}

/** True inside the desktop shell; reading the marker can never break the page. */
export function isDesktop(): boolean {
  try {
    return typeof window !== 'undefined' && window.__QUORL_DESKTOP__ === true;
  } catch {
    return false;
  }
}

function ipc(): ShellIpc {
  const bridge = typeof window !== 'undefined' ? window.__QUORL_IPC__ : undefined;
  if (!bridge) throw new Error('the desktop shell bridge is not available');
  return bridge;
}

/** Calls a shell command; rejects with the shell's error text. */
export function invokeShell<T = unknown>(name: string, args?: unknown, options?: { headers?: Record<string, string> }): Promise<T> {
  try {
    return ipc().invoke(name, args, options) as Promise<T>;
  } catch (error) {
    return Promise.reject(error);
  }
}

export function createShellChannel<T>(onmessage: (message: T) => void): ShellChannel<T> {
  const channel = new (ipc().Channel)<T>();
  channel.onmessage = onmessage;
  return channel;
}
