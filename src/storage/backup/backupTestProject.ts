// Test support: a small, plainly synthetic project with history and attachments.
import { emptyProjectBundle } from '../emptyProjectBundle';

export const SAMPLE_BYTES = new TextEncoder().encode('synthetic attachment bytes \u0000\u00ff');

export function sampleBundle(blobIds: { kept: string; gone: string }): Record<string, unknown> {
  return {
    ...emptyProjectBundle(),
    devices: [{ id: 'dev-1-aaaaa', typeId: 'generic-test-device', label: 'Test device 1' }],
    connections: [{ id: 'cbl-1-bbbbb', from: 'dev-1-aaaaa', to: 'dev-1-aaaaa' }],
    attachments: [
      { id: 'att-kept', parentId: 'dev-1-aaaaa', name: 'photo.bin', mime: 'application/x-test', blobId: blobIds.kept },
      { id: 'att-gone', parentId: 'dev-1-aaaaa', name: 'lost.bin', mime: 'application/x-test', blobId: blobIds.gone },
    ],
    revisions: [
      { id: 'rev-old-1', number: 1, name: 'First' },
      { id: 'rev-old-2', number: 2, name: 'Restore point', restoredFrom: 'rev-old-1' },
      { id: 'rev-old-3', number: 3, name: 'No snapshot kept' },
    ],
    auditEvents: [
      { id: 'evt-1', type: 'revision_created', target: { type: 'revision', id: 'rev-old-1' } },
      { id: 'evt-2', type: 'revision_restored', target: { type: 'revision', id: 'rev-old-2' }, meta: { preRestoreRevisionId: 'rev-old-1' } },
      { id: 'evt-3', type: 'device_added', target: { type: 'device', id: 'rev-old-1' } },
    ],
    zones: [{ id: 'zone-1', name: 'Test zone' }],
    cloudProjectId: 'cloud-should-not-travel',
    accessToken: 'secret-should-not-travel',
  };
}
