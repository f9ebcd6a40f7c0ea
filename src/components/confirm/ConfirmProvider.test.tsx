import { afterEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { ConfirmProvider, useConfirm, type Confirm } from './ConfirmProvider';

function setup() {
  let confirm!: Confirm;
  function Probe() {
    confirm = useConfirm();
    return null;
  }
  render(
    <ConfirmProvider>
      <Probe />
    </ConfirmProvider>,
  );
  return () => confirm;
}

afterEach(cleanup);

describe('ConfirmProvider', () => {
  it.each([
    ['Conferma', {}, true],
    ['Annulla', {}, false],
    ['Solo questo', { extraLabel: 'Solo questo' }, 'extra'],
    ['Solo questo', { extraLabel: 'Solo questo', extraValue: 'one' }, 'one'],
  ])('pressing %s with options %j answers %j', async (button, options, expected) => {
    const confirm = setup();
    let answer: Promise<unknown>;
    act(() => {
      answer = confirm()('Eliminare?', options);
    });
    expect(screen.getByRole('alertdialog')).toHaveProperty('textContent', expect.stringContaining('Eliminare?'));
    fireEvent.click(screen.getByRole('button', { name: button }));
    await expect(answer!).resolves.toBe(expected);
    expect(screen.queryByRole('alertdialog')).toBeNull();
  });

  it('focuses the confirm button and answers false on Escape', async () => {
    const confirm = setup();
    let answer: Promise<unknown>;
    act(() => {
      answer = confirm()('Eliminare?', { confirmLabel: 'Elimina' });
    });
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Elimina' }));
    fireEvent.keyDown(screen.getByRole('alertdialog'), { key: 'Escape' });
    await expect(answer!).resolves.toBe(false);
  });

  it('answers a question taken over by a later one as cancelled', async () => {
    const confirm = setup();
    let first: Promise<unknown>;
    let second: Promise<unknown>;
    act(() => {
      first = confirm()('Prima?');
    });
    act(() => {
      second = confirm()('Seconda?');
    });
    await expect(first!).resolves.toBe(false);
    expect(screen.getByRole('alertdialog').textContent).toContain('Seconda?');
    fireEvent.click(screen.getByRole('button', { name: 'Conferma' }));
    await expect(second!).resolves.toBe(true);
  });

  it('refuses to work outside its provider', () => {
    expect(() => renderHook(() => useConfirm())).toThrow('useConfirm must be used within a ConfirmProvider');
  });
});
