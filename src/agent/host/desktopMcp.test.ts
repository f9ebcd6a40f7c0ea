// The desktop app's agent host is started over the page's real neighbours: agents can propose,
// and approvals can reach the project store and the open editor.
import 'fake-indexeddb/auto';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { AgentAccessHostOptions } from './agentAccessHost';

const started = vi.hoisted(() => ({ options: null as AgentAccessHostOptions | null }));
vi.mock('../../utils/runtimeInfo', async (original) => ({ ...(await original<object>()), getRuntimeInfo: async () => ({ version: '1.0.0', runtime: 'desktop' }) }));
vi.mock('../relay/shellRelay', () => ({ loadShellRelay: async () => ({}) }));
vi.mock('./agentAccessHost', () => ({
  createAgentAccessHost: (options: AgentAccessHostOptions) => {
    started.options = options;
    return { start: async () => undefined, stop: async () => undefined };
  },
}));

const { startDesktopMcp, stopDesktopMcp } = await import('./desktopMcp');

afterEach(() => stopDesktopMcp());

describe('the desktop agent host', () => {
  it('is given the page’s proposal sources, with the project store and the open editor', async () => {
    await startDesktopMcp({ spawn: () => ({}) as never });
    const sources = started.options?.proposalSources;
    expect(sources).toBeTruthy();
    expect(sources).toMatchObject({ inbox: expect.any(Object), catalogue: expect.any(Object), store: expect.any(Object), editor: expect.any(Object) });
    expect(typeof sources!.inbox.submit).toBe('function');
  });
});
