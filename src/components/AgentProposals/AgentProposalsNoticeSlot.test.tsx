import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, render, screen } from '@testing-library/react';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import { setLocalDataOwner } from '../../storage/localDataOwner';
import { getProposalSources } from '../../agent/proposals/sources';
import type { ProposalDraft } from '../../agent/proposals/inbox';
import { AgentProposalsNoticeSlot } from './AgentProposalsNoticeSlot';

const desktop = vi.hoisted(() => ({ on: true }));
vi.mock('../../utils/runtimeInfo', async (original) => ({ ...(await original<typeof import('../../utils/runtimeInfo')>()), isDesktop: () => desktop.on }));

const draft = (key: string): ProposalDraft => ({
  v: 1,
  accountId: 'acct-1',
  consentId: 'c1',
  clientLabel: 'Assistente',
  kind: 'new',
  scopeKey: JSON.stringify(['acct-1', 'c1', 'new', key]),
  idempotencyKey: key,
  payloadHash: 'a'.repeat(64),
  catalogueHash: 'b'.repeat(64),
  target: { name: `Progetto ${key}` },
  batch: { ops: [] } as never,
  ids: {} as never,
  note: null,
  effects: { devicesAdded: 0, connectionsAdded: 0, devicesChanged: 0, connectionsChanged: 0, zonesAdded: 0, racksAdded: 0, floorsAdded: 0 },
});

beforeEach(() => {
  freshStorageEnvironment();
  setLocalDataOwner('acct-1');
});
afterEach(cleanup);

describe('the notice slot of the application root', () => {
  it('in the desktop app shows the proposals an agent just sent, through the page’s own inbox', async () => {
    desktop.on = true;
    render(<AgentProposalsNoticeSlot projectId={null} />);
    await act(async () => {
      await getProposalSources().inbox.submit(draft('k1'), () => true);
    });
    expect(await screen.findByRole('button', { name: 'Proposta di un agente AI: 1 da esaminare' }, { timeout: 5_000 })).toBeTruthy();
  });

  it('outside the desktop app renders nothing', () => {
    desktop.on = false;
    const { container } = render(<AgentProposalsNoticeSlot projectId={null} />);
    expect(container.innerHTML).toBe('');
  });
});
