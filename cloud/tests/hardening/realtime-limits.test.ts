import { describe, expect, it } from 'vitest';
import WebSocket from 'ws';
import { backend } from '../contract/support';
import { apiHeaders } from './support';

const socketUrl = `${backend.url.replace('http', 'ws')}realtime/v1/websocket?apikey=${backend.publishableKey}&vsn=2.0.0`;

async function openSocket(): Promise<{ socket: WebSocket; replies: unknown[][] }> {
  const socket = new WebSocket(socketUrl);
  await new Promise((resolve, reject) => socket.once('open', resolve).once('error', reject));
  const replies: unknown[][] = [];
  socket.on('message', (data, binary) => {
    if (!binary) replies.push(JSON.parse(String(data)));
  });
  return { socket, replies };
}

function join(socket: WebSocket, ref: string, topic: string, bindings = 0) {
  const changes = Array.from({ length: bindings }, () => ({ event: 'INSERT', schema: 'public', table: 'contract_items' }));
  socket.send(JSON.stringify([ref, ref, `realtime:${topic}`, 'phx_join', { config: { postgres_changes: changes } }]));
}

const replyTo = (replies: unknown[][], ref: string) =>
  replies.find((r) => r[1] === ref && r[3] === 'phx_reply')?.[4] as { status: string } | undefined;

describe('realtime limits', () => {
  it('cap the channels of one socket and the bindings of one join', async () => {
    const { socket, replies } = await openSocket();
    for (let n = 0; n < 100; ++n) join(socket, `j${n}`, `room-${n}`);
    join(socket, 'one-too-many', 'room-100');
    join(socket, 'rejoin', 'room-7', 1);
    await expect.poll(() => replyTo(replies, 'rejoin')).toBeDefined();
    expect(replyTo(replies, 'j99')?.status).toBe('ok');
    expect(replyTo(replies, 'one-too-many')?.status).toBe('error');
    expect(replyTo(replies, 'rejoin')?.status).toBe('ok'); // joining a channel again takes no new place
    socket.close();

    const second = await openSocket();
    join(second.socket, 'wide', 'room-wide', 101);
    await expect.poll(() => replyTo(second.replies, 'wide')?.status).toBe('error');
    second.socket.close();
  });

  it('close a subscriber that lets its messages pile up unread', async () => {
    const { socket, replies } = await openSocket();
    join(socket, 'sub', 'flood');
    await expect.poll(() => replyTo(replies, 'sub')?.status).toBe('ok');
    let closed = false;
    socket.on('close', () => (closed = true));
    // Stops reading: what the gateway sends now piles up in its queue for this socket.
    (socket as unknown as { _socket: { pause(): void } })._socket.pause();
    const payload = { blob: 'x'.repeat(900 * 1024) };
    const body = JSON.stringify({ messages: [{ topic: 'flood', event: 'big', payload }] });
    for (let n = 0; n < 40 && !closed; ++n) {
      const response = await fetch(`${backend.url}realtime/v1/api/broadcast`, { method: 'POST', headers: apiHeaders, body });
      expect(response.status).toBe(202);
    }
    (socket as unknown as { _socket: { resume(): void } })._socket.resume();
    await expect.poll(() => closed, { timeout: 10_000 }).toBe(true);
  });
});
