import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { beforeEach, describe, expect, it } from 'vitest';
import { jsPDF } from 'jspdf';
import { pdfPages, pdfText } from '../../../tests/support/pdfReadBack';
import { serveInterFonts } from '../testing/serveInterFonts';
import { embedInterFont } from '../engine/interFont';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { cable, device, installSyntheticTypes } from '../../project/testFixtures';
import { frontPanelPages, type FrontPanelPagesInput } from './frontPanelPages';
import { switchesOfScope } from './useFrontPanelPrintPages';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

const input = (fields: Partial<FrontPanelPagesInput> = {}): FrontPanelPagesInput => {
  const switches = [device('sw1', 'test-box-2u', { label: 'Switch regia', zone: 'Regia' }), device('sw2', 'test-box-2u', { label: 'Switch sala' })];
  const devices = [...switches, device('cam', 'test-box-1u', { label: 'Camera 1' })];
  return {
    switches,
    devices,
    connections: [cable('c1', ['cam', 'p1'], ['sw1', 'p1'], { code: 'NET-01' })],
    switchPorts: [],
    vlans: [{ id: 'v10', number: 10, name: 'Video', color: '#f97316' }],
    zones: [],
    floors: [],
    titleBlock: { projectName: 'Teatro' },
    subView: 'vlan',
    labelMode: 'cable',
    logoSrc: null,
    customerLogoSrc: null,
    ...fields,
  };
};

async function writePdf(pagesInput: FrontPanelPagesInput) {
  const pages = frontPanelPages(pagesInput);
  serveInterFonts();
  const pdf = new jsPDF({ unit: 'mm', compress: true, putOnlyUsedFonts: true, orientation: 'landscape', format: 'a3' });
  await embedInterFont(pdf);
  for (const [i, page] of pages.entries()) {
    if (i > 0) pdf.addPage('a3', 'landscape');
    await page.drawVector!(pdf, { current: i + 1, total: pages.length });
  }
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-io-print-')), 'io.pdf');
  fs.writeFileSync(file, Buffer.from(pdf.output('arraybuffer')));
  return { file, ids: pages.map((p) => p.id), kinds: pages.map((p) => p.kind) };
}

describe('printed I/O Mapping', () => {
  it('puts a cover and an index before one sheet per switch, in the view\'s labels and legend', async () => {
    const { file, ids, kinds } = await writePdf(input());
    expect(ids).toEqual(['frontPanel-cover', 'frontPanel-index-1', 'frontPanel-switch-sw1', 'frontPanel-switch-sw2']);
    expect(kinds.slice(2)).toEqual(['switch', 'switch']);
    expect(pdfPages(file)).toHaveLength(4);
    const index = pdfText(file, { first: 2, last: 2 });
    expect(index).toContain('Switch regia — Regia');
    const sheet = pdfText(file, { first: 3, last: 3 });
    expect(sheet).toContain('Switch regia');
    expect(sheet).toContain('NET-01');
    expect(sheet).toContain('10 · Video');
  });

  it('prints one switch alone, without cover, with the status legend', async () => {
    const { file, ids } = await writePdf(input({ switches: input().switches.slice(1), subView: 'panel' }));
    expect(ids).toEqual(['frontPanel-switch-sw2']);
    expect(pdfText(file, { first: 1, last: 1 })).toContain('Link a cascata');
  });

  it.each([
    ['every switch', 'all', ['sw1', 'sw2']],
    ['one switch', { kind: 'switch', id: 'sw2' }, ['sw2']],
    ['a zone', { kind: 'zone', zone: 'Regia' }, ['sw1']],
  ])('chooses the switches of %s', (_name, scope, ids) => {
    expect(switchesOfScope(input().switches, scope).map((d) => d.id)).toEqual(ids);
  });
});
