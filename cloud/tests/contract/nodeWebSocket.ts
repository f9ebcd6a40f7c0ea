// Node 20 has no WebSocket of its own; the front end's modules that the contract tests load build
// the page's client when they are imported, and its realtime half needs one.
import WebSocket from 'ws';

if (typeof globalThis.WebSocket === 'undefined') Object.assign(globalThis, { WebSocket });
