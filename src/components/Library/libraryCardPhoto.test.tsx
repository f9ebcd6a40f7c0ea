import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { LibraryImageStore } from '../../library/images/libraryImageStore';
import { setLibraryImageStoreForTests } from '../../library/images/pageImageStore';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { librarySync, setLibraryScope } from '../../library/sync/librarySync';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { LibraryPalette } from './LibraryPalette';
import { syntheticTypes } from './testing/syntheticTypes';

const FRONT = 'abcdef00-0000-4000-8000-0000000000f1';
const OTHER_FRONT = 'abcdef00-0000-4000-8000-0000000000f2';
const REAR = 'abcdef00-0000-4000-8000-0000000000e1';

type Lease = { url: string; settle: () => void } | null;

/** A photo store whose leases the test answers one by one. */
function controlledStore() {
  const pending = new Map<string, (lease: Lease) => void>();
  const lease = vi.fn(({ assetId }: { scope: string; assetId: string }) => new Promise<Lease>((resolve) => pending.set(assetId, resolve)));
  const store: LibraryImageStore = { getBlob: async () => null, lease, dataUri: async () => null, upload: vi.fn(), copy: vi.fn(), unloadAll: () => undefined };
  const answer = async (assetId: string, value: Lease) => {
    await act(async () => pending.get(assetId)!(value));
  };
  return { store, lease, answer };
}

/** An intersection observer the test drives: elements come into view when it says so. */
class FakeIntersectionObserver {
  static all: FakeIntersectionObserver[] = [];
  readonly watched = new Set<Element>();
  constructor(
    private readonly callback: IntersectionObserverCallback,
    readonly options: IntersectionObserverInit = {},
  ) {
    FakeIntersectionObserver.all.push(this);
  }
  observe(element: Element) {
    this.watched.add(element);
  }
  unobserve(element: Element) {
    this.watched.delete(element);
  }
  disconnect() {
    this.watched.clear();
  }
  static bringIntoView(element: Element) {
    for (const observer of FakeIntersectionObserver.all.filter((o) => o.watched.has(element))) {
      observer.callback([{ target: element, isIntersecting: true } as IntersectionObserverEntry], observer as unknown as IntersectionObserver);
    }
  }
}

function putTypes(types: Array<{ id: string; name: string; images?: unknown }>) {
  const [base] = syntheticTypes(1);
  librarySync.putMany(types.map((type) => ({ kind: 'custom_device', id: type.id, data: { ...base, ...type, partNumber: type.id } })));
}

function renderPalette() {
  render(
    <ConfirmProvider>
      <LibraryPalette onOpen={() => {}} onAdd={() => {}} />
    </ConfirmProvider>,
  );
}

const cardOf = (typeId: string) => document.querySelector<HTMLElement>(`[data-role="library-card"][data-type-id="${typeId}"]`)!;
const photoOf = (typeId: string) => cardOf(typeId).querySelector<HTMLElement>('.library-card__photo');
const search = (text: string) => fireEvent.change(screen.getByPlaceholderText('Cerca dispositivo...'), { target: { value: text } });

beforeEach(() => {
  resetLibraryEntries();
  setLibraryScope('acct:u1');
  FakeIntersectionObserver.all = [];
});
afterEach(() => {
  cleanup();
  setLibraryImageStoreForTests(null);
  vi.unstubAllGlobals();
});

describe('the photo on a library card', () => {
  it.each([
    ['a front photo that arrives is shown, and its lease ends once drawn', { front: { assetId: FRONT } }, 'blob:front', 'ready'],
    ['a front photo that cannot be had leaves the card without a photo', { front: { assetId: FRONT } }, null, 'gone'],
    ['a front photo, with a rear one beside it, is the one shown', { front: { assetId: FRONT }, rear: { assetId: REAR } }, 'blob:front', 'ready'],
  ] as const)('%s', async (_name, images, url, outcome) => {
    const { store, lease, answer } = controlledStore();
    setLibraryImageStoreForTests(store);
    putTypes([{ id: 'photo-type', name: 'Pannello con foto', images }]);
    renderPalette();

    expect(photoOf('photo-type')!.dataset.photo).toBe('loading');
    expect(lease.mock.calls.map(([ref]) => ref)).toEqual([{ scope: 'acct:u1', assetId: FRONT }]);
    const settle = vi.fn();
    await answer(FRONT, url ? { url, settle } : null);

    const photo = photoOf('photo-type');
    if (outcome === 'gone') {
      expect(photo).toBeNull();
      return;
    }
    expect(photo).toBeInstanceOf(HTMLImageElement);
    expect(photo!.getAttribute('src')).toBe(url);
    expect([photo!.getAttribute('width'), photo!.getAttribute('height')]).toEqual(['32', '32']);
    expect(settle).not.toHaveBeenCalled();
    fireEvent.load(photo!);
    expect(settle).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['no photos', undefined],
    ['only a rear photo', { rear: { assetId: REAR } }],
    ['a front slot without a valid asset id', { front: { assetId: 'NOT-AN-ASSET' } }],
  ])('a type with %s shows no photo and asks for none', (_name, images) => {
    const { store, lease } = controlledStore();
    setLibraryImageStoreForTests(store);
    putTypes([{ id: 'plain-type', name: 'Pannello', images }]);
    renderPalette();
    expect(photoOf('plain-type')).toBeNull();
    expect(lease).not.toHaveBeenCalled();
  });

  it('asks for a photo only once its card comes near the view, holding its place meanwhile', async () => {
    vi.stubGlobal('IntersectionObserver', FakeIntersectionObserver);
    const { store, lease, answer } = controlledStore();
    setLibraryImageStoreForTests(store);
    putTypes([
      { id: 'near-type', name: 'A vicino', images: { front: { assetId: FRONT } } },
      { id: 'far-type', name: 'B lontano', images: { front: { assetId: OTHER_FRONT } } },
    ]);
    renderPalette();

    expect([photoOf('near-type')!.dataset.photo, photoOf('far-type')!.dataset.photo]).toEqual(['waiting', 'waiting']);
    expect(lease).not.toHaveBeenCalled();
    // The photos are watched within the scrolling list, not the window.
    const watching = FakeIntersectionObserver.all.find((observer) => observer.watched.has(photoOf('near-type')!))!;
    expect(watching.options.root).toBe(document.querySelector('[data-role="library-list"]'));
    expect(watching.watched.has(photoOf('far-type')!)).toBe(true);

    act(() => FakeIntersectionObserver.bringIntoView(photoOf('near-type')!));
    expect(lease.mock.calls.map(([ref]) => ref.assetId)).toEqual([FRONT]);
    expect(photoOf('near-type')!.dataset.photo).toBe('loading');
    await answer(FRONT, { url: 'blob:near', settle: () => undefined });
    expect(photoOf('near-type')!.getAttribute('src')).toBe('blob:near');
    expect(photoOf('far-type')!.dataset.photo).toBe('waiting');
    expect(lease).toHaveBeenCalledTimes(1);
  });

  it('a card that comes to show another type never shows the last type’s photo meanwhile', async () => {
    const { store, lease, answer } = controlledStore();
    setLibraryImageStoreForTests(store);
    putTypes([
      { id: 'first-type', name: 'Prima foto', images: { front: { assetId: FRONT } } },
      { id: 'second-type', name: 'Seconda foto', images: { front: { assetId: OTHER_FRONT } } },
    ]);
    renderPalette();
    search('prima');
    await answer(FRONT, { url: 'blob:first', settle: () => undefined });
    expect(photoOf('first-type')!.getAttribute('src')).toBe('blob:first');
    const asked = lease.mock.calls.length;

    // The card in the first place now shows the other type.
    search('seconda');
    expect(document.querySelectorAll('[data-role="library-card"]')).toHaveLength(1);
    expect(photoOf('second-type')!.dataset.photo).toBe('loading');
    expect(lease.mock.calls.slice(asked).map(([ref]) => ref.assetId)).toEqual([OTHER_FRONT]);
    await answer(OTHER_FRONT, { url: 'blob:second', settle: () => undefined });
    expect(photoOf('second-type')!.getAttribute('src')).toBe('blob:second');
  });
});
