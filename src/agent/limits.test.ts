import { describe, expect, it } from 'vitest';
import { agentAccessLimits, withLimits } from './limits';
import { HostError, toHostError } from './hostError';

describe('agent access limits', () => {
  it('holds 73 entries, the relay start limits among them, and cannot be changed', () => {
    expect(Object.keys(agentAccessLimits)).toHaveLength(73);
    expect(agentAccessLimits).toMatchObject({
      relayPort: 47821,
      relayMaxBodyBytes: 524_288,
      relayMaxResponseBytes: 2_097_152,
      relayRequestTimeoutMs: 100_000,
      relayMaxInflight: 8,
      disableInnerDeadline: false,
    });
    expect(Object.isFrozen(agentAccessLimits)).toBe(true);
  });

  it.each([[undefined], [{}], [null]])('withLimits(%o) equals the defaults and is frozen', (overrides) => {
    const merged = withLimits(overrides);
    expect(merged).toEqual(agentAccessLimits);
    expect(merged).not.toBe(agentAccessLimits);
    expect(() => {
      (merged as { deadlineMs: number }).deadlineMs = 1;
    }).toThrow(TypeError);
  });

  it('an override replaces only its own key', () => {
    const merged = withLimits({ deadlineMs: 200, disableInnerDeadline: true });
    expect(merged.deadlineMs).toBe(200);
    expect(merged.disableInnerDeadline).toBe(true);
    expect(merged.killGraceMs).toBe(250);
    expect(agentAccessLimits.deadlineMs).toBe(5_000);
  });
});

describe('host errors', () => {
  it.each([
    ['timeout', 'timeout', '[timeout] The operation took too long.'],
    ['not_available', 'not_available', '[not_available] The requested data is not available.'],
    ['nope', 'internal', '[internal] Internal error.'],
    [undefined, 'internal', '[internal] Internal error.'],
    ['toString', 'internal', '[internal] Internal error.'],
  ])('code %o gives %s', (given, code, message) => {
    const error = new HostError(given);
    expect(error).toMatchObject({ name: 'HostError', code, message });
  });

  it('toHostError passes a HostError through and hides every other text', () => {
    const tooLarge = new HostError('too_large');
    expect(toHostError(tooLarge)).toBe(tooLarge);
    const hidden = toHostError(new Error('disk full'));
    expect(hidden.code).toBe('internal');
    expect(JSON.stringify({ ...hidden, message: hidden.message, stack: hidden.stack })).not.toContain('disk full');
    expect(toHostError('disk full').message).toBe('[internal] Internal error.');
  });
});
