import { describe, expect, it } from 'vitest';
import type { RackAccessory } from '../../project/records';
import { resolveAccessoryTarget } from './drawingTarget';

const drawer = (fields: Partial<RackAccessory> = {}): RackAccessory => ({ id: 'acc-1', typeId: 'drawer', rackId: 'r1', rackPosition: 3, rackColumn: 'full', ru: 2, label: 'Cassetto regia', customText: '', logoDataUrl: null, logoFileId: null, ...fields });

describe('the drawing editor on a rack accessory', () => {
  it('edits a 450 mm face as high as its units, without ports, and saves its own drawing', () => {
    const resolved = resolveAccessoryTarget({ kind: 'accessory', id: 'acc-1' }, [drawer()])!;
    expect([resolved.title, resolved.faceMm.width, resolved.faceMm.height, resolved.ports]).toEqual(['Cassetto regia', 450, 88.9, []]);
    expect(resolved.patchFor({ elements: [], bodyStyle: null })).toEqual({ customDrawing: { elements: [], bodyStyle: null } });
  });

  it('starts from the accessory own drawing, and finds nothing for a gone accessory or another kind', () => {
    const own = { elements: [{ id: 'l1', kind: 'led', x: 0.5, y: 0.5 }], bodyStyle: { fill: '#111111' } };
    expect(resolveAccessoryTarget({ kind: 'accessory', id: 'acc-1' }, [drawer({ customDrawing: own, label: '' })])).toMatchObject({ title: 'Cassetto', initial: { elements: own.elements } });
    expect(resolveAccessoryTarget({ kind: 'accessory', id: 'gone' }, [drawer()])).toBeNull();
    expect(resolveAccessoryTarget({ kind: 'device', id: 'acc-1' }, [drawer()])).toBeNull();
  });
});
