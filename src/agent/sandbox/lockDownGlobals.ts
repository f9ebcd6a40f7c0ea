// Evaluated first in the sandbox worker, before the engine loads: the worker keeps no way to the
// network, to storage or to other pages. Imported for its effect only.

const WITHDRAWN = ['fetch', 'XMLHttpRequest', 'WebSocket', 'EventSource', 'indexedDB', 'caches', 'importScripts', 'BroadcastChannel'] as const;

export function lockDownGlobals(scope: object = globalThis): void {
  for (const name of WITHDRAWN) {
    for (let holder: object | null = scope; holder; holder = Object.getPrototypeOf(holder)) {
      try {
        delete (holder as Record<string, unknown>)[name];
      } catch {
        // Not configurable here; replaced below.
      }
    }
    if (name in scope) {
      try {
        Object.defineProperty(scope, name, { value: undefined, writable: false, configurable: false });
      } catch {
        // Nothing more can be done from inside the worker; its content policy still applies.
      }
    }
  }
}

lockDownGlobals();
