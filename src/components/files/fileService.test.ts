import { afterEach, describe, expect, it, vi } from 'vitest';
import { chooseSaveTarget, pickFiles, saveBlobAs } from './fileService';
import { cleanFileName, mimeTypeOf } from './fileTypes';

function desktop(answers: Record<string, unknown>) {
  const invoke = vi.fn(async (name: string) => (name in answers ? answers[name] : null));
  window.__QUORL_DESKTOP__ = true;
  window.__QUORL_IPC__ = { invoke, Channel: class {} as never };
  return invoke;
}

afterEach(() => {
  delete window.__QUORL_DESKTOP__;
  delete window.__QUORL_IPC__;
  vi.restoreAllMocks();
  document.body.innerHTML = '';
});

describe('file names and types', () => {
  it.each([
    ['plan.DWG', 'application/octet-stream'],
    ['schema.DXF', 'application/dxf'],
    ['photo.JPG', 'image/jpeg'],
    ['data.xlsx', 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet'],
    ['README', 'application/octet-stream'],
  ])('%s is %s', (name, type) => {
    expect(mimeTypeOf(name)).toBe(type);
  });

  it.each([
    ['Impianto/Sala A.pdf', 'Impianto_Sala A.pdf'],
    ['..\\..\\evil.csv', '_.._evil.csv'],
    ['CON.pdf', '_CON.pdf'],
    ['a\u0007b?.dxf', 'a_b_.dxf'],
    ['  ', 'export'],
  ])('cleans %j to %j', (name, expected) => {
    expect(cleanFileName(name)).toBe(expected);
  });
});

describe('native save dialog', () => {
  it.each([
    ['/home/u/Report', ['pdf'], '/home/u/Report.pdf'],
    ['/home/u/Report.PDF', ['pdf'], '/home/u/Report.PDF'],
  ])('a chosen path %s with extensions %j is written to %s', async (chosen, extensions, expected) => {
    const invoke = desktop({ 'plugin:dialog|save': chosen });
    await saveBlobAs(new Blob(['%PDF']), 'Report', { extensions });
    expect(invoke).toHaveBeenCalledWith('plugin:dialog|save', { defaultPath: 'Report', filters: [{ name: 'File', extensions: ['pdf'] }] }, undefined);
    expect(invoke).toHaveBeenLastCalledWith('plugin:fs|write_file', expect.any(ArrayBuffer), { headers: { 'x-quorl-path': encodeURIComponent(expected) } });
  });

  it('filters on the file name extension when none are given, and writes nothing when cancelled', async () => {
    const invoke = desktop({ 'plugin:dialog|save': null });
    await saveBlobAs(new Blob(['0']), 'schema.dxf');
    expect(invoke).toHaveBeenCalledWith('plugin:dialog|save', { defaultPath: 'schema.dxf', filters: [{ name: 'File', extensions: ['dxf'] }] }, undefined);
    expect(invoke).toHaveBeenCalledOnce();
  });

  it('rejects when the bytes cannot be written', async () => {
    desktop({ 'plugin:dialog|save': '/x.csv' });
    window.__QUORL_IPC__!.invoke = vi.fn(async (name: string) => {
      if (name === 'plugin:fs|write_file') throw 'disk full';
      return '/x.csv';
    });
    await expect(saveBlobAs(new Blob(['a']), 'x.csv')).rejects.toBe('disk full');
  });
});

describe('web save and pick', () => {
  it('downloads under a cleaned name', async () => {
    expect(await chooseSaveTarget('Zona 1/2.pdf')).toEqual({ kind: 'download', fileName: 'Zona 1_2.pdf' });
    const clicks: string[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      clicks.push(this.download);
    });
    URL.createObjectURL = vi.fn(() => 'blob:x');
    URL.revokeObjectURL = vi.fn();
    await saveBlobAs(new Blob(['a']), 'cavi.csv');
    expect(clicks).toEqual(['cavi.csv']);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith('blob:x');
    expect(document.querySelector('a')).toBeNull();
  });

  it('answers the chosen file once, or none when the browser reports a cancel', async () => {
    vi.spyOn(HTMLInputElement.prototype, 'click').mockImplementation(function (this: HTMLInputElement) {
      this.dispatchEvent(new Event('cancel'));
      this.dispatchEvent(new Event('change'));
    });
    expect(await pickFiles('.pdf', ['pdf'])).toBeNull();
    expect(await pickFiles('.pdf', ['pdf'], true)).toEqual([]);
    expect(document.querySelector('input')).toBeNull();
  });

  it('reads natively picked paths into typed files', async () => {
    desktop({ 'plugin:dialog|open': ['C:\\plans\\PIANO.DWG', '/tmp/foto.JPG'], 'plugin:fs|read_file': new TextEncoder().encode('x').buffer });
    const files = await pickFiles({ accept: '.dwg', extensions: ['dwg', 'jpg'], multiple: true });
    expect(files.map((f) => [f.name, f.type])).toEqual([
      ['PIANO.DWG', 'application/octet-stream'],
      ['foto.JPG', 'image/jpeg'],
    ]);
    expect(window.__QUORL_IPC__!.invoke).toHaveBeenCalledWith(
      'plugin:dialog|open', { multiple: true, directory: false, filters: [{ name: 'File', extensions: ['dwg', 'jpg'] }] }, undefined,
    );
  });
});
