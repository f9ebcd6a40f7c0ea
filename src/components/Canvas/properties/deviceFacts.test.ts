import { describe, expect, it } from 'vitest';
import { dinModuleWidthFromText, dinModuleWidthOf, kitMemberPlacement } from './deviceMounting';
import { graphicsStatusOf } from './graphicsStatus';

describe('the graphics status line of a drawing', () => {
  it.each([
    ['a verified drawing with everything', { graphicsStatus: 'native-verified', accuracy: 'accurate', layoutBasis: 'logical', source: { sourceName: 'Scheda tecnica' } }, 'Quorl — verificato', ' · accurato · disposizione logica, non fisica · Scheda tecnica', false],
    ['a legacy drawing', { graphicsStatus: 'legacy' }, 'Legacy', '', true],
    ['a generic drawing of approximate accuracy', { graphicsStatus: 'native-generic', accuracy: 'approximate', layoutBasis: 'physical' }, 'Quorl — generico', ' · approssimativo', false],
    ['unknown values, shown as they are', { graphicsStatus: 'scanned', accuracy: 'rough', source: { sourceName: '' } }, 'scanned', ' · rough', false],
    ['a status named like an object member', { graphicsStatus: 'toString', accuracy: 'constructor' }, 'toString', ' · constructor', false],
    ['a source that is not a record', { graphicsStatus: 'native-source-based', source: 'web' }, 'Quorl — da fonte ufficiale', '', false],
  ])('%s', (_name, drawing, status, details, legacy) => {
    expect(graphicsStatusOf({ elements: [], ...drawing })).toEqual({ status, details, legacy });
  });

  it.each([[null], [undefined], ['text'], [{ elements: [] }], [{ graphicsStatus: '' }], [{ graphicsStatus: { x: 1 } }]])('shows nothing for %j', (drawing) => {
    expect(graphicsStatusOf(drawing)).toBeNull();
  });
});

describe('the DIN width of a device', () => {
  it.each([
    ['3', 3],
    [' 12 ', 12],
    ['0', null],
    ['1.5', null],
    ['-2', null],
    ['', null],
    ['due', null],
  ])('typed %j stores %j', (text, width) => {
    expect(dinModuleWidthFromText(text)).toBe(width);
  });

  it.each([[{}, 2], [{ dinModuleWidth: 4 }, 4], [{ dinModuleWidth: 0 }, 2], [{ dinModuleWidth: 'x' }, 2]])('%j shows %i modules', (device, width) => {
    expect(dinModuleWidthOf(device)).toBe(width);
  });
});

describe('where a kit member sits', () => {
  const racks = [{ id: 'r1', name: 'Rack A' }, { id: 'r2', name: '' }];
  const drawings = [{ id: 'd1', name: 'Piano terra' }];
  it.each([
    ['in a rack and on a plan', { rackId: 'r1', rackPosition: 12, layoutDrawingId: 'd1' }, 'Rack A · U12 · Disegno Piano terra'],
    ['nowhere', { rackId: null, layoutDrawingId: null }, 'Non assegnato · Non posizionato'],
    ['in a rack without position', { rackId: 'r1', rackPosition: null, layoutDrawingId: null }, 'Rack A · U— · Non posizionato'],
    ['in a deleted rack, on a deleted plan', { rackId: 'gone', rackPosition: 3, layoutDrawingId: 'gone' }, '— · U3 · Disegno —'],
    ['in a rack without a name', { rackId: 'r2', rackPosition: 1 }, '— · U1 · Non posizionato'],
  ])('%s', (_name, member, text) => {
    expect(kitMemberPlacement(member, racks, drawings)).toBe(text);
  });
});
