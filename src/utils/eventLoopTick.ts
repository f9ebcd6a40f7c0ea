// Back to the event loop through a message-channel round trip. Timers are throttled in hidden
// windows and animation frames stop there; a message round trip is neither.
export function yieldToEventLoop(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}
