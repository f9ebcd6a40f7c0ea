import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, renderHook, screen, waitFor } from '@testing-library/react';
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

  // An editor behind the question listens on the window; what it hears while the question is open
  // would act on the very thing being asked about.
  it.each([
    ['the asker, when the answer leaves the focus unclaimed', 'nothing', 'Salva'],
    ['where the answer moved it', 'focus', 'Nome'],
    ['the asker, after a second question asked on the answer', 'ask', 'Salva'],
  ])('holds the keys while asked, then gives the focus to %s', async (_, onYes, focused) => {
    const heard: string[] = [];
    const listen = (event: KeyboardEvent) => heard.push(event.key);
    window.addEventListener('keydown', listen);
    function Asker() {
      const confirm = useConfirm();
      const ask = async () => {
        if ((await confirm('Salvare comunque?')) !== true) return;
        if (onYes === 'focus') document.getElementById('name')!.focus();
        if (onYes === 'ask') await confirm('Anche le porte?');
      };
      return (
        <>
          <input id="name" aria-label="Nome" />
          <button type="button" onClick={() => void ask()}>
            Salva
          </button>
        </>
      );
    }
    try {
      render(
        <ConfirmProvider>
          <Asker />
        </ConfirmProvider>,
      );
      const asker = screen.getByRole('button', { name: 'Salva' });
      asker.focus();
      fireEvent.click(asker);
      const yes = await screen.findByRole('button', { name: 'Conferma' });
      expect(document.activeElement).toBe(yes);
      fireEvent.keyDown(yes, { key: 'Delete' });
      fireEvent.keyDown(yes, { key: 'z', ctrlKey: true });
      expect(heard).toEqual([]);
      fireEvent.click(yes);
      if (onYes === 'ask') fireEvent.click(await screen.findByRole('button', { name: 'Annulla' }));
      await waitFor(() => expect(screen.queryByRole('alertdialog')).toBeNull());
      await waitFor(() => expect(document.activeElement).toBe(screen.getByRole(focused === 'Nome' ? 'textbox' : 'button', { name: focused })));
      fireEvent.keyDown(document.activeElement!, { key: 'Delete' });
      expect(heard).toEqual(['Delete']);
    } finally {
      window.removeEventListener('keydown', listen);
    }
  });

  // The dialog's module is loaded on demand; these start from a page where it is not loaded yet.
  describe('asked before the dialog is loaded', () => {
    async function freshProvider() {
      vi.resetModules();
      const fresh = await import('./ConfirmProvider');
      let confirm!: Confirm;
      function Probe() {
        confirm = fresh.useConfirm();
        return null;
      }
      render(
        <fresh.ConfirmProvider>
          <Probe />
        </fresh.ConfirmProvider>,
      );
      return () => confirm;
    }

    afterEach(() => {
      vi.doUnmock('./ConfirmDialog');
      vi.restoreAllMocks();
    });

    it('shows the question once the dialog arrives, and it answers as usual', async () => {
      const confirm = await freshProvider();
      let answer: Promise<unknown>;
      act(() => {
        answer = confirm()('Eliminare?', { confirmLabel: 'Elimina' });
      });
      expect(screen.queryByRole('alertdialog')).toBeNull();
      expect((await screen.findByRole('alertdialog')).textContent).toContain('Eliminare?');
      expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Elimina' }));
      fireEvent.click(screen.getByRole('button', { name: 'Elimina' }));
      await expect(answer!).resolves.toBe(true);
    });

    it('answers as cancelled when the dialog cannot be loaded, and the next question tries again', async () => {
      const failure = vi.spyOn(console, 'error').mockImplementation(() => undefined);
      vi.doMock('./ConfirmDialog', () => {
        throw new Error('offline');
      });
      const confirm = await freshProvider();
      let first: Promise<unknown>;
      act(() => {
        first = confirm()('Eliminare?');
      });
      await expect(first!).resolves.toBe(false);
      expect(failure).toHaveBeenCalledWith('[confirm] the confirmation dialog could not be loaded', expect.anything());
      expect(screen.queryByRole('alertdialog')).toBeNull();

      vi.doUnmock('./ConfirmDialog');
      let second: Promise<unknown>;
      act(() => {
        second = confirm()('Eliminare davvero?');
      });
      fireEvent.click(await screen.findByRole('button', { name: 'Conferma' }));
      await expect(second!).resolves.toBe(true);
    });
  });

  it('refuses to work outside its provider', () => {
    expect(() => renderHook(() => useConfirm())).toThrow('useConfirm must be used within a ConfirmProvider');
  });
});
