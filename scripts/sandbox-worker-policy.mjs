// The agent sandbox worker is built under a fixed name and served with its own locked policy: it
// may load scripts of its own origin and compile WebAssembly, and reach nothing else.
export const SANDBOX_WORKER_FILE = 'assets/agent-sandbox-worker.js';
export const SANDBOX_WORKER_POLICY = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'";
