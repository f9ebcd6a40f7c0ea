// The code each execute runs inside the engine before the agent's script: host methods as
// asynchronous functions, a console that collects lines, and the result writer.

/** The agent's code becomes the body of an async function whose value is written as JSON. */
export const wrapAgentCode = (code: string): string =>
  `globalThis.__main = async () => { const __v = await (async () => {\n${code}\n})(); return __json(__v); };`;

export function preludeSource(methods: ReadonlyArray<string>): string {
  return `(() => {
  const host = globalThis.__host;
  const log = globalThis.__log;
  delete globalThis.__host;
  delete globalThis.__log;
  const parse = JSON.parse;
  const stringify = JSON.stringify;
  const call = (name) => async (arg) => parse(await host(name, arg === undefined ? '' : stringify(arg)));
  const namespaces = {};
  for (const method of ${JSON.stringify(methods)}) {
    const dot = method.indexOf('.');
    const space = method.slice(0, dot);
    (namespaces[space] ??= {})[method.slice(dot + 1)] = call(method);
  }
  for (const space of Object.keys(namespaces)) {
    Object.defineProperty(globalThis, space, { value: Object.freeze(namespaces[space]), enumerable: true, writable: false, configurable: false });
  }
  Object.defineProperty(globalThis, 'search', { value: call('search'), enumerable: true, writable: false, configurable: false });
  const format = (value) => {
    if (typeof value === 'string') return value;
    if (value === undefined) return 'undefined';
    if (typeof value === 'function' || typeof value === 'symbol') return String(value);
    try {
      const text = stringify(value);
      return text === undefined ? String(value) : text;
    } catch {
      return '[unserialisable]';
    }
  };
  const line = (...args) => { log(args.map(format).join(' ')); };
  Object.defineProperty(globalThis, 'console', {
    value: Object.freeze({ log: line, info: line, warn: line, error: line, debug: line }),
    enumerable: false,
    writable: false,
    configurable: false,
  });
  Object.defineProperty(globalThis, '__json', {
    value: (value) => {
      const text = stringify(value === undefined ? null : value);
      if (typeof text !== 'string') throw new TypeError('result is not JSON-serialisable');
      return text;
    },
    enumerable: false,
  });
  globalThis.__clip = (text, length) => text.slice(0, length);
})();`;
}

export const PRELUDE_CLEANUP = 'delete globalThis.__clip;';
