// A simulated device's network: requests and WebSocket frames pass through here, where a seeded
// schedule drops, repeats, delays and reorders them, loses the answers of requests the backend did
// carry out, or cuts the device off altogether.
import WebSocket from 'ws';

export interface FaultRates {
  /** A request never reaches the backend. */
  dropRequest: number;
  /** The backend carries a request out, but its answer is lost on the way back. */
  loseAnswer: number;
  /** The request reaches the backend twice. */
  duplicateRequest: number;
  /** Extra delay before sending, up to this many milliseconds. */
  maxRequestDelayMs: number;
  /** Frames of realtime sockets, in either direction. */
  dropFrame: number;
  duplicateFrame: number;
  reorderFrame: number;
  maxFrameDelayMs: number;
}

export const NO_FAULTS: FaultRates = Object.freeze({
  dropRequest: 0,
  loseAnswer: 0,
  duplicateRequest: 0,
  maxRequestDelayMs: 0,
  dropFrame: 0,
  duplicateFrame: 0,
  reorderFrame: 0,
  maxFrameDelayMs: 0,
});

export interface NetworkControl {
  setRates(rates: FaultRates): void;
  /** Every socket closes and nothing new gets through until `heal`. */
  cut(): void;
  heal(): void;
  /** Closes every open socket once, as a network change would; new ones connect as usual. */
  dropSockets(): void;
  readonly fetch: typeof fetch;
  readonly WebSocket: typeof WebSocket;
}

const networkFailure = () => new TypeError('fetch failed');

/**
 * `random` decides every fault; `realFetch` and `realTimeout` are the unscaled platform ones (the
 * device's own timers may run faster than real time).
 */
export function createNetwork(random: () => number, realFetch: typeof fetch, realTimeout: typeof setTimeout): NetworkControl {
  let rates: FaultRates = NO_FAULTS;
  let isCut = false;
  const sockets = new Set<FaultySocket>();
  const wait = (ms: number) => (ms > 0 ? new Promise((resolve) => realTimeout(resolve, ms)) : Promise.resolve());

  const faultyFetch: typeof fetch = async (input, init) => {
    if (isCut) throw networkFailure();
    const current = rates;
    await wait(random() * current.maxRequestDelayMs);
    if (isCut || random() < current.dropRequest) throw networkFailure();
    const request = new Request(input, init);
    if (random() < current.duplicateRequest) {
      const twin = request.clone();
      void realFetch(twin).then((answer) => answer.arrayBuffer(), () => undefined);
    }
    const answer = await realFetch(request);
    if (isCut || random() < current.loseAnswer) {
      await answer.arrayBuffer().catch(() => undefined);
      throw networkFailure();
    }
    return answer;
  };

  class FaultySocket extends WebSocket {
    private held: Array<() => void> = [];
    constructor(address: string | URL, protocols?: string | string[]) {
      // A cut-off device reaches nothing: the connection fails at once.
      super(isCut ? 'ws://127.0.0.1:9/' : address, protocols);
      sockets.add(this);
      this.addListener('close', () => sockets.delete(this));
    }

    override send(data: unknown, ...rest: unknown[]): void {
      const current = rates;
      if (random() < current.dropFrame) return;
      const deliver = () => {
        if (this.readyState === WebSocket.OPEN) (super.send as (...args: unknown[]) => void).call(this, data, ...rest);
      };
      const times = random() < current.duplicateFrame ? 2 : 1;
      for (let i = 0; i < times; i += 1) {
        if (current.maxFrameDelayMs > 0) realTimeout(deliver, random() * current.maxFrameDelayMs);
        else deliver();
      }
    }

    pageHandler: ((event: WebSocket.MessageEvent) => void) | null = null;
    wrapped: ((event: WebSocket.MessageEvent) => void) | null = null;

    /** Incoming frames go through the same schedule before the page sees them. */
    receive(event: WebSocket.MessageEvent, handler: (event: WebSocket.MessageEvent) => void): void {
      const current = rates;
      if (random() < current.dropFrame) return;
      const deliver = () => handler(event);
      if (random() < current.reorderFrame) {
        // Held back until the next frame has been delivered.
        this.held.push(deliver);
        return;
      }
      const times = random() < current.duplicateFrame ? 2 : 1;
      for (let i = 0; i < times; i += 1) {
        if (current.maxFrameDelayMs > 0) realTimeout(deliver, random() * current.maxFrameDelayMs);
        else deliver();
      }
      for (const late of this.held.splice(0)) late();
    }
  }

  // The page sets `onmessage`; the handler it sets is reached only through `receive`.
  Object.defineProperty(FaultySocket.prototype, 'onmessage', {
    configurable: true,
    get(this: FaultySocket) {
      return this.pageHandler;
    },
    set(this: FaultySocket, handler: ((event: WebSocket.MessageEvent) => void) | null) {
      if (this.wrapped) this.removeEventListener('message', this.wrapped);
      this.pageHandler = handler;
      this.wrapped = handler ? (event) => this.receive(event, handler) : null;
      if (this.wrapped) this.addEventListener('message', this.wrapped);
    },
  });

  return {
    setRates(next) {
      rates = next;
    },
    cut() {
      isCut = true;
      for (const socket of sockets) socket.terminate();
    },
    heal() {
      isCut = false;
    },
    dropSockets() {
      for (const socket of sockets) socket.terminate();
    },
    fetch: faultyFetch,
    WebSocket: FaultySocket as unknown as typeof WebSocket,
  };
}

