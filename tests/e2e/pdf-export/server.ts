// Serves a built harness with the web deployment's own server and headers, plus one image path
// that never answers, on a free loopback port.
import type { IncomingMessage, ServerResponse } from 'node:http';
import { createWebServer } from '../../../scripts/serve-web.mjs';

export interface HarnessServer {
  url: string;
  close: () => Promise<void>;
}

export async function serveHarness(root: string): Promise<HarnessServer> {
  const server = createWebServer(root);
  const [serveStatic] = server.listeners('request') as Array<(req: IncomingMessage, res: ServerResponse) => void>;
  server.removeAllListeners('request');
  const held: ServerResponse[] = [];
  server.on('request', (req: IncomingMessage, res: ServerResponse) => {
    if (req.url?.startsWith('/never.png')) held.push(res);
    else serveStatic(req, res);
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address() as { port: number };
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () =>
      new Promise<void>((resolve) => {
        held.forEach((res) => res.destroy());
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
