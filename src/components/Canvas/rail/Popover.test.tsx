import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Popover, popoverPosition, type PopoverPlacement } from './Popover';

afterEach(cleanup);

describe('where a popover goes', () => {
  const anchor = (top: number, left = 900, height = 40, width = 40) => ({ top, bottom: top + height, left, right: left + width });
  it.each<[string, PopoverPlacement, ReturnType<typeof anchor>, number, { top: number; right: number; maxHeight: number }]>([
    // Window 1000 × 800 throughout.
    ['beside the anchor, its top level with the anchor, 6 before it', 'start', anchor(100), 200, { top: 100, right: 106, maxHeight: 784 }],
    ['beside a low anchor, pushed up to stay 8 above the bottom', 'start', anchor(700), 300, { top: 492, right: 106, maxHeight: 784 }],
    ['beside an anchor above the window, kept 8 from the top', 'start', anchor(-20), 100, { top: 8, right: 106, maxHeight: 784 }],
    ['taller than the window: from the top, scrolling within the window', 'start', anchor(300), 900, { top: 8, right: 106, maxHeight: 784 }],
    ['below the anchor, right edges aligned, down to 8 above the bottom', 'below', anchor(100, 500), 200, { top: 146, right: 460, maxHeight: 646 }],
    ['below an anchor at the window edge, kept 8 from it', 'below', anchor(100, 975, 40, 30), 200, { top: 146, right: 8, maxHeight: 646 }],
  ])('%s', (_case, placement, box, height, expected) => {
    expect(popoverPosition(placement, box, height, 1000, 800)).toEqual(expected);
  });
});

function Host({ keepOpenOutside = false, onClose }: { keepOpenOutside?: boolean; onClose: () => void }) {
  const [open, setOpen] = useState(true);
  const [anchor, setAnchor] = useState<HTMLButtonElement | null>(null);
  return (
    <>
      <button ref={setAnchor} type="button" onClick={() => setOpen(!open)}>
        anchor
      </button>
      <button type="button">elsewhere</button>
      {open && (
        <Popover
          anchor={anchor}
          closeOnOutsidePress={!keepOpenOutside}
          onClose={() => {
            onClose();
            setOpen(false);
          }}
          label="Pannello"
        >
          <button type="button">inside</button>
        </Popover>
      )}
    </>
  );
}

describe('a popover', () => {
  const shown = () => screen.queryByRole('dialog', { name: 'Pannello' }) !== null;

  it.each([
    ['a press inside keeps it', 'inside', true, 0],
    ['a press on its anchor is left to the anchor', 'anchor', true, 0],
    ['a press outside both closes it', 'elsewhere', false, 1],
  ])('%s', (_case, pressed, stays, closes) => {
    const onClose = vi.fn();
    render(<Host onClose={onClose} />);
    fireEvent.pointerDown(screen.getByRole('button', { name: pressed }));
    expect(shown()).toBe(stays);
    expect(onClose).toHaveBeenCalledTimes(closes);
  });

  it('closes on Escape without the page behind seeing it, and is toggled by its anchor', () => {
    const onClose = vi.fn();
    const behind = vi.fn();
    window.addEventListener('keydown', behind);
    render(<Host onClose={onClose} />);
    fireEvent.keyDown(screen.getByRole('button', { name: 'inside' }), { key: 'Escape' });
    window.removeEventListener('keydown', behind);
    expect(shown()).toBe(false);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(behind).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'anchor' }));
    expect(shown()).toBe(true);
  });

  it('a panel kept open stays through presses outside, and still closes on Escape', () => {
    const onClose = vi.fn();
    render(<Host keepOpenOutside onClose={onClose} />);
    fireEvent.pointerDown(screen.getByRole('button', { name: 'elsewhere' }));
    expect(shown()).toBe(true);
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(shown()).toBe(false);
  });

  it('is placed fixed beside its anchor and again when the window is resized', () => {
    const rect = vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({ x: 900, y: 100, left: 900, top: 100, right: 940, bottom: 140, width: 40, height: 40, toJSON: () => ({}) });
    render(<Host onClose={() => {}} />);
    const panel = screen.getByRole('dialog', { name: 'Pannello' });
    expect([panel.style.position, panel.style.top, panel.style.right]).toEqual(['fixed', '100px', `${window.innerWidth - 894}px`]);
    rect.mockReturnValue({ x: 500, y: 300, left: 500, top: 300, right: 540, bottom: 340, width: 40, height: 40, toJSON: () => ({}) });
    fireEvent(window, new Event('resize'));
    expect([panel.style.top, panel.style.right]).toEqual(['300px', `${window.innerWidth - 494}px`]);
    rect.mockRestore();
  });
});
