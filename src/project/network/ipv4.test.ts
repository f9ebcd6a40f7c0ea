import { describe, expect, it } from 'vitest';
import { formatIpv4, normalizeMacAddress, parseIpv4 } from './ipv4';

describe('parseIpv4 edge cases', () => {
  it.each([
    ['255.255.255.255', 4294967295],
    ['10.0.0.0', 167772160],
    ['\u00a01.2.3.4\n', 16909060],
    ['1.2.3.4.', null],
    ['.1.2.3', null],
    ['1..3.4', null],
    ['1.2.3.4.5', null],
    ['1.2.3.00', null],
    ['1.2.3.0100', null],
    ['1.2.3.256', null],
    ['1.2.3.999', null],
    ['1.2.3. 4', null],
    ['+1.2.3.4', null],
    ['1.2.3.4a', null],
    ['١.2.3.4', null],
    ['', null],
  ])('%j parses to %s', (text, value) => expect(parseIpv4(text)).toBe(value));

  it('refuses what is not text', () => {
    for (const value of [null, undefined, 16909060, ['1', '2', '3', '4']]) expect(parseIpv4(value)).toBeNull();
  });
});

describe('formatIpv4', () => {
  it.each([
    [0, '0.0.0.0'],
    [4294967295, '255.255.255.255'],
    [3232235777, '192.168.1.1'],
  ])('%s reads %s', (n, text) => {
    expect(formatIpv4(n)).toBe(text);
    expect(parseIpv4(text)).toBe(n);
  });
});

describe('normalizeMacAddress', () => {
  it.each([
    ['aa:Bb:cc:dd:ee:0f', 'AA:BB:CC:DD:EE:0F'],
    ['aa-bb-cc-dd-ee-ff', 'AA:BB:CC:DD:EE:FF'],
    ['aabb.ccdd.eeff', 'AA:BB:CC:DD:EE:FF'],
    [' aa:bb:cc:dd:ee:ff\n', 'AA:BB:CC:DD:EE:FF'],
    ['aa:bb:cc:dd:ee', null],
    ['aa:bb:cc:dd:ee:fg', null],
    ['aa:bb:cc:dd:ee:ff:00', null],
  ])('%j reads %s', (text, mac) => expect(normalizeMacAddress(text)).toBe(mac));
});
