import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { useState } from 'react';
import { ThemeProvider, useTheme } from './theme/ThemeProvider';
import { ThemeToggle } from './theme/ThemeToggle';
import { ResponsivePanel } from './ResponsivePanel';
import { PhoneNavBar } from './Workspace/PhoneNavBar';
import { ErrorBoundary } from './ErrorBoundary';
import { getRecentErrors } from '../help/support/recentErrors';

const media = (width: number) =>
  (window.matchMedia = ((query: string) => ({
    matches: /max-width: (\d+)px/.test(query) && width <= Number(/max-width: (\d+)px/.exec(query)![1]),
    media: query,
    addEventListener: () => {},
    removeEventListener: () => {},
  })) as never);

afterEach(() => {
  cleanup();
  localStorage.clear();
  document.documentElement.removeAttribute('data-theme');
});

describe('theme', () => {
  it.each([
    ['dark', null, 'Tema chiaro'],
    ['blue', 'light', 'Tema scuro'],
  ])('stored %s starts with data-theme %s and the toggle switches and stores', (stored, attribute, toggleText) => {
    localStorage.setItem('ra-rivedirud-theme', stored);
    render(
      <ThemeProvider>
        <ThemeToggle />
      </ThemeProvider>,
    );
    expect(document.documentElement.getAttribute('data-theme')).toBe(attribute);
    const button = screen.getByRole('button');
    expect(button.textContent).toBe(toggleText);
    expect(button.getAttribute('aria-label')).toBe(`Passa al tema ${stored === 'dark' ? 'chiaro' : 'scuro'}`);
    fireEvent.click(button);
    expect(localStorage.getItem('ra-rivedirud-theme')).toBe(stored === 'dark' ? 'light' : 'dark');
    expect(document.documentElement.getAttribute('data-theme')).toBe(stored === 'dark' ? 'light' : null);
  });

  it('refuses to work outside its provider', () => {
    expect(() => renderHook(() => useTheme())).toThrow('useTheme must be used within a ThemeProvider');
  });
});

describe('ResponsivePanel', () => {
  function Harness() {
    const [signal, setSignal] = useState(0);
    return (
      <>
        <button onClick={() => setSignal((s) => s + 1)}>segnale</button>
        <ResponsivePanel label="Proprietà" side="right" openSignal={signal || undefined}>
          <p>contenuto</p>
        </ResponsivePanel>
      </>
    );
  }

  it('lays out in place on a desktop width', () => {
    media(1400);
    render(<Harness />);
    expect(screen.getByText('contenuto')).toBeTruthy();
    expect(screen.queryByLabelText('Apri Proprietà')).toBeNull();
  });

  it('opens from its trigger or a new open signal on a tablet, and Escape returns the focus to the trigger', () => {
    media(1000);
    render(<Harness />);
    expect(screen.queryByText('contenuto')).toBeNull();
    const trigger = screen.getByLabelText('Apri Proprietà');
    fireEvent.click(trigger);
    expect(screen.getByText('Chiudi Proprietà ×')).toBeTruthy();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByText('contenuto')).toBeNull();
    expect(document.activeElement).toBe(trigger);
    fireEvent.click(screen.getByText('segnale'));
    expect(screen.getByText('contenuto')).toBeTruthy();
  });

  it.each([
    ['a tablet', () => media(1000)],
    [
      'a phone held sideways, wider than a tablet',
      () =>
        (window.matchMedia = ((query: string) => ({
          matches: query.includes('max-height: 500px'),
          media: query,
          addEventListener: () => {},
          removeEventListener: () => {},
        })) as never),
    ],
  ])('on %s the backdrop lets clicks through and Escape closes the panel', (_device, arrange) => {
    arrange();
    render(<Harness />);
    const trigger = screen.getByLabelText('Apri Proprietà');
    fireEvent.click(trigger);
    fireEvent.click(document.querySelector('.responsive-panel__backdrop')!);
    expect(screen.getByText('contenuto')).toBeTruthy();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByText('contenuto')).toBeNull();
    expect(document.activeElement).toBe(trigger);
  });
});

describe('PhoneNavBar', () => {
  it('highlights "Altro" for other views and its sheet switches the view and closes', () => {
    const onChangeView = vi.fn();
    render(
      <ThemeProvider>
        <PhoneNavBar view="rack" onChangeView={onChangeView} onOpenSearch={() => {}} onLeave={() => {}} showProposals={false} />
      </ThemeProvider>,
    );
    const more = screen.getByText('Altro').closest('button')!;
    expect(more.getAttribute('aria-current')).toBe('page');
    fireEvent.click(more);
    const sheet = screen.getByRole('dialog', { name: 'Altre viste' });
    expect(document.activeElement?.textContent).toBe('Project Overview');
    expect(sheet.textContent).not.toContain('Proposte in attesa');
    fireEvent.click(screen.getByText('Cable Schedule'));
    expect(onChangeView).toHaveBeenCalledWith('cableList');
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('ErrorBoundary', () => {
  it('replaces the application with the reload panel and records the error', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const onRenderError = vi.fn();
    function Broken(): never {
      throw new Error('rotto');
    }
    render(
      <ErrorBoundary onRenderError={onRenderError}>
        <Broken />
      </ErrorBoundary>,
    );
    expect(screen.getByRole('alert').textContent).toContain('Si è verificato un errore imprevisto');
    expect(screen.getByText('Ricarica')).toBeTruthy();
    expect(onRenderError).toHaveBeenCalledWith(new Error('rotto'), expect.any(String));
  });

  it('records the render error, redacted, in the support diagnostics without being told to', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    function Broken(): never {
      throw new TypeError('cannot draw /home/ada/plan.dwg');
    }
    render(
      <ErrorBoundary>
        <Broken />
      </ErrorBoundary>,
    );
    expect(getRecentErrors().at(-1)).toMatchObject({ name: 'TypeError', message: 'cannot draw ‹path›' });
  });
});
