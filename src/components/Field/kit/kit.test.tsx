import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { BottomSheet, FieldSearchBox, FieldTextField, stampText, statusTone } from '.';

afterEach(cleanup);

describe('cable status tones', () => {
  it.each([
    ['posato', 'ok'], ['terminato', 'ok'], ['etichettato', 'ok'], ['pass', 'ok'],
    ['da_posare', 'neutral'], ['da_terminare', 'neutral'], ['da_etichettare', 'neutral'], ['da_testare', 'neutral'],
    ['fail', 'bad'], ['mixed', 'warn'], ['verificato', 'none'], ['', 'none'], [undefined, 'none'], ['toString', 'none'],
  ])('%s → %s', (status, tone) => {
    expect(statusTone(status)).toBe(tone);
  });
});

describe('stamp texts', () => {
  it.each([
    ['time and name', '2024-05-02T10:00:00.000Z', { name: 'Anna' }, /\d.* · Anna$/],
    ['an invalid time shows only the name', 'yesterday', { name: 'Anna' }, /^Anna$/],
    ['no name shows only the time', '2024-05-02T10:00:00.000Z', { name: '' }, /^[^·]+\d$/],
    ['neither shows nothing', null, null, /^$/],
  ])('%s', (_what, at, by, expected) => {
    expect(stampText(at, by)).toMatch(expected);
  });
});

function SheetWithField({ onClosed }: { onClosed: () => void }) {
  const [text, setText] = useState('');
  return (
    <BottomSheet title="Prova" onClose={onClosed}>
      <FieldTextField label="Titolo" value={text} onChange={setText} />
    </BottomSheet>
  );
}

describe('the kit', () => {
  it('closes a sheet on Escape pressed inside one of its fields', () => {
    let closed = 0;
    render(<SheetWithField onClosed={() => (closed += 1)} />);
    const field = screen.getByLabelText('Titolo');
    field.focus();
    fireEvent.keyDown(field, { key: 'Escape' });
    expect(closed).toBe(1);
  });

  it('gives the focus back to the button that opened a sheet once it closes', async () => {
    function Opener() {
      const [open, setOpen] = useState(false);
      return (
        <>
          <button type="button" onClick={() => setOpen(true)}>
            Apri
          </button>
          {open && (
            <BottomSheet title="Foglio" onClose={() => setOpen(false)}>
              <FieldTextField label="Titolo" value="" onChange={() => {}} />
            </BottomSheet>
          )}
        </>
      );
    }
    render(<Opener />);
    const opener = screen.getByRole('button', { name: 'Apri' });
    opener.focus();
    fireEvent.click(opener);
    const sheet = await screen.findByRole('dialog');
    await waitFor(() => expect(sheet.contains(document.activeElement)).toBe(true));
    fireEvent.keyDown(screen.getByLabelText('Titolo'), { key: 'Escape' });
    await waitFor(() => expect(document.activeElement).toBe(opener));
  });

  it('clears the search box and gives it the focus back', () => {
    function Search() {
      const [text, setText] = useState('cavo');
      return <FieldSearchBox value={text} onChange={setText} placeholder="Cerca" />;
    }
    render(<Search />);
    fireEvent.click(screen.getByRole('button', { name: 'Cancella ricerca' }));
    const box = screen.getByRole('searchbox', { name: 'Cerca' }) as HTMLInputElement;
    expect(box.value).toBe('');
    expect(document.activeElement).toBe(box);
    expect(screen.queryByRole('button', { name: 'Cancella ricerca' })).toBeNull();
  });
});
