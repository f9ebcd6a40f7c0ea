// @vitest-environment node
// Site work through the project store: blockers before any dispatch, undo steps of typing, and
// operations that report success only when the project took the change.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { installProjectNeighbours } from '../../project/neighbours';
import type { ProjectState } from '../../project/records';
import { ProjectStoreCore } from '../../project/storeCore';
import { buildOperations } from '../../project/storeOperations';
import { getAttachmentBlob } from '../../storage/attachments';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import { saveAttachmentFile } from './attachmentFiles';
import { cableVerifyBlockers, deviceCommissionBlockers } from './blockers';
import { commissioningReducer } from './reducer';
import { BY, issue, siteProject, testRecord } from './testFixtures';

let clock = 0;
const makeStore = (project: ProjectState = siteProject(), canEdit = true) => {
  const core = new ProjectStoreCore(project, { canEdit, now: () => clock });
  return { core, ops: buildOperations(core) };
};

let uninstall: () => void;
beforeAll(() => {
  uninstall = installProjectNeighbours({ commissioningReducer, deviceCommissionBlockers, cableVerifyBlockers });
});
afterAll(() => uninstall());
beforeEach(() => {
  clock = 1_000_000;
  freshStorageEnvironment();
});

describe('commissioning and verification through the store', () => {
  it('answers the blockers without dispatching, in their order and with what to open', () => {
    const project = siteProject({
      issues: [issue('i1', 1, { priority: 'critical', links: [{ type: 'device', id: 'd3' }] }), issue('i2', 2, { priority: 'critical', links: [{ type: 'connection', id: 'c1' }] })],
    });
    project.connections = [{ ...project.connections[0], code: 'AV-7', testRecords: [testRecord('t', 'fail', { target: 'br-1' })] }, project.connections[1]];
    project.devices = project.devices.map((d) => (d.id === 'd3' ? { ...d, commissioning: { verify: 'fail' } } : d));
    const { core, ops } = makeStore(project);
    const before = core.getHistory();
    expect(ops.commissionDevice('d3', BY)).toEqual({
      ok: false,
      blockers: [
        { code: 'verify-fail', message: 'Verifica funzionale in FAIL' },
        { code: 'cable-fail', message: 'Cavo AV-7 con test FAIL', ref: { type: 'connection', id: 'c1' } },
        { code: 'blocking-issue', message: 'Issue bloccante #1 aperta', ref: { type: 'issue', id: 'i1' } },
      ],
    });
    expect(ops.verifyCable('c1', BY)).toEqual({
      ok: false,
      blockers: [
        { code: 'test-fail', message: 'Ultimo test FAIL' },
        { code: 'blocking-issue', message: 'Issue bloccante #2 aperta', ref: { type: 'issue', id: 'i2' } },
      ],
    });
    expect(ops.verifyCable('ghost')).toEqual({ ok: false, blockers: [{ code: 'missing', message: 'Cavo non trovato' }] });
    expect(core.getHistory()).toBe(before);
  });

  it('commissions and verifies when nothing blocks, stamped with the caller', () => {
    const { core, ops } = makeStore();
    expect(ops.commissionDevice('d1', BY)).toEqual({ ok: true });
    expect(ops.addCableTest('c2', { result: 'pass' }, BY)).toMatch(/^test-[0-9a-f-]{36}$/);
    expect(ops.verifyCable('c2')).toEqual({ ok: true });
    const state = core.getState();
    expect(state.devices[0]).toMatchObject({ commissioningStatus: 'passed', commissioning: { updatedBy: BY } });
    expect(state.connections[1]).toMatchObject({ verifyStatus: 'verificato', verifiedBy: null });
  });

  it('in a read-only project reports nothing as done', () => {
    const { core, ops } = makeStore(siteProject({ issues: [issue('i1', 1)] }), false);
    expect(ops.commissionDevice('d1', BY)).toEqual({ ok: false, blockers: [] });
    expect(ops.addCableTest('c2', { result: 'pass' }, BY)).toBeNull();
    expect(ops.addIssue({ title: 'Cavo tagliato' }, BY)).toBeNull();
    expect(ops.addAttachment({ parent: { type: 'issue', id: 'i1' }, blobId: 'b' }, BY)).toBeNull();
    core.setFlags({ canEdit: true });
    ops.addCableTest('c2', { result: 'pass' }, BY);
    core.setFlags({ canEdit: false });
    expect(ops.verifyCable('c2', BY)).toEqual({ ok: false, blockers: [] });
  });

  it('reports a record the reducer refused as not added', () => {
    const { ops } = makeStore();
    expect(ops.addIssue({ title: '   ' }, BY)).toBeNull();
    expect(ops.addCableTest('c1', { result: 'pass', target: 'no-such-branch' }, BY)).toBeNull();
    expect(ops.addAttachment({ parent: { type: 'connection', id: 'c1' }, blobId: 'b' }, BY)).toBeNull();
    expect(ops.addIssue({ title: 'Valido' }, BY)).toMatch(/^issue-/);
  });
});

describe('undo steps of site work', () => {
  const steps = (core: ProjectStoreCore) => core.getHistory().past.length;
  it.each([
    ['typing serial number within 600 ms', (ops: ReturnType<typeof buildOperations>) => (t: number) => ops.setDeviceFieldData('d1', { serialNumber: `SN${t}` }, BY), 1],
    ['typing an issue title within 600 ms', (ops: ReturnType<typeof buildOperations>) => (t: number) => ops.updateIssue('i1', { title: `Titolo ${t}` }, BY), 1],
    ['changing an issue status within 600 ms', (ops: ReturnType<typeof buildOperations>) => (t: number) => ops.updateIssue('i1', { status: t === 0 ? 'blocked' : 'open' }, BY), 2],
    ['a title with a status within 600 ms', (ops: ReturnType<typeof buildOperations>) => (t: number) => ops.updateIssue('i1', { title: `T${t}`, status: t === 0 ? 'blocked' : 'open' }, BY), 2],
  ])('%s', (_, edit, expected) => {
    const { core, ops } = makeStore(siteProject({ issues: [issue('i1', 1)] }));
    const start = core.getState();
    for (const t of [0, 300]) {
      clock = 1_000_000 + t;
      edit(ops)(t);
    }
    expect(steps(core)).toBe(expected);
    while (steps(core) > 0) ops.undo();
    expect(core.getState().issues).toBe(start.issues);
    expect(core.getState().devices).toBe(start.devices);
  });

  it('undoing the removal of an issue brings its attachments back with their bytes still stored', async () => {
    const { core, ops } = makeStore(siteProject({ issues: [issue('i1', 1)] }));
    const file = Object.assign(new Blob(['foto del quadro'], { type: 'image/jpeg' }), { name: 'quadro.jpg' });
    expect(await saveAttachmentFile({ file, parent: { type: 'issue', id: 'i1' }, addAttachment: ops.addAttachment, actor: BY })).toBeNull();
    const [attachment] = core.getState().attachments;
    expect(attachment).toMatchObject({ name: 'quadro.jpg', mimeType: 'image/jpeg', size: 15, parent: { type: 'issue', id: 'i1' }, createdBy: BY });
    ops.removeIssue('i1');
    expect(core.getState()).toMatchObject({ issues: [], attachments: [] });
    ops.undo();
    expect(core.getState().attachments).toEqual([attachment]);
    expect(await (await getAttachmentBlob(attachment.blobId as string))?.text()).toBe('foto del quadro');
  });

  it('a file the read-only project cannot take is reported and its stored bytes removed', async () => {
    const { core, ops } = makeStore(siteProject(), false);
    let storedBlob = '';
    const addAttachment = (fields: { blobId: string }, actor: unknown) => {
      storedBlob = fields.blobId;
      return ops.addAttachment(fields, actor);
    };
    const file = Object.assign(new Blob(['x']), { name: 'nota.txt' });
    expect(await saveAttachmentFile({ file, parent: { type: 'device', id: 'd1' }, addAttachment, actor: BY })).toBe('Impossibile salvare il file su questo dispositivo.');
    expect(storedBlob).toMatch(/^blob-/);
    expect(await getAttachmentBlob(storedBlob)).toBeNull();
    expect(core.getState().attachments).toEqual([]);
  });
});
