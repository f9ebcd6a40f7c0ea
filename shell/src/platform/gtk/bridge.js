// Injected by the desktop host before any page script, in the top frame of the main window.
// It defines the desktop flag and the bridge the page's wrapper uses:
//   window.__QUORL_DESKTOP__ === true
//   window.__QUORL_IPC__.invoke(name, args?, options?) -> Promise
//   new window.__QUORL_IPC__.Channel(onmessage?)
(() => {
  'use strict';
  if (window.__QUORL_IPC__) return;

  const messages = window.webkit.messageHandlers.quorl;
  const ipcBase = `${location.origin}/__ipc__/`;
  const channels = new Map();
  let nextChannelId = 1;

  // Messages arrive with an index; one that overtakes its predecessor waits for it, and the end
  // marker closes the channel only after every earlier message was delivered.
  class Channel {
    #id = nextChannelId++;
    #next = 0;
    #held = new Map();
    onmessage = () => {};

    constructor(onmessage) {
      if (typeof onmessage === 'function') this.onmessage = onmessage;
      channels.set(this.#id, this);
    }

    get id() {
      return this.#id;
    }

    toJSON() {
      return { __quorlChannel: this.#id };
    }

    receive(index, end, payload) {
      this.#held.set(index, { end, payload });
      while (this.#held.has(this.#next)) {
        const message = this.#held.get(this.#next);
        this.#held.delete(this.#next);
        this.#next += 1;
        if (message.end) {
          channels.delete(this.#id);
          return;
        }
        try {
          this.onmessage(message.payload);
        } catch (error) {
          console.error(error);
        }
      }
    }
  }

  function deliver(id, index, end, text) {
    const channel = channels.get(id);
    if (channel) channel.receive(index, end, JSON.parse(text));
  }

  function plainHeaders(headers) {
    const out = {};
    if (!headers) return out;
    const entries = headers instanceof Headers ? headers.entries() : Object.entries(headers);
    for (const [name, value] of entries) out[String(name).toLowerCase()] = String(value);
    return out;
  }

  const isBytes = (value) => value instanceof ArrayBuffer || ArrayBuffer.isView(value);
  const asText = (error) => (typeof error === 'string' ? error : String(error?.message ?? error));

  // Raw bodies and byte results travel over the host's own scheme: script messages cannot
  // carry binary data. The marker header is one a plain form cannot send.
  async function post(path, body, headers) {
    let response;
    try {
      response = await fetch(ipcBase + path, {
        method: 'POST',
        body,
        headers: { ...headers, 'x-quorl-ipc': '1' },
      });
    } catch (error) {
      throw asText(error);
    }
    const kind = response.headers.get('x-quorl-answer');
    if (kind === 'bytes') return response.arrayBuffer();
    const text = await response.text();
    if (kind === 'json') return JSON.parse(text);
    throw text;
  }

  async function invoke(name, args, options) {
    const headers = plainHeaders(options?.headers);
    if (isBytes(args)) return post(encodeURIComponent(name), args, headers);
    let message;
    try {
      message = JSON.stringify({ cmd: String(name), args: args === undefined ? {} : args, headers });
    } catch (error) {
      throw asText(error);
    }
    let envelope;
    try {
      envelope = JSON.parse(await messages.postMessage(message));
    } catch (error) {
      throw asText(error);
    }
    if ('err' in envelope) throw envelope.err;
    if ('bytes' in envelope) return post(`__take__/${envelope.bytes}`, null, {});
    return envelope.ok;
  }

  // Links meant for a new browsing context open in the system's browser instead.
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const link = event.target instanceof Element ? event.target.closest('a[href]') : null;
    if (!link) return;
    if (link.target !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try {
      url = new URL(link.href, document.baseURI);
    } catch {
      return;
    }
    if (!['http:', 'https:', 'mailto:', 'tel:'].includes(url.protocol)) return;
    event.preventDefault();
    invoke('plugin:opener|open_url', { url: url.href }).catch((error) => console.warn(error));
  });

  const bridge = { invoke, Channel };
  Object.defineProperty(bridge, '__deliver', { value: deliver });
  Object.freeze(bridge);
  Object.defineProperty(window, '__QUORL_IPC__', { value: bridge });
  Object.defineProperty(window, '__QUORL_DESKTOP__', { value: true });
})();
