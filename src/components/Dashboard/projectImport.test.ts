// @vitest-environment node
import { beforeEach, describe, expect, it } from 'vitest';
import { exportProjectBackup, listProjects, loadProjectBundle, putAttachmentBlob, setLocalDataOwner } from '../../storage';
import { freshStorageEnvironment } from '../../storage/testing/storageTestEnv';
import { sampleBundle, SAMPLE_BYTES } from '../../storage/backup/backupTestProject';
import { importProjectFile } from './projectImport';

const file = (name: string, text: string) => new File([text], name, { type: 'application/json' });
const quotaFull = async (): Promise<never> => {
  throw new DOMException('full', 'QuotaExceededError');
};

beforeEach(() => {
  freshStorageEnvironment();
  setLocalDataOwner('user-1');
});

async function backupMissingOneAttachment(): Promise<string> {
  const kept = await putAttachmentBlob(new Blob([SAMPLE_BYTES]));
  const exported = await exportProjectBackup({ projectId: 'proj-x', name: 'Sala prove', bundle: sampleBundle({ kept, gone: 'blob-missing' }) });
  return exported.blob.text();
}

describe('importing a project file', () => {
  it.each([
    ['appunti.txt', '{"devices": []}', 'Formato non supportato: per importare un progetto serve un backup .quorl o un file .json esportato da questa app.'],
    ['rotto.json', '{"devices": [', 'File non valido: non è un JSON leggibile (file corrotto o non è un export di questa app).'],
    ['senza.json', '{"connections": []}', 'File non valido: non sembra un progetto esportato da questa app (manca il campo "devices").'],
    ['lista.json', '[1, 2]', 'File non valido: non sembra un progetto esportato da questa app (manca il campo "devices").'],
    ['finto.quorl', '{"format": "quorl-project-backup"}', 'Backup non valido: versione del formato mancante.'],
  ])('%s is refused with its reason and creates nothing', async (name, text, error) => {
    expect(await importProjectFile(file(name, text))).toEqual({ ok: false, error });
    expect(await listProjects()).toEqual([]);
  });

  it('creates an exported project named after the file, with its lists made sound', async () => {
    const outcome = await importProjectFile(file('Teatro.v2.json', JSON.stringify({ devices: [{ id: 'dev-1-aaaaa', typeId: 't' }], connections: 'not a list' })));
    if (!outcome.ok) throw new Error(outcome.error);
    const [meta] = await listProjects();
    expect(meta).toMatchObject({ id: outcome.projectId, name: 'Teatro.v2' });
    expect(await loadProjectBundle(outcome.projectId)).toMatchObject({ devices: [{ id: 'dev-1-aaaaa' }], connections: [] });
  });

  it('imports a backup with a missing attachment and says what stays unavailable', async () => {
    const outcome = await importProjectFile(file('Sala prove.quorl', await backupMissingOneAttachment()));
    expect(outcome).toMatchObject({ ok: true });
    // One attachment and the snapshots of the three revisions were not in the file.
    expect(outcome.ok && outcome.message).toBe(
      'Backup importato come nuovo progetto. 4 tra allegati/istantanee di revisione non erano nel backup: restano segnati come non disponibili.',
    );
    expect((await listProjects()).map((p) => p.name)).toEqual(['Sala prove']);
  });

  it.each([
    ['a backup', 'Sala prove.quorl', 'Spazio di archiviazione del browser esaurito — impossibile importare il backup qui.'],
    [
      'an exported project',
      'Sala prove.json',
      'Spazio di archiviazione del browser esaurito — il progetto è troppo grande per essere importato qui. Libera spazio o riduci le planimetrie/immagini del progetto.',
    ],
  ])('full storage refuses %s and leaves nothing', async (_kind, name, error) => {
    const text = name.endsWith('.quorl') ? await backupMissingOneAttachment() : '{"devices": []}';
    expect(await importProjectFile(file(name, text), { importProjectBackup: quotaFull, createProject: quotaFull })).toEqual({ ok: false, error });
    expect(await listProjects()).toEqual([]);
  });
});
