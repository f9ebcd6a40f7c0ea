import { afterEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from './libraryEntries';
import { BUILTIN_PORT_TYPES, arePortTypesCompatible, getPortTypes, isNetworkPortType, removePortTypeOverride, resultingPortType, savePortTypeOverride } from './portTypes';

afterEach(() => resetLibraryEntries());

describe('built-in signal types', () => {
  it('ships the 32 types in catalogue order with simple shapes filled in the type colour', () => {
    expect(BUILTIN_PORT_TYPES).toHaveLength(32);
    expect(BUILTIN_PORT_TYPES[0].id).toBe('lan');
    expect(BUILTIN_PORT_TYPES[31].id).toBe('powercon');
    const lan = getPortTypes().get('lan');
    expect(lan.shape).toEqual({ kind: 'rect', widthMm: 16, heightMm: 13.5, color: '#2563eb', borderColor: '#0f172a', borderWidth: 0.5 });
    expect(getPortTypes().get('starlink').fixedLengthMeters).toBe(25);
    expect(BUILTIN_PORT_TYPES.some((t) => t.compatibleWith)).toBe(false);
  });

  it('answers an unknown id with the unknown type instead of nothing', () => {
    const t = getPortTypes().get('mystery');
    expect(t).toMatchObject({ id: 'mystery', label: 'Segnale sconosciuto (mystery)', connector: '?', shortLabel: '?', color: '#94a3b8' });
  });
});

describe('compatibility and the signal type of a cable', () => {
  it.each([
    ['lan', 'dante', true, 'dante'],
    ['speaker-terminal', 'speaker', true, 'speaker'],
    ['any', 'any', true, 'any'],
    ['any', 'video', true, 'video'],
    ['video', 'lan', false, 'video'],
  ])('%s with %s: compatible %s, cable %s', (a, b, compatible, result) => {
    expect(arePortTypesCompatible(a, b)).toBe(compatible);
    expect(arePortTypesCompatible(b, a)).toBe(compatible);
    expect(resultingPortType(a, b)).toBe(result);
  });

  it('lets one side of a custom type declare compatibility, which also makes it a network port', () => {
    savePortTypeOverride('poe-custom', { label: 'Custom', connector: 'X', shortLabel: 'X', color: '#000000', compatibleWith: ['lan'] });
    expect(arePortTypesCompatible('lan', 'poe-custom')).toBe(true);
    expect(arePortTypesCompatible('poe-custom', 'lan')).toBe(true);
    expect(isNetworkPortType('poe-custom')).toBe(true);
    expect(isNetworkPortType('any')).toBe(false);
  });
});

describe('overrides', () => {
  it('keeps the untouched fields of a built-in and stores a cleared field as null', () => {
    savePortTypeOverride('video', { color: '#000000' });
    expect(getPortTypes().get('video')).toMatchObject({ color: '#000000', connector: 'HDMI', maxLengthMeters: 10 });
    savePortTypeOverride('lan', { maxLengthMeters: undefined });
    expect(getPortTypes().get('lan').maxLengthMeters).toBeNull();
  });

  it('never deletes a built-in type but deletes a custom one', () => {
    savePortTypeOverride('custom-x', { label: 'X', connector: 'X', shortLabel: 'X', color: '#111111' });
    removePortTypeOverride('lan');
    removePortTypeOverride('custom-x');
    expect(getPortTypes().has('lan')).toBe(true);
    expect(getPortTypes().has('custom-x')).toBe(false);
  });

  it('returns the same merged map while the entries did not change', () => {
    expect(getPortTypes()).toBe(getPortTypes());
  });
});
