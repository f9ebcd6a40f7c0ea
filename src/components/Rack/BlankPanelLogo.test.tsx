import { act, cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { waitForSheetReady } from '../../print/engine/sheetReady';
import { logoCanvasSize } from './logoTone';

const download = vi.hoisted(() => vi.fn());
vi.mock('../../storage/files/fileService', () => ({ downloadProjectFile: download }));

const { BlankPanelLogo, BLANK_PANEL_LOGO_WAIT_MS } = await import('./BlankPanelLogo');

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  download.mockReset();
});

const box = { x: 0, y: 0, w: 40, h: 14 };
const sheetWith = (logo: { dataUrl?: string | null; fileId?: string | null }) =>
  render(
    <div data-role="sheet">
      <svg>
        <BlankPanelLogo {...logo} box={box} surfaceBackground="#ffffff" />
      </svg>
    </div>,
  ).container.firstElementChild!;

describe('a custom blank panel logo on a sheet being exported', () => {
  it('holds nothing up when the panel has no logo', async () => {
    await expect(waitForSheetReady(sheetWith({}))).resolves.toBeUndefined();
  });

  it('fails the export with its own message when the stored logo cannot be had', async () => {
    download.mockResolvedValue(null);
    const sheet = sheetWith({ fileId: 'file-logo' });
    await act(async () => {});
    await expect(waitForSheetReady(sheet)).rejects.toThrow("Impossibile caricare il logo di un pannello cieco personalizzato necessario all'esportazione PDF");
  });

  it('fails once the wait runs out while the logo is still loading, and not before', async () => {
    vi.useFakeTimers();
    download.mockReturnValue(new Promise(() => {}));
    const sheet = sheetWith({ fileId: 'file-logo' });
    let outcome: unknown = 'waiting';
    void waitForSheetReady(sheet).then(
      () => (outcome = 'ready'),
      (error: Error) => (outcome = error.message),
    );
    await vi.advanceTimersByTimeAsync(BLANK_PANEL_LOGO_WAIT_MS - 1);
    expect(outcome).toBe('waiting');
    await vi.advanceTimersByTimeAsync(1);
    expect(outcome).toBe('Timeout in attesa del logo di un pannello cieco personalizzato');
  });
});

describe('logo census canvas', () => {
  it.each([
    [2000, 1000, { width: 512, height: 256 }],
    [100, 300, { width: 100, height: 300 }],
    [0, 0, { width: 256, height: 256 }],
    [Number.NaN, 40, { width: 256, height: 256 }],
  ])('%s × %s', (width, height, size) => {
    expect(logoCanvasSize(width, height)).toEqual(size);
  });
});
