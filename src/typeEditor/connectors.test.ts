import { describe, expect, it } from 'vitest';
import { connectorLabel, resolveConnector } from './connectors';

const port = (type: string, label: string, connector?: string) => ({ type, label, connector });

describe('the connector of a port', () => {
  it.each([
    ['a LAN port', { id: 'lan', connector: 'RJ45' }, port('lan', 'LAN 1'), 'RJ45 (8P8C)'],
    ['an audio output labelled for five pins', { id: 'audio', connector: 'XLR' }, port('audio', 'OUT 5 PIN'), 'XLR 5 (M)'],
    ['a named variant the type offers', { id: 'audio', connector: 'XLR' }, port('audio', 'IN', 'xlr-3m'), 'XLR 3 (M)'],
    ['a variant the type does not offer', { id: 'lan', connector: 'RJ45' }, port('lan', 'LAN', 'xlr-3m'), 'RJ45 (8P8C)'],
    ['a VGA type without a variant', { id: 'vga', connector: 'VGA / DVI' }, port('vga', 'VIDEO'), 'DE-15 (VGA)'],
    ['a USB port labelled type C', { id: 'usb', connector: 'USB A/C/B' }, port('usb', 'USB-C'), 'USB-C'],
    ['a jack labelled 6,3', { id: 'jack', connector: 'Jack' }, port('jack', 'PHONES 6,3'), 'Jack 6,35 mm'],
    ['a custom type whose connector text names a family', { id: 'custom-x', connector: 'BNC 75' }, port('custom-x', 'IN'), 'BNC'],
    ['a custom type writing RJ-45 with a hyphen', { id: 'custom-y', connector: 'RJ-45' }, port('custom-y', 'IN'), ''],
  ])('of %s', (_name, type, p, label) => {
    expect(connectorLabel(resolveConnector(type, p))).toBe(label);
  });
});
