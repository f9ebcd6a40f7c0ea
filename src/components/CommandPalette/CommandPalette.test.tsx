import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { CommandPalette } from './CommandPalette';
import type { PaletteGroup } from './paletteTypes';
import { isCommandPaletteKey } from './paletteHotkey';
import { useRegisterCommands, useRegisteredCommands } from './registeredCommands';

afterEach(cleanup);

function groupsFor(runs: Record<string, () => void>) {
  return (query: string): PaletteGroup[] =>
    query === 'zzz'
      ? []
      : [
          { key: 'a', label: 'Dispositivi', items: [{ key: 'd1', title: 'Uno', actions: [{ label: 'Apri', run: runs.one }] }] },
          {
            key: 'b',
            label: 'Vai a',
            note: 'nota',
            items: [
              { key: 'v1', title: 'Due', actions: [{ label: 'Apri', run: runs.two }, { label: 'Altro', run: runs.other }] },
              { key: 'v2', title: 'Tre', actions: [{ label: 'Mostra', run: runs.three, keepOpen: true }] },
            ],
          },
        ];
}

function setup() {
  const runs = { one: vi.fn(), two: vi.fn(), other: vi.fn(), three: vi.fn() };
  const onClose = vi.fn();
  render(<CommandPalette open onClose={onClose} getGroups={groupsFor(runs)} />);
  const input = screen.getByRole('searchbox');
  const active = () => document.querySelector('[data-active="true"]')?.getAttribute('data-result');
  return { runs, onClose, input, active };
}

describe('CommandPalette', () => {
  it('moves through items of all groups with the arrows, never past the ends, and runs the active one on Enter', () => {
    const { runs, onClose, input, active } = setup();
    expect(document.activeElement).toBe(input);
    fireEvent.keyDown(input, { key: 'ArrowUp' });
    expect(active()).toBe('d1');
    for (let i = 0; i < 5; i++) fireEvent.keyDown(input, { key: 'ArrowDown' });
    expect(active()).toBe('v2');
    fireEvent.keyDown(input, { key: 'ArrowUp' });
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(onClose).toHaveBeenCalledOnce();
    expect(runs.two).toHaveBeenCalledOnce();
  });

  it('keeps the palette open for kept-open actions', () => {
    const { runs, onClose, input } = setup();
    fireEvent.keyDown(input, { key: 'ArrowDown' });
    fireEvent.keyDown(input, { key: 'ArrowDown' });
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(runs.three).toHaveBeenCalledOnce();
    expect(onClose).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(input);
  });

  it('starts again at the top for a new query and says when nothing matches', async () => {
    const { input, active } = setup();
    fireEvent.keyDown(input, { key: 'ArrowDown' });
    fireEvent.change(input, { target: { value: 'u' } });
    expect(active()).toBe('d1');
    fireEvent.change(input, { target: { value: 'zzz' } });
    expect(await screen.findByText('Nessun risultato per “zzz”.')).toBeTruthy();
  });

  it('closes on Escape and on a press outside the dialog', () => {
    const { onClose, input } = setup();
    fireEvent.keyDown(input, { key: 'Escape' });
    fireEvent.mouseDown(document.querySelector('[data-role="command-palette"]')!);
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it('shows the empty-query hint when there are no groups', () => {
    render(<CommandPalette open onClose={() => {}} getGroups={() => []} />);
    expect(screen.getByText('Scrivi per cercare.')).toBeTruthy();
  });
});

describe('palette shortcut', () => {
  it.each([
    [{ key: 'k', metaKey: true }, true],
    [{ key: 'K', ctrlKey: true }, true],
    [{ key: 'k', metaKey: true, shiftKey: true }, false],
    [{ key: 'k', ctrlKey: true, altKey: true }, false],
    [{ key: 'k' }, false],
  ])('%j toggles: %s', (init, expected) => {
    expect(isCommandPaletteKey(new KeyboardEvent('keydown', init))).toBe(expected);
  });
});

describe('registered view commands', () => {
  it('lists commands while their view is mounted, runs the latest callback, and drops them on unmount', () => {
    const first = vi.fn();
    const second = vi.fn();
    const list = renderHook(() => useRegisteredCommands());
    const view = renderHook(({ run }) => useRegisterCommands('cable-schedule', [{ key: 'csv', label: 'CSV', run }]), { initialProps: { run: first } });
    expect(list.result.current.map((c) => c.key)).toEqual(['cable-schedule:csv']);
    view.rerender({ run: second });
    act(() => list.result.current[0].run());
    expect(second).toHaveBeenCalledOnce();
    expect(first).not.toHaveBeenCalled();
    view.unmount();
    expect(list.result.current).toEqual([]);
  });

  it.each([
    ['its label changes', { label: 'CSV (2)', disabled: false }],
    ['it becomes disabled', { label: 'CSV', disabled: true }],
  ])('keeps a command working when %s in the same render as its callback', (_change, shown) => {
    const first = vi.fn();
    const second = vi.fn();
    const list = renderHook(() => useRegisteredCommands());
    const view = renderHook(({ run, label, disabled }) => useRegisterCommands('cable-schedule', [{ key: 'csv', label, disabled, run }]), {
      initialProps: { run: first, label: 'CSV', disabled: false },
    });
    view.rerender({ run: second, ...shown });
    expect(list.result.current.map(({ label, disabled }) => ({ label, disabled }))).toEqual([shown]);
    act(() => list.result.current[0].run());
    expect([first.mock.calls.length, second.mock.calls.length]).toEqual([0, 1]);
    view.unmount();
  });
});
