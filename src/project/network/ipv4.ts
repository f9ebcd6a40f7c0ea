// IPv4 arithmetic on unsigned 32-bit numbers, CIDR parsing and the next free address of a subnet.

import type { NetworkInterface, Subnet } from '../records';

const DOT = 46;
const ZERO = 48;
const NINE = 57;

/** Four dotted parts of 0–255 without leading zeros; read character by character, as every address of a plan is. */
export function parseIpv4(text: unknown): number | null {
  if (typeof text !== 'string') return null;
  const s = text.trim();
  let n = 0;
  let part = 0;
  let digits = 0;
  let parts = 0;
  for (let i = 0; i <= s.length; i += 1) {
    // The end of the text closes the last part as a dot does.
    const c = i < s.length ? s.charCodeAt(i) : DOT;
    if (c === DOT) {
      if (digits === 0 || part > 255 || parts === 4) return null;
      n = n * 256 + part;
      parts += 1;
      part = 0;
      digits = 0;
    } else {
      if (c < ZERO || c > NINE || digits === 3 || (digits > 0 && part === 0)) return null;
      part = part * 10 + (c - ZERO);
      digits += 1;
    }
  }
  return parts === 4 ? n : null;
}

export const formatIpv4 = (n: number): string =>
  Number.isInteger(n) && n >= 0 && n <= 0xffffffff
    ? `${n >>> 24}.${(n >>> 16) & 255}.${(n >>> 8) & 255}.${n & 255}`
    : [24, 16, 8, 0].map((s) => Math.floor(n / 2 ** s) % 256).join('.');

export const prefixMask = (n: number): number => (n <= 0 ? 0 : (0xffffffff - (2 ** (32 - n) - 1)) >>> 0);

export interface Cidr {
  prefix: number;
  mask: number;
  network: number;
  last: number;
  size: number;
  broadcast: number | null;
  firstHost: number;
  lastHost: number;
  hostCount: number;
  hostBitsSet: boolean;
  text: string;
  netmask: string;
}

export function parseCidr(text: unknown): Cidr | null {
  if (typeof text !== 'string') return null;
  const parts = text.trim().split('/');
  if (parts.length !== 2 || !/^\d{1,2}$/.test(parts[1])) return null;
  const prefix = Number(parts[1]);
  if (prefix > 32) return null;
  const address = parseIpv4(parts[0]);
  if (address === null) return null;
  const size = 2 ** (32 - prefix);
  const network = Math.floor(address / size) * size;
  const last = network + size - 1;
  const tiny = prefix >= 31;
  return {
    prefix,
    mask: prefixMask(prefix),
    network,
    last,
    size,
    broadcast: tiny ? null : last,
    firstHost: tiny ? network : network + 1,
    lastHost: tiny ? last : last - 1,
    hostCount: tiny ? size : Math.max(0, size - 2),
    hostBitsSet: address !== network,
    text: `${formatIpv4(network)}/${prefix}`,
    netmask: formatIpv4(prefixMask(prefix)),
  };
}

export const cidrContains = (cidr: Cidr, n: number): boolean => cidr.network <= n && n <= cidr.last;

export function classifyIpv4(text: unknown, cidr: Cidr | null): string[] {
  const n = parseIpv4(text);
  return n === null ? ['invalid'] : classifyIpv4Address(n, cidr);
}

/** What is wrong with a parsed address in its subnet, for callers that have parsed it already. */
export function classifyIpv4Address(n: number, cidr: Cidr | null): string[] {
  if (!cidr) return [];
  if (!cidrContains(cidr, n)) return ['outside'];
  if (cidr.prefix < 31 && n === cidr.network) return ['network-address'];
  if (cidr.broadcast !== null && n === cidr.broadcast) return ['broadcast-address'];
  return [];
}

export const looksLikeIpv6 = (text: unknown): boolean => typeof text === 'string' && text.includes(':');
export const isValidVlanId = (n: unknown): boolean => Number.isInteger(n) && (n as number) >= 1 && (n as number) <= 4094;

const COLON_MAC = /^[0-9a-fA-F]{2}(?::[0-9a-fA-F]{2}){5}$/;

export function normalizeMacAddress(text: unknown): string | null {
  if (typeof text !== 'string') return null;
  // Most MACs are typed with colons already: only their case changes.
  if (COLON_MAC.test(text)) return text.toUpperCase();
  const hex = text.replace(/[\s:.-]/g, '');
  if (!/^[0-9a-fA-F]{12}$/.test(hex)) return null;
  return hex.toUpperCase().match(/../g)!.join(':');
}

function takenAddresses(subnet: Subnet, interfaces: ReadonlyArray<NetworkInterface>): Set<number> {
  const taken = new Set<number>();
  for (const i of interfaces) {
    if (i.mode === 'static') {
      const n = parseIpv4(i.ipv4);
      if (n !== null) taken.add(n);
    }
    const observed = parseIpv4(i.observedIp);
    if (observed !== null) taken.add(observed);
  }
  const gateway = parseIpv4(subnet.gateway);
  if (gateway !== null) taken.add(gateway);
  return taken;
}

/**
 * The first free host of the subnet, whatever its size: the DHCP range is jumped over, and the walk
 * ends after at most one more address than are taken, so no cap on examined addresses is needed.
 */
export function nextAvailableIpv4(subnet: Subnet, interfaces: ReadonlyArray<NetworkInterface>): string | null {
  const cidr = parseCidr(subnet.cidr);
  if (!cidr) return null;
  const taken = takenAddresses(subnet, interfaces);
  const dhcpStart = parseIpv4(subnet.dhcpStart);
  const dhcpEnd = parseIpv4(subnet.dhcpEnd);
  const inDhcp = (n: number) => dhcpStart !== null && dhcpEnd !== null && n >= dhcpStart && n <= dhcpEnd;
  for (let n = cidr.firstHost; n <= cidr.lastHost; n += 1) {
    if (inDhcp(n)) {
      n = dhcpEnd as number;
      continue;
    }
    if (!taken.has(n)) return formatIpv4(n);
  }
  return null;
}

export function subnetUsage(subnet: Subnet, interfaces: ReadonlyArray<NetworkInterface>) {
  const cidr = parseCidr(subnet.cidr);
  if (!cidr) return null;
  const members = interfaces.filter((i) => i.subnetId === subnet.id).length;
  const statics = new Set<number>();
  for (const i of interfaces) {
    if (i.mode !== 'static') continue;
    const n = parseIpv4(i.ipv4);
    if (n !== null && cidrContains(cidr, n)) statics.add(n);
  }
  const s = parseIpv4(subnet.dhcpStart);
  const e = parseIpv4(subnet.dhcpEnd);
  const dhcpSize = s !== null && e !== null && e >= s ? e - s + 1 : 0;
  const gateway = parseIpv4(subnet.gateway) !== null ? 1 : 0;
  return { cidr, members, staticUsed: statics.size, dhcpSize, free: Math.max(0, cidr.hostCount - statics.size - dhcpSize - gateway) };
}
