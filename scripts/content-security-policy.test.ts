import { describe, expect, it } from 'vitest';
import { buildContentSecurityPolicy } from './content-security-policy.mjs';

describe('buildContentSecurityPolicy', () => {
  it('lists the configured endpoints in connect-src, the backend also over its socket scheme', () => {
    const policy = buildContentSecurityPolicy({
      backendUrl: 'https://api.example.test/rest',
      fileServiceUrl: 'https://files.example.test/v1',
      objectStorageUrl: 'https://objects.example.test',
    });
    expect(policy.split('; ')).toEqual([
      "default-src 'self'",
      "script-src 'self' 'wasm-unsafe-eval'",
      "style-src 'self' 'unsafe-inline'",
      "img-src 'self' blob: data:",
      "font-src 'self' data:",
      "connect-src 'self' https://api.example.test wss://api.example.test https://files.example.test https://objects.example.test ipc: http://ipc.localhost",
      "worker-src 'self'",
      "object-src 'none'",
      "base-uri 'self'",
      "form-action 'self'",
    ]);
  });

  it('lets a local build reach a loopback stand-in on any port', () => {
    expect(buildContentSecurityPolicy()).toContain("connect-src 'self' http://127.0.0.1:* ws://127.0.0.1:* ipc: http://ipc.localhost");
  });

  it('refuses an endpoint that is not http(s)', () => {
    expect(() => buildContentSecurityPolicy({ backendUrl: "javascript:alert('x')" })).toThrow(/not an http/);
  });
});
