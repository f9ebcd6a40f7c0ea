import { beforeEach, describe, expect, it } from 'vitest';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import { setLocalDataOwner } from '../../storage/localDataOwner';
import { getActiveApproval } from './approval';
import { getApprovalRun, getProposalsController } from './controllerPage';
import type { ProposalDraft } from './inbox';
import { getProposalSources } from './sources';

const draft = (accountId: string, key: string): ProposalDraft => ({
  v: 1,
  accountId,
  consentId: 'c1',
  clientLabel: 'Assistente',
  kind: 'new',
  scopeKey: JSON.stringify([accountId, 'c1', 'new', key]),
  idempotencyKey: key,
  payloadHash: 'a'.repeat(64),
  catalogueHash: 'b'.repeat(64),
  target: { name: 'Auditorium' },
  batch: { ops: [] } as never,
  ids: {} as never,
  note: null,
  effects: { devicesAdded: 0, connectionsAdded: 0, devicesChanged: 0, connectionsChanged: 0, zonesAdded: 0, racksAdded: 0, floorsAdded: 0 },
});

beforeEach(() => {
  freshStorageEnvironment();
});

describe('the page’s proposals controller', () => {
  it('lists what the page’s inbox holds for the signed-in account and follows sign-in changes', async () => {
    const sources = getProposalSources();
    expect(getProposalSources()).toBe(sources);
    expect(sources.store && sources.editor).toBeTruthy();
    const controller = getProposalsController();
    expect(getProposalsController()).toBe(controller);
    expect(getApprovalRun()).toBe(getApprovalRun());

    setLocalDataOwner('acct-1');
    const answer = await sources.inbox.submit(draft('acct-1', 'k1'), () => true);
    expect(answer.status).toBe('created');
    await sources.inbox.submit(draft('acct-2', 'k2'), () => true);
    await controller.refresh();
    expect(controller.getState()).toMatchObject({ owner: 'acct-1', loaded: true });
    expect(controller.getState().items.map((item) => [item.kind, item.name, item.state])).toEqual([['new', 'Auditorium', 'pending']]);

    // With agent access off there is no approval: review waits, rejection goes straight to the inbox.
    expect(getActiveApproval()).toBeNull();
    const id = controller.getState().items[0].id;
    await controller.preview(id);
    expect(controller.getState().notices[id]).toEqual({ status: 'unavailable', reason: 'host_off' });
    await controller.reject(id);
    expect(controller.getState().notices[id]).toEqual({ status: 'rejected', reason: null });
    expect(controller.getState().items[0].state).toBe('rejected');

    setLocalDataOwner('acct-2');
    await controller.refresh();
    expect(controller.getState().items.map((item) => item.clientLabel)).toEqual(['Assistente']);
    expect(controller.getState()).toMatchObject({ owner: 'acct-2', notices: {} });
  });
});
