// Agent tokens and their digests. A token exists only in the answer that creates it; the device
// and the relay keep nothing but the SHA-256 digest.

export const AGENT_TOKEN_PREFIX = 'qrl_';

export function randomHex(byteCount: number): string {
  const bytes = new Uint8Array(byteCount);
  crypto.getRandomValues(bytes);
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

/** `qrl_` and 64 lower-case hex digits from 32 secure random bytes. */
export const mintAgentToken = (): string => AGENT_TOKEN_PREFIX + randomHex(32);

/** Lower-case hex SHA-256 of the text's UTF-8 bytes. */
export async function sha256Hex(text: string): Promise<string> {
  const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text));
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
}

/** Compares every character whatever the first difference, so the time says nothing of where it is. */
export function constantTimeEqual(a: string, b: string): boolean {
  if (a.length !== b.length) return false;
  let diff = 0;
  for (let i = 0; i < a.length; i += 1) diff |= a.charCodeAt(i) ^ b.charCodeAt(i);
  return diff === 0;
}
