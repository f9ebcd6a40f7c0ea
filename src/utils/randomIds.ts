// Random parts of identifiers, from the platform's secure source where there is one.

const BASE36 = '0123456789abcdefghijklmnopqrstuvwxyz';

// Asking the platform for a few bytes at a time costs more than the bytes: ids made in bulk (an
// imported project's devices) draw from a pool that is filled in one call.
const POOL_SIZE = 4096;
let pool: Uint8Array = new Uint8Array(0);
let poolAt = 0;

function freshBytes(count: number): Uint8Array {
  const bytes = new Uint8Array(count);
  const crypto = globalThis.crypto;
  if (typeof crypto?.getRandomValues === 'function') crypto.getRandomValues(bytes);
  else for (let i = 0; i < count; i++) bytes[i] = Math.floor(Math.random() * 256);
  return bytes;
}

function randomBytes(count: number): Uint8Array {
  if (count > POOL_SIZE) return freshBytes(count);
  if (poolAt + count > pool.length) {
    pool = freshBytes(POOL_SIZE);
    poolAt = 0;
  }
  poolAt += count;
  return pool.slice(poolAt - count, poolAt);
}

export function randomBase36(length: number): string {
  let out = '';
  for (const b of randomBytes(length)) out += BASE36[b % 36];
  return out;
}

/** A version-4 UUID, also where the platform lacks its own. */
export function randomUuid(): string {
  const crypto = globalThis.crypto;
  if (typeof crypto?.randomUUID === 'function') return crypto.randomUUID();
  const bytes = randomBytes(16);
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  const hex = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}
