import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, renderHook, screen, waitFor } from '@testing-library/react';
import { createBrandAssets, type BrandLogo } from './brandAssets';
import { BrandLogoField } from './BrandLogoField';
import { useBrandLogoUrl } from './useBrandLogoUrl';

let made: string[] = [];
let released: string[] = [];

beforeEach(() => {
  made = [];
  released = [];
  let n = 0;
  URL.createObjectURL = vi.fn((blob: Blob) => {
    const url = `blob:logo-${++n}-${blob.type}`;
    made.push(url);
    return url;
  });
  URL.revokeObjectURL = vi.fn((url: string) => void released.push(url));
});
afterEach(cleanup);

/** A loader whose loads the test finishes one by one, in any order. */
function controlledLoader() {
  const pending = new Map<string, (logo: BrandLogo | null) => void>();
  const load = (assetId: string) => new Promise<BrandLogo | null>((resolve) => pending.set(assetId, resolve));
  const finish = (assetId: string, type: string | null) =>
    act(async () => pending.get(assetId)!(type === null ? null : { blob: new Blob(['x'], { type }), fromDevice: false }));
  return { load, finish };
}

describe('useBrandLogoUrl', () => {
  it('shows only the logo of the newest asset id when an older load finishes last, and releases every URL', async () => {
    const loader = controlledLoader();
    const { result, rerender, unmount } = renderHook(({ id }) => useBrandLogoUrl(id, loader.load), { initialProps: { id: 'old' as string | null } });
    expect(result.current.status).toBe('loading');
    rerender({ id: 'new' });
    await loader.finish('new', 'image/png');
    expect(result.current).toEqual({ status: 'ready', url: 'blob:logo-1-image/png' });
    await loader.finish('old', 'image/jpeg');
    expect(result.current.url).toBe('blob:logo-1-image/png');
    expect(made).toEqual(['blob:logo-1-image/png']);

    rerender({ id: null });
    expect(result.current).toEqual({ status: 'none', url: null });
    expect(released).toEqual(made);
    unmount();
    expect(released).toEqual(made);
  });

  it('releases the URL when the view goes away, and makes none for a load that ends afterwards', async () => {
    const loader = controlledLoader();
    const first = renderHook(() => useBrandLogoUrl('a', loader.load));
    await loader.finish('a', 'image/png');
    first.unmount();
    const second = renderHook(() => useBrandLogoUrl('b', loader.load));
    second.unmount();
    await loader.finish('b', 'image/png');
    expect(made).toHaveLength(1);
    expect(released).toEqual(made);
  });

  it('is unavailable when the logo is neither on the device nor reachable', async () => {
    const loader = controlledLoader();
    const { result } = renderHook(() => useBrandLogoUrl('gone', loader.load));
    await loader.finish('gone', null);
    expect(result.current.status).toBe('unavailable');
  });
});

/** The browser's file picker answers with this file. */
function pickerChooses(file: File) {
  vi.spyOn(HTMLInputElement.prototype, 'click').mockImplementation(function (this: HTMLInputElement) {
    Object.defineProperty(this, 'files', { configurable: true, value: [file] });
    this.dispatchEvent(new Event('change'));
  });
}

describe('BrandLogoField', () => {
  afterEach(() => vi.restoreAllMocks());
  const png = new File([new Uint8Array([0x89, 0x50])], 'logo.png', { type: 'image/png' });

  it('signed out, a chosen file shows the sign-in text, sends nothing and keeps the value', async () => {
    const requests: string[] = [];
    const signedOut = createBrandAssets({
      fileServiceUrl: 'http://files.test',
      accessToken: async () => null,
      fetch: async (input) => {
        requests.push(String(input));
        return new Response('{}');
      },
      cache: { get: async () => null, put: async () => undefined },
    });
    const onChange = vi.fn();
    pickerChooses(png);
    render(<BrandLogoField title="Logo" scopeKey="org:o1" assetId={null} onChange={onChange} upload={signedOut.uploadBrandLogo} />);
    fireEvent.click(screen.getByRole('button', { name: 'Carica logo' }));
    expect(await screen.findByRole('alert')).toHaveProperty('textContent', 'Accedi per gestire i loghi.');
    expect(requests).toEqual([]);
    expect(onChange).not.toHaveBeenCalled();
  });

  it('uploads with its scope key while the button waits, then reports the new asset id', async () => {
    let finish: (id: string) => void = () => {};
    const upload = vi.fn(() => new Promise<string>((resolve) => (finish = resolve)));
    const onChange = vi.fn();
    pickerChooses(png);
    render(<BrandLogoField title="Logo" scopeKey="client:c7" assetId={null} onChange={onChange} upload={upload} />);
    fireEvent.click(screen.getByRole('button', { name: 'Carica logo' }));
    const busy = await screen.findByRole('button', { name: 'Caricamento...' });
    expect(busy).toHaveProperty('disabled', true);
    expect(upload).toHaveBeenCalledWith('client:c7', png);
    await act(async () => finish('asset-new'));
    expect(onChange).toHaveBeenCalledWith('asset-new');
  });

  it('offers removal only with a logo set, and nothing but the picture when read-only', async () => {
    const onChange = vi.fn();
    const { rerender } = render(<BrandLogoField title="Logo" scopeKey="org:o1" assetId="asset-1" onChange={onChange} />);
    fireEvent.click(screen.getByRole('button', { name: 'Rimuovi logo' }));
    expect(onChange).toHaveBeenCalledWith(null);
    rerender(<BrandLogoField title="Logo" scopeKey="org:o1" assetId={null} onChange={onChange} />);
    expect(screen.queryByRole('button', { name: 'Rimuovi logo' })).toBeNull();
    expect(screen.getByText('Nessuno')).toBeTruthy();
    rerender(<BrandLogoField title="Logo" scopeKey="org:o1" assetId="asset-1" readOnly />);
    expect(screen.queryAllByRole('button')).toEqual([]);
    // Signed out here, the logo is on neither the device nor reachable.
    await waitFor(() => expect(screen.getByText('Non disponibile offline')).toBeTruthy());
  });
});
