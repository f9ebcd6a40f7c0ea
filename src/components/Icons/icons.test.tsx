import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { Icon } from './Icon';
import { IconPicker } from './IconPicker';
import { ICONS, typeIcon } from './iconSet';

afterEach(cleanup);

describe('the icon set', () => {
  it('holds 76 distinct names, each with a drawing', () => {
    expect(ICONS).toHaveLength(76);
    expect(new Set(ICONS.map(([id]) => id)).size).toBe(76);
    for (const [id] of ICONS) {
      const { container, unmount } = render(<Icon id={id} />);
      expect(container.querySelector('svg'), id).not.toBeNull();
      unmount();
    }
  });

  it.each([['unknown'], [''], [null], [undefined], ['toString']])('draws nothing for %j', (id) => {
    const { container } = render(<Icon id={id} />);
    expect(container.innerHTML).toBe('');
  });

  it.each([
    ['its own icon', { icon: 'mixer', category: 'av' }, 'mixer'],
    ['its category icon', { category: 'security' }, 'camera'],
    ['the plug for a custom type', { category: 'custom' }, 'plug'],
    ['the plug for an odd category', { category: 'constructor' }, 'plug'],
    ['the plug for nothing', null, 'plug'],
  ])('gives a type %s', (_name, type, icon) => {
    expect(typeIcon(type)).toBe(icon);
  });
});

describe('the icon picker', () => {
  function Harness({ initial }: { initial: string | null }) {
    const [value, setValue] = useState<string | null>(initial);
    return (
      <>
        <IconPicker value={value} onChange={setValue} />
        <output data-testid="value">{value ?? '(none)'}</output>
      </>
    );
  }

  it('lists every icon in order, chooses one on click and clears it when clicked again', () => {
    render(<Harness initial={null} />);
    const cells = screen.getAllByRole('button');
    expect(cells.map((c) => c.getAttribute('title'))).toEqual(ICONS.map(([id]) => id));
    fireEvent.click(screen.getByTitle('router'));
    expect(screen.getByTestId('value').textContent).toBe('router');
    expect(screen.getByTitle('router').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByTitle('wifi'));
    expect(screen.getByTestId('value').textContent).toBe('wifi');
    fireEvent.click(screen.getByTitle('wifi'));
    expect(screen.getByTestId('value').textContent).toBe('(none)');
    expect(screen.queryAllByRole('button', { pressed: true })).toHaveLength(0);
  });
});
