import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { COPIED_MARK_MS, CopyLine } from './CopyLine';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const clipboard = (writeText: ((text: string) => Promise<void>) | undefined) => vi.stubGlobal('navigator', { ...navigator, clipboard: writeText ? { writeText } : undefined });

describe('a copy line', () => {
  it('puts the value on the clipboard and shows "✓" for its moment, then "Copia" again', async () => {
    vi.useFakeTimers();
    const writeText = vi.fn(async () => {});
    clipboard(writeText);
    render(<CopyLine label="IP" value="10.0.1.10" />);
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Copia IP' })));
    expect(writeText).toHaveBeenCalledWith('10.0.1.10');
    expect(screen.getByRole('button', { name: 'Copia IP' }).textContent).toBe('✓');
    act(() => vi.advanceTimersByTime(COPIED_MARK_MS - 1));
    expect(screen.getByRole('button', { name: 'Copia IP' }).textContent).toBe('✓');
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole('button', { name: 'Copia IP' }).textContent).toBe('Copia');
  });

  it.each([
    ['refuses', async () => Promise.reject(new Error('denied'))],
    ['has no clipboard', undefined],
  ])('shows no "✓" when the browser %s', async (_, writeText) => {
    clipboard(writeText);
    render(<CopyLine label="MAC" value="00:11:22:33:44:55" />);
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Copia MAC' })));
    expect(screen.getByRole('button', { name: 'Copia MAC' }).textContent).toBe('Copia');
  });

  it('offers no button for an empty value', () => {
    render(<CopyLine label="Hostname" value="" />);
    expect(screen.queryByRole('button')).toBeNull();
    expect(screen.getByText('—')).toBeTruthy();
  });
});
