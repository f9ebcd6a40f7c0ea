import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ProjectProvider } from '../../project/store';
import { publishRailHost } from './rail/railHost';
import { SchematicViewTools, type SchematicViewToolsProps } from './SchematicViewTools';

// The view rail renders into the command rail's host; these tests offer a bare one.
let removeHost: (() => void) | null = null;
afterEach(() => {
  cleanup();
  removeHost?.();
  removeHost = null;
  document.querySelectorAll('[data-role="test-rail-host"]').forEach((el) => el.remove());
});

function mount(overrides: Partial<SchematicViewToolsProps> = {}) {
  const props: SchematicViewToolsProps = {
    percent: 80,
    onZoomOut: vi.fn(),
    onZoomIn: vi.fn(),
    onFit: vi.fn(),
    onFrameSelection: null,
    textScalesChanged: false,
    minimapOffered: true,
    minimapHidden: false,
    onMinimapHidden: vi.fn(),
    onSpreadOverlaps: vi.fn(),
    onRecomputeRoutes: vi.fn(),
    onPopoverOpen: vi.fn(),
    onShowAll: vi.fn(),
    viewPanel: <p>sezioni della vista</p>,
    ...overrides,
  };
  if (!removeHost) {
    const host = document.body.appendChild(document.createElement('div'));
    host.dataset.role = 'test-rail-host';
    removeHost = publishRailHost(host);
  }
  render(
    <ProjectProvider initialProject={{}}>
      <SchematicViewTools {...props} />
    </ProjectProvider>,
  );
  return props;
}

const ZOOM = 'Zoom 80% — ingrandisci, riduci';
const TEXT = 'Dimensione testi (etichette dispositivi, codici cavo)';
const VIEW = 'Vista: qualità, filtri, livelli, viste salvate, navigatore';
const openPanels = () => screen.queryAllByRole('dialog').map((d) => d.getAttribute('aria-label'));
const press = (name: string) => {
  const button = screen.getByRole('button', { name });
  fireEvent.pointerDown(button);
  fireEvent.click(button);
};

describe('the view rail', () => {
  it('keeps one of its popovers open at a time; its button closes the open one; each opening lets the print-area panel go', () => {
    const props = mount();
    press(ZOOM);
    expect(openPanels()).toEqual(['Zoom']);
    press(TEXT);
    expect(openPanels()).toEqual(['Dimensione testi']);
    expect(screen.getAllByText('Dimensione testi')).toHaveLength(1);
    press(VIEW);
    expect(openPanels()).toEqual(['Vista']);
    press(VIEW);
    expect(openPanels()).toEqual([]);
    expect(props.onPopoverOpen).toHaveBeenCalledTimes(3);
  });

  it('zooms from the popover of the button that shows the percentage; framing waits for a target', () => {
    const onFrameSelection = vi.fn();
    const props = mount({ onFrameSelection });
    expect(screen.getByRole('button', { name: ZOOM }).textContent).toBe('80%');
    press(ZOOM);
    fireEvent.click(screen.getByRole('button', { name: 'Riduci' }));
    fireEvent.click(screen.getByRole('button', { name: 'Ingrandisci' }));
    fireEvent.click(screen.getByRole('button', { name: 'Inquadra la selezione' }));
    expect([props.onZoomOut, props.onZoomIn, onFrameSelection].map((f) => (f as ReturnType<typeof vi.fn>).mock.calls.length)).toEqual([1, 1, 1]);
    cleanup();
    mount();
    press(ZOOM);
    expect(screen.getByRole('button', { name: 'Inquadra la selezione' }).hasAttribute('disabled')).toBe(true);
  });

  it.each([
    ['with filters active the view button has its badge and the panel starts with "Mostra tutto"', true],
    ['without filters neither', false],
  ])('%s', (_case, filtersActive) => {
    const props = mount({ filtersActive });
    expect(screen.getByRole('button', { name: VIEW }).textContent).toBe(filtersActive ? '!' : '');
    press(VIEW);
    const panel = screen.getByRole('dialog', { name: 'Vista' });
    expect(panel.textContent).toContain('sezioni della vista');
    expect(panel.textContent).toContain('Navigatore (mini-mappa)');
    const showAll = screen.queryByRole('button', { name: 'Mostra tutto' });
    expect(showAll !== null).toBe(filtersActive);
    if (showAll) {
      fireEvent.click(showAll);
      expect(props.onShowAll).toHaveBeenCalledTimes(1);
    }
  });
});

describe('the phone view tools', () => {
  it('stack zoom out, the percentage, zoom in, fit, framing and the view panel, which opens in place', () => {
    const props = mount({ compact: true, filtersActive: true });
    const stack = document.querySelector('[data-role="view-tools"]')!;
    expect([...stack.children].map((el) => el.getAttribute('aria-label') ?? el.textContent)).toEqual([
      'Riduci',
      '80%',
      'Ingrandisci',
      'Adatta — inquadra i dispositivi e i cavi del progetto',
      'Inquadra la selezione',
      expect.stringContaining('Vista ▾'),
    ]);
    expect(screen.queryByRole('button', { name: ZOOM })).toBeNull();

    const toggle = screen.getByRole('button', { name: 'Vista ▾' });
    expect(toggle.title).toBe('Vista: qualità di visualizzazione, filtri visivi, viste salvate, navigatore');
    expect(screen.getByText('Filtri attivi').title).toBe('Alcuni elementi sono nascosti o attenuati dai filtri visivi');
    fireEvent.click(screen.getByRole('button', { name: 'Mostra tutto' }));
    expect(props.onShowAll).toHaveBeenCalledTimes(1);
    expect(screen.queryByText('sezioni della vista')).toBeNull();
    fireEvent.click(toggle);
    expect(screen.getByRole('button', { name: 'Vista ▴' })).toBeTruthy();
    expect(screen.getByText('sezioni della vista')).toBeTruthy();
    expect(screen.getByText('Qualità schermo')).toBeTruthy();
  });

  it('shows no chip while nothing is filtered', () => {
    mount({ compact: true });
    expect(screen.queryByText('Filtri attivi')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Mostra tutto' })).toBeNull();
  });
});
