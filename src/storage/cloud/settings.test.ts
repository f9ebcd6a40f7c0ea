import { afterEach, describe, expect, it, vi } from 'vitest';
import { cloudSettings, SERVED_ENDPOINTS_GLOBAL } from './settings';

const BUILT = {
  url: 'http://127.0.0.1:54321',
  publishableKey: 'sb_publishable_QuorlLocalStandIn_DevKey0000000',
  fileServiceUrl: 'http://127.0.0.1:54331',
  objectStorageUrl: 'http://127.0.0.1:54332',
};

describe('cloudSettings', () => {
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    ['nothing served', undefined, BUILT],
    ['the empty file of a hosted deployment', {}, BUILT],
    [
      "a local run's backend on ports of its own",
      { url: 'http://127.0.0.1:41001/', publishableKey: 'sb_publishable_other', fileServiceUrl: 'http://127.0.0.1:41002/', objectStorageUrl: 'http://127.0.0.1:41003/' },
      { url: 'http://127.0.0.1:41001', publishableKey: 'sb_publishable_other', fileServiceUrl: 'http://127.0.0.1:41002', objectStorageUrl: 'http://127.0.0.1:41003' },
    ],
    ['only the backend', { url: 'http://127.0.0.1:41001/' }, { ...BUILT, url: 'http://127.0.0.1:41001' }],
    [
      'fields that are no http(s) address or no single word',
      { url: "javascript:alert('x')", fileServiceUrl: 42, objectStorageUrl: 'not a url', publishableKey: 'two words' },
      BUILT,
    ],
    ['something other than an object', 'http://127.0.0.1:41001/', BUILT],
  ])('%s', (_case, served, expected) => {
    vi.stubGlobal(SERVED_ENDPOINTS_GLOBAL, served);
    expect(cloudSettings()).toEqual(expected);
  });
});
