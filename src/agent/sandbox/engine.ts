// The script engine: QuickJS compiled to WebAssembly, its bytes carried inside the module (no
// fetch), loaded only when the worker is told to start.
import type { EngineLoader } from './runSandboxWorker';

export const loadQuickJsEngine: EngineLoader = async (memory, stderr) => {
  const [{ newQuickJSWASMModuleFromVariant, newVariant }, { default: releaseSync }] = await Promise.all([
    import('quickjs-emscripten-core'),
    import('@jitl/quickjs-singlefile-browser-release-sync'),
  ]);
  const variant = newVariant(releaseSync, {
    ...(memory ? { wasmMemory: memory } : {}),
    emscriptenModule: { print: () => {}, printErr: stderr } as never,
  });
  return newQuickJSWASMModuleFromVariant(variant);
};
