import { describe, expect, it } from 'vitest';
import { canAddVlan, newVlanRecord, proposedVlanColor, switchPortVlanPatch, vlanDeleteQuestion } from './vlanRules';

describe('VLAN rules of the I/O Mapping view', () => {
  it.each([
    ['a port without mode becomes access', '', 'v10', { mode: 'access', untaggedVlanId: 'v10' }],
    ['a trunk stays a trunk', 'trunk', 'v10', { mode: 'trunk', untaggedVlanId: 'v10' }],
    ['a disabled port becomes access', 'disabled', 'v10', { mode: 'access', untaggedVlanId: 'v10' }],
    ['none keeps the mode and clears the VLAN', 'trunk', null, { mode: 'trunk', untaggedVlanId: null }],
  ] as const)('%s', (_name, mode, vlanId, expected) => {
    expect(switchPortVlanPatch({ mode }, vlanId)).toEqual(expected);
  });

  it.each([
    ['nothing typed cannot be added', { number: ' ', name: '' }, [{ number: 10 }], null],
    ['a name only takes the next number', { number: '', name: 'Voce' }, [{ number: 10 }, { number: 30 }], { number: 31, name: 'Voce' }],
    ['the first VLAN without number is 1', { number: '', name: 'Ospiti' }, [], { number: 1, name: 'Ospiti' }],
    ['a number only is named after it', { number: '20', name: '' }, [{ number: 10 }], { number: 20, name: 'VLAN 20' }],
    ['a negative number is refused', { number: '-3', name: 'x' }, [], null],
  ])('%s', (_name, typed, vlans, expected) => {
    const made = newVlanRecord(vlans, { ...typed, color: '#f97316' }, 1_700_000_000_000);
    expect(canAddVlan(typed)).toBe(typed.number.trim() !== '' || typed.name.trim() !== '');
    if (expected === null) expect(made).toBeNull();
    else {
      expect(made).toMatchObject({ ...expected, color: '#f97316' });
      expect(made!.id).toMatch(/^vlan-custom-loyw3v28-\d+$/);
    }
  });

  it('proposes the palette entry after the count, wrapping after eight', () => {
    expect([proposedVlanColor(0), proposedVlanColor(1), proposedVlanColor(7)]).toEqual(['#f97316', '#22c55e', '#38bdf8']);
  });

  it('asks before deleting a VLAN in use, naming what uses it', () => {
    expect(vlanDeleteQuestion({ number: 10, name: 'Video' }, { subnets: 0, interfaces: 0, switchPorts: 0 })).toBeNull();
    expect(vlanDeleteQuestion({ number: 10, name: 'Video' }, { subnets: 1, interfaces: 2, switchPorts: 1 })).toBe(
      'VLAN Video è usata da 1 subnet, 2 interfacce e 1 porta switch. Eliminarla le scollega tutte.',
    );
  });
});
