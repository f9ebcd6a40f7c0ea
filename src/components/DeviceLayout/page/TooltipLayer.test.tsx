import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { useRef } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { TOOLTIP_DELAY_MS, TooltipLayer } from './TooltipLayer';

function Page() {
  const root = useRef<HTMLDivElement>(null);
  return (
    <div ref={root}>
      <button type="button" title="Calibra — imposta la scala reale del disegno">
        <span data-role="inner">📏</span>
      </button>
      <button type="button">Altro</button>
      <TooltipLayer root={root} />
    </div>
  );
}

const tooltip = () => document.querySelector('[data-role="tooltip"]');
const button = () => document.querySelector('button[title], button[data-tooltip]') as HTMLElement;
const enter = (target: Element, pointerType: string) => fireEvent(target, Object.assign(new Event('pointerover', { bubbles: true }), { pointerType }));
const leave = (from: Element, to: Element | null, pointerType = 'mouse') => fireEvent(from, Object.assign(new Event('pointerout', { bubbles: true }), { pointerType, relatedTarget: to }));

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('the tooltip layer', () => {
  it.each(['mouse', 'pen'])('shows the title for the %s after the delay, and gives the title back on leaving', (pointerType) => {
    render(<Page />);
    enter(document.querySelector('[data-role="inner"]')!, pointerType);
    expect(button().hasAttribute('title')).toBe(false);
    act(() => vi.advanceTimersByTime(TOOLTIP_DELAY_MS - 1));
    expect(tooltip()).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(tooltip()?.textContent).toBe('Calibra — imposta la scala reale del disegno');
    // Moving onto a child is not leaving.
    leave(button(), document.querySelector('[data-role="inner"]'));
    expect(tooltip()).not.toBeNull();
    leave(button(), document.querySelectorAll('button')[1]);
    expect(tooltip()).toBeNull();
    expect(button().getAttribute('title')).toBe('Calibra — imposta la scala reale del disegno');
    expect(button().hasAttribute('data-tooltip')).toBe(false);
  });

  it('does not appear for touch and leaves the title alone', () => {
    render(<Page />);
    enter(button(), 'touch');
    act(() => vi.advanceTimersByTime(TOOLTIP_DELAY_MS * 4));
    expect(tooltip()).toBeNull();
    expect(button().getAttribute('title')).toBe('Calibra — imposta la scala reale del disegno');
  });

  it.each([
    ['a key', () => fireEvent.keyDown(window, { key: 'a' })],
    ['a press', () => fireEvent(window, new Event('pointerdown'))],
    ['a scroll', () => fireEvent.scroll(window)],
    ['the window losing focus', () => fireEvent.blur(window)],
  ])('hides on %s and restores the title', (_case, happen) => {
    render(<Page />);
    enter(button(), 'mouse');
    act(() => vi.advanceTimersByTime(TOOLTIP_DELAY_MS));
    expect(tooltip()).not.toBeNull();
    act(happen);
    expect(tooltip()).toBeNull();
    expect(button().getAttribute('title')).toBe('Calibra — imposta la scala reale del disegno');
  });
});
