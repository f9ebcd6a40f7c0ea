import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { initialiseInterfaceLanguage } from '../../i18n';
import { DateField } from './DateField';
import { NumberInput } from './NumberInput';
import { ColorPicker } from './ColorPicker';

afterEach(() => {
  cleanup();
  initialiseInterfaceLanguage('it');
  vi.useRealTimers();
});

describe('DateField', () => {
  function setup(initial: string, language = 'it') {
    initialiseInterfaceLanguage(language);
    const onChange = vi.fn();
    render(<DateField value={initial} onChange={onChange} ariaLabel="data" />);
    return { onChange, input: screen.getByLabelText('data') as HTMLInputElement };
  }

  it('shows the stored date in the language order and stores a typed one as ISO', () => {
    const { onChange, input } = setup('2026-03-01');
    expect(input.value).toBe('01/03/2026');
    fireEvent.change(input, { target: { value: '27/3/26' } });
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(onChange).toHaveBeenCalledWith('2026-03-27');
  });

  it('marks text that is no date as invalid and writes nothing; Escape discards it', () => {
    const { onChange, input } = setup('2026-03-01');
    fireEvent.change(input, { target: { value: '31/02/2026' } });
    fireEvent.blur(input);
    expect(input.getAttribute('aria-invalid')).toBe('true');
    expect(input.value).toBe('31/02/2026');
    fireEvent.keyDown(input, { key: 'Escape' });
    expect(input.getAttribute('aria-invalid')).toBeNull();
    expect(input.value).toBe('01/03/2026');
    expect(onChange).not.toHaveBeenCalled();
  });

  it('clears the date when emptied, and shows a stored value that is no ISO date as it is', () => {
    const { onChange, input } = setup('2026-03-01');
    fireEvent.change(input, { target: { value: '' } });
    fireEvent.blur(input);
    expect(onChange).toHaveBeenCalledWith('');
    cleanup();
    expect(setup('marzo').input.value).toBe('marzo');
  });
});

describe('NumberInput', () => {
  function Harness({ step, min, onValue }: { step?: number; min?: number; onValue: (v: string) => void }) {
    const [value, setValue] = useState('');
    return (
      <NumberInput
        aria-label="n"
        value={value}
        step={step}
        min={min}
        onChange={(e) => {
          setValue(e.target.value);
          onValue(e.target.value);
        }}
      />
    );
  }

  it('passes on "1,25" typed in Italian as 1.25', () => {
    const onValue = vi.fn();
    render(<Harness onValue={onValue} />);
    fireEvent.change(screen.getByLabelText('n'), { target: { value: '1,25' } });
    expect(onValue).toHaveBeenLastCalledWith('1.25');
    expect((screen.getByLabelText('n') as HTMLInputElement).value).toBe('1,25');
  });

  it('steps from empty by the step and never below the minimum', () => {
    const onValue = vi.fn();
    render(<Harness step={0.5} min={0} onValue={onValue} />);
    const input = screen.getByLabelText('n') as HTMLInputElement;
    fireEvent.keyDown(input, { key: 'ArrowUp' });
    expect(onValue).toHaveBeenLastCalledWith('0.5');
    expect(input.value).toBe('0,5');
    fireEvent.keyDown(input, { key: 'ArrowDown' });
    fireEvent.keyDown(input, { key: 'ArrowDown' });
    expect(onValue).toHaveBeenLastCalledWith('0');
    expect(input.getAttribute('inputmode')).toBe('decimal');
  });

  it.each([
    ['only focused', (_input: HTMLInputElement) => undefined],
    ['typed into', (input: HTMLInputElement) => void fireEvent.change(input, { target: { value: '3' } })],
  ])('shows a value changed from outside while %s, and leaving never writes the old one back', (_state, touch) => {
    const blurred: string[] = [];
    const { rerender } = render(<NumberInput aria-label="n" value="2" onChange={() => {}} onBlur={(e) => blurred.push(e.target.value)} />);
    const input = screen.getByLabelText('n') as HTMLInputElement;
    fireEvent.focus(input);
    touch(input);
    rerender(<NumberInput aria-label="n" value="7.5" onChange={() => {}} onBlur={(e) => blurred.push(e.target.value)} />);
    expect(input.value).toBe('7,5');
    fireEvent.blur(input);
    expect(blurred).toEqual(['7.5']);
  });

  it('keeps the typed text while the value only echoes it', () => {
    const onValue = vi.fn();
    render(<Harness onValue={onValue} />);
    const input = screen.getByLabelText('n') as HTMLInputElement;
    fireEvent.focus(input);
    fireEvent.change(input, { target: { value: '1,50' } });
    expect([onValue.mock.lastCall?.[0], input.value]).toEqual(['1.5', '1,50']);
  });
});

describe('ColorPicker', () => {
  it('applies swatches at once and a custom colour after 350 ms of quiet, in lower case', () => {
    vi.useFakeTimers();
    const onChange = vi.fn();
    render(<ColorPicker value="#38BDF8" onChange={onChange} />);
    expect(screen.getByLabelText('#38bdf8').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByLabelText('#ef4444'));
    expect(onChange).toHaveBeenLastCalledWith('#ef4444');
    const custom = screen.getByLabelText('Colore personalizzato');
    fireEvent.change(custom, { target: { value: '#123456' } });
    act(() => void vi.advanceTimersByTime(200));
    fireEvent.change(custom, { target: { value: '#abcdef' } });
    act(() => void vi.advanceTimersByTime(349));
    expect(onChange).toHaveBeenCalledTimes(1);
    act(() => void vi.advanceTimersByTime(1));
    expect(onChange).toHaveBeenLastCalledWith('#abcdef');
    fireEvent.click(screen.getByLabelText('nessuno'));
    expect(onChange).toHaveBeenLastCalledWith(null);
  });

  it('applies a waiting custom colour when the picker closes', () => {
    vi.useFakeTimers();
    const onChange = vi.fn();
    const { unmount } = render(<ColorPicker value={null} onChange={onChange} />);
    fireEvent.change(screen.getByLabelText('Colore personalizzato'), { target: { value: '#00ff00' } });
    unmount();
    expect(onChange).toHaveBeenCalledWith('#00ff00');
  });
});
