import { describe, expect, it } from 'vitest';
import { readDxfTexts } from '../../../tests/support/dxfReadBack';
import { seededRandom } from '../../utils/seededRandom';
import { DxfWriter, dxfLayerName, dxfText, nearestAciColor, OffsetDxfTarget, type DxfTarget } from './dxfWriter';

/** The entity section of a file drawn by `draw`, as its lines joined by "|". */
function entityLines(draw: (target: DxfTarget) => void): string {
  const writer = new DxfWriter();
  draw(writer);
  const text = writer.toString();
  const start = text.indexOf('ENTITIES\r\n') + 'ENTITIES\r\n'.length;
  const end = text.lastIndexOf('0\r\nENDSEC\r\n0\r\nEOF');
  return text.slice(start, end).split('\r\n').slice(0, -1).join('|');
}

describe('DXF entities', () => {
  it.each<[string, (t: DxfTarget) => void, string]>([
    ['a line, y turned up', (t) => t.line('PORTS', 1, 2, 3.456, -4), '0|LINE|8|PORTS|10|1.00|20|-2.00|30|0.0|11|3.46|21|4.00|31|0.0'],
    [
      'a polyline with a bulge and a line type',
      (t) => t.polyline('cable', [{ x: 0, y: 0 }, { x: 10, y: 0, bulge: -0.4142135624 }, { x: 10, y: 5 }], true, 'DASHED_INSTALL'),
      '0|POLYLINE|8|CABLE|6|DASHED_INSTALL|66|1|70|1|0|VERTEX|8|CABLE|10|0.00|20|0.00|30|0.0|0|VERTEX|8|CABLE|10|10.00|20|0.00|30|0.0|42|-0.414214|0|VERTEX|8|CABLE|10|10.00|20|-5.00|30|0.0|0|SEQEND',
    ],
    ['a polyline of one point', (t) => t.polyline('X', [{ x: 1, y: 1 }]), ''],
    ['a circle', (t) => t.circle('PORTS', 5, 5, 3), '0|CIRCLE|8|PORTS|10|5.00|20|-5.00|30|0.0|40|3.00'],
    [
      'a text turned and centred',
      (t) => t.text('TEXT-PORT', 2, 3, 3, 'P1', { rotation: 90, hAlign: 1 }),
      '0|TEXT|8|TEXT-PORT|10|2.00|20|-3.00|30|0.0|40|3.00|1|P1|50|90.0|72|1|11|2.00|21|-3.00|31|0.0',
    ],
    ['a plain text', (t) => t.text('T', 2, 3, 4.2, 'Sala è'), '0|TEXT|8|T|10|2.00|20|-3.00|30|0.0|40|4.20|1|Sala \\U+00E8'],
    ['an empty text', (t) => t.text('T', 2, 3, 4, ''), ''],
    ['a sheet at an offset', (t) => new OffsetDxfTarget(t, 420, 10).line('A', 0, 0, 1, 1), '0|LINE|8|A|10|420.00|20|-10.00|30|0.0|11|421.00|21|-11.00|31|0.0'],
  ])('%s', (_name, draw, expected) => {
    expect(entityLines(draw)).toBe(expected);
  });

  it.each([
    ['Cavo ø 5', 'CAVO_5'],
    ['x'.repeat(40), 'X'.repeat(31)],
    ['', 'LAYER'],
    ['cable-hdmi_2', 'CABLE-HDMI_2'],
  ])('layer %j is named %s', (name, expected) => {
    expect(dxfLayerName(name)).toBe(expected);
  });

  it.each([
    ['#FFFF00', 2],
    ['ffff00', 2],
    ['red', 7],
    ['#a78bfa', 9],
    ['#f8fafc', 7],
  ])('colour %s is index %i', (hex, index) => {
    expect(nearestAciColor(hex)).toBe(index);
  });

  it.each([
    ['è', '\\U+00E8'],
    ['uno\r\ndue\ntre', 'uno due tre'],
    ['📡 rete', '? rete'],
    ['\ud800x', '?x'],
  ])('text %j is written %j', (text, expected) => {
    expect(dxfText(text)).toBe(expected);
  });

  it('the first registration of a layer fixes its colour', () => {
    const writer = new DxfWriter();
    expect(writer.ensureLayer('Cavo ø 5', '#ff0000')).toBe('CAVO_5');
    writer.ensureLayer('cavo_5', '#0000ff');
    expect(writer.toString()).toContain('0\r\nLAYER\r\n2\r\nCAVO_5\r\n70\r\n0\r\n62\r\n1\r\n6\r\nCONTINUOUS\r\n');
  });

  it('ends every line with CR LF, the last "EOF" included, and has layer "0" when none was registered', () => {
    const text = new DxfWriter().toString();
    expect(text.endsWith('0\r\nEOF\r\n')).toBe(true);
    expect(text.replace(/\r\n/g, '')).not.toMatch(/[\r\n]/);
    expect(text).toContain('2\r\nLAYER\r\n70\r\n1\r\n0\r\nLAYER\r\n2\r\n0\r\n70\r\n0\r\n62\r\n7\r\n');
    expect(text.startsWith('0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1009\r\n')).toBe(true);
    expect(text).toContain('9\r\n$EXTMIN\r\n10\r\n0.00\r\n20\r\n-297.00\r\n30\r\n0.0\r\n9\r\n$EXTMAX\r\n10\r\n420.00\r\n20\r\n0.00\r\n');
    expect(text).toContain('9\r\n$VIEWSIZE\r\n40\r\n326.70\r\n');
  });
});

describe('DXF read back by a CAD library', () => {
  it('random texts and layer names never break a value, and read back as written', () => {
    // Printable ASCII, controls and line breaks, accented letters, astral characters and lone surrogates.
    const rnd = seededRandom(21);
    const pieces = ['\r', '\n', '\r\n', '\t', '\u0001', 'è', 'ø', '€', '\u2028', '📡', '\ud83d', '\udce1', 'Ω', ' '];
    const randomText = () => {
      let out = '';
      const count = Math.floor(rnd() * 9);
      for (let i = 0; i < count; i++) {
        out += rnd() < 0.5 ? String.fromCharCode(0x20 + Math.floor(rnd() * 95)) : pieces[Math.floor(rnd() * pieces.length)];
      }
      return out;
    };
    const samples = Array.from({ length: 80 }, () => [randomText(), randomText()] as const);
    const files = samples.map(([content, layer]) => {
      const writer = new DxfWriter();
      writer.ensureLayer(layer, '#00ff00');
      writer.text(layer, 10, 10, 3, content);
      return writer.toString();
    });
    for (const file of files) expect(file.split('\r\n').every((line) => !/[\r\n]/.test(line))).toBe(true);
    const read = readDxfTexts(files);
    read.forEach((result, i) => {
      const [content, layer] = samples[i];
      expect(result.errors + result.fixes, result.messages.join('; ')).toBe(0);
      expect(Object.keys(result.layers)).toContain(dxfLayerName(layer));
      const expected = content
        .replace(/\r\n|\r|\n/g, ' ')
        .replace(/[\ud800-\udbff][\udc00-\udfff]|[\ud800-\udfff]/g, '?');
      expect(result.texts.map((t) => t.text)).toEqual(content === '' ? [] : [expected]);
    });
  });
});
