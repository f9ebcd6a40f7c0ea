import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../library/libraryEntries';
import { kitIntegrityIssues, validateCompositeType, validateCompositeTypeForInsertion } from './kits';
import { reduceProjectStep as step } from './reducer';
import { device, installSyntheticTypes, project } from './testFixtures';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

const addKit = (components: unknown[]) => ({ type: 'ADD_KIT_INSTANCE', productTypeId: 'test-kit', parentLabel: 'Kit', components, x: 100, y: 20, zone: 'Sala', zoneId: null });

describe('kit instances', () => {
  it('needs at least two components', () => {
    const s = project();
    expect(step(s, addKit([{ role: 'a', deviceTypeId: 'test-box-1u' }]))).toBe(s);
  });

  it('adds one device per component, spaced 180 apart, minting the instance id first', () => {
    const next = step(project(), addKit(['a', 'b', 'c'].map((role) => ({ role, deviceTypeId: 'test-box-1u' }))));
    const [inst] = next.kitInstances;
    expect(next.devices.map((d) => d.x)).toEqual([100, 280, 460]);
    expect(next.devices.map((d) => d.label)).toEqual(['Kit — a', 'Kit — b', 'Kit — c']);
    const counter = (id: string) => Number(id.split('-')[1]);
    expect(counter(inst.id)).toBeLessThan(counter(next.devices[0].id));
    expect(inst.components).toEqual(next.devices.map((d) => ({ role: d.kitRole, deviceId: d.id })));
    expect(next.selection).toEqual({ kind: 'device', id: next.devices[0].id });
  });

  it('duplicates an empty component as empty, and refuses an instance sharing a device with another', () => {
    const devs = [device('a', 'test-box-1u', { kitInstanceId: 'k1', kitRole: 'a', rackId: 'r', layoutDrawingId: 'dw' })];
    const k1 = { id: 'k1', productTypeId: 'kit', code: null, components: [{ role: 'a', deviceId: 'a' }, { role: 'b', deviceId: null }] };
    const next = step(project({ devices: devs, kitInstances: [k1] }), { type: 'DUPLICATE_KIT_INSTANCE', kitInstanceId: 'k1' });
    const copy = next.kitInstances[1];
    expect(copy.components[1]).toEqual({ role: 'b', deviceId: null });
    expect(next.devices[1]).toMatchObject({ x: 60, y: 60, rackId: null, layoutDrawingId: null, kitInstanceId: copy.id, kitRole: 'a' });

    const k2 = { id: 'k2', productTypeId: 'kit', code: null, components: [{ role: 'x', deviceId: 'a' }] };
    const shared = project({ devices: devs, kitInstances: [k1, k2] });
    expect(step(shared, { type: 'DUPLICATE_KIT_INSTANCE', kitInstanceId: 'k1' })).toBe(shared);
  });

  it('detaching leaves a plain device without kit keys and an empty component', () => {
    const s = project({ devices: [device('a', 'test-box-1u', { kitInstanceId: 'k1', kitRole: 'a' })], kitInstances: [{ id: 'k1', productTypeId: 'kit', code: null, components: [{ role: 'a', deviceId: 'a' }] }] });
    const next = step(s, { type: 'DETACH_KIT_COMPONENT', kitInstanceId: 'k1', deviceId: 'a' });
    expect('kitInstanceId' in next.devices[0]).toBe(false);
    expect(next.kitInstances[0].components).toEqual([{ role: 'a', deviceId: null }]);
  });
});

describe('kit checks', () => {
  it('reports the composition problems of a kit type', () => {
    const known = [{ id: 'test-box-1u' }];
    const one = validateCompositeType({ id: 'k', compositeComponents: [{ role: 'a', deviceTypeId: 'test-box-1u' }] }, known);
    expect(one.issues[0]).toMatchObject({ type: 'too-few-components', count: 1 });
    const unresolved = { id: 'k', compositeComponents: [{ role: 'a', deviceTypeId: 'test-box-1u' }, { role: 'b', deviceTypeId: 'nowhere' }] };
    expect(validateCompositeType(unresolved, known).valid).toBe(true);
    expect(validateCompositeTypeForInsertion(unresolved, known).valid).toBe(false);
  });

  it('finds a device listed twice, and a device in two kits', () => {
    const devices = [device('a')];
    const issues = kitIntegrityIssues(devices, [
      { id: 'k1', productTypeId: 'x', code: null, components: [{ role: 'r1', deviceId: 'a' }, { role: 'r2', deviceId: 'a' }] },
      { id: 'k2', productTypeId: 'x', code: null, components: [{ role: 'r', deviceId: 'a' }] },
    ]);
    expect(issues.map((i) => i.type)).toContain('duplicate-component-device');
    expect(issues.map((i) => i.type)).toContain('device-in-multiple-kits');
  });
});
