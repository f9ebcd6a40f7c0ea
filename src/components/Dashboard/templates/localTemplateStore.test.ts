import { beforeEach, describe, expect, it } from 'vitest';
import { act, renderHook, waitFor } from '@testing-library/react';
import { setLocalDataOwner } from '../../../storage';
import { requestResult } from '../../../storage/idb';
import { freshStorageEnvironment } from '../../../storage/testing/storageTestEnv';
import {
  countLocalTemplates,
  deleteLocalTemplate,
  listLocalTemplates,
  loadLocalTemplate,
  saveLocalTemplate,
  TEMPLATES_DB,
  useLocalTemplates,
} from './localTemplateStore';
import { buildProjectTemplate } from './projectTemplate';

const template = (id: string, name: string) => buildProjectTemplate({ devices: [{ id: 'd1', commissioningStatus: 'ok' }] }, { id, name });
const NOT_HERE = 'Modello non trovato su questo dispositivo.';

beforeEach(() => {
  freshStorageEnvironment();
});

describe('the local template store', () => {
  it('keeps each account\'s templates to itself, yet counts every one of the device', async () => {
    setLocalDataOwner('ada');
    await saveLocalTemplate(template('tpl-a2', 'uffici'));
    await saveLocalTemplate(template('tpl-a1', 'Albergo'));
    setLocalDataOwner('bruno');
    await saveLocalTemplate(template('tpl-b', 'Bruno'));
    await expect(saveLocalTemplate(template('tpl-a1', 'preso'))).rejects.toThrow(NOT_HERE);
    expect(await listLocalTemplates()).toEqual([expect.objectContaining({ id: 'tpl-b', ownerUserId: 'bruno' })]);
    expect(await loadLocalTemplate('tpl-a1')).toEqual({ ok: false, error: NOT_HERE });
    await deleteLocalTemplate('tpl-a1');
    expect(await countLocalTemplates()).toBe(3);

    setLocalDataOwner('ada');
    const listed = await listLocalTemplates();
    expect(listed.map((t) => t.name)).toEqual(['Albergo', 'uffici']);
    expect(listed[0]).not.toHaveProperty('json');
    expect(listed[0].sizeBytes).toBe(JSON.stringify(template('tpl-a1', 'Albergo')).length);
    const loaded = await loadLocalTemplate('tpl-a1');
    expect(loaded.ok && loaded.template.content.devices).toEqual([{ id: 'd1' }]);

    setLocalDataOwner(null);
    expect(await listLocalTemplates()).toEqual([]);
    await expect(saveLocalTemplate(template('tpl-x', 'x'))).rejects.toThrow();
    await expect(deleteLocalTemplate('tpl-a1')).rejects.toThrow();
    expect(await countLocalTemplates()).toBe(3);
  });

  it('reports a record whose text does not parse as damaged', async () => {
    setLocalDataOwner('ada');
    await saveLocalTemplate(template('tpl-1', 'Uno'));
    const db = await new Promise<IDBDatabase>((resolve) => {
      const open = indexedDB.open(TEMPLATES_DB, 1);
      open.onsuccess = () => resolve(open.result);
    });
    const store = db.transaction('templates', 'readwrite').objectStore('templates');
    const record = await requestResult(store.get('tpl-1'));
    await requestResult(db.transaction('templates', 'readwrite').objectStore('templates').put({ ...record, json: '{"format":' }));
    db.close();
    expect(await loadLocalTemplate('tpl-1')).toEqual({ ok: false, error: 'Modello danneggiato: non leggibile.' });
  });

  it('gives the signed-in account\'s list to the screens and follows saves, deletions and account changes', async () => {
    setLocalDataOwner('ada');
    const { result } = renderHook(() => useLocalTemplates());
    expect(result.current).toBeNull();
    await waitFor(() => expect(result.current).toEqual([]));
    await act(() => saveLocalTemplate(template('tpl-1', 'Uno')));
    await waitFor(() => expect(result.current?.map((t) => t.id)).toEqual(['tpl-1']));
    act(() => setLocalDataOwner('bruno'));
    await waitFor(() => expect(result.current).toEqual([]));
    act(() => setLocalDataOwner('ada'));
    await waitFor(() => expect(result.current?.length).toBe(1));
    await act(() => deleteLocalTemplate('tpl-1'));
    await waitFor(() => expect(result.current).toEqual([]));
  });
});
