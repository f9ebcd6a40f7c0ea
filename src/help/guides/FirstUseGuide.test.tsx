import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { HELP_GUIDES_KEY, resetGuidePrefsCache } from './prefs';
import { clearSeenGuides, seenGuides } from './session';
import { HelpGuideSettings } from './HelpGuideSettings';

// Each guide's area in a small fixture: a step per guide step, `rack.place-devices` needing `edit`.
vi.mock('../catalogue', async (original) => {
  const actual = await original<typeof import('../catalogue')>();
  const { FIRST_USE_GUIDES } = await import('./guides');
  const loadHelpArea = vi.fn(async (area: string) => {
    const guide = FIRST_USE_GUIDES.find((g) => g.id === area)!;
    const features = Object.fromEntries(guide.steps.map((id) => [id, { title: `T ${id}`, where: `W ${id}`, text: `X ${id}`, keywords: [] }]));
    const requires = Object.fromEntries(guide.steps.map((id) => [id, id.endsWith('place-devices') || id === 'schematic.library-add-device' || id === 'schematic.connect-drag' || id === 'schematic.zone-create' ? ['can:edit', 'desktop'] : ['signed-in']]));
    return { language: 'it', content: { title: area, intro: '', features }, requires };
  });
  return { ...actual, hasHelpArea: () => true, loadHelpArea };
});
const { loadHelpArea } = await import('../catalogue');
const { FirstUseGuide } = await import('./FirstUseGuide');

const card = () => screen.queryByRole('region', { name: 'Guida di primo utilizzo' });
const advance = (ms: number) => act(async () => void (await vi.advanceTimersByTimeAsync(ms)));

describe('the first-use guide host', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.clear();
    resetGuidePrefsCache();
    clearSeenGuides();
  });
  afterEach(() => {
    cleanup();
    document.body.innerHTML = '';
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('opens 600 ms after arrival, walks its steps, and stays closed for the rest of the session', async () => {
    const { rerender } = render(<FirstUseGuide scope="project" screen="rack" can={() => true} />);
    await advance(599);
    expect(card()).toBeNull();
    await advance(1);
    expect(screen.getByText('Passo 1 di 4')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Avanti' }));
    expect(screen.getByText('Passo 2 di 4')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Indietro' }));
    expect(screen.getByText('T rack.create-rack')).toBeTruthy();
    fireEvent.keyDown(screen.getByText('T rack.create-rack'), { key: 'Escape' });
    expect(card()).toBeNull();
    rerender(<FirstUseGuide scope="project" screen="network" can={() => true} />);
    rerender(<FirstUseGuide scope="project" screen="rack" can={() => true} />);
    await advance(5000);
    expect(card()).toBeNull();
    expect(localStorage.getItem(HELP_GUIDES_KEY)).toBeNull();
  });

  it('waits while a dialog is open, checking every second, and leaving first cancels it', async () => {
    const dialog = document.body.appendChild(Object.assign(document.createElement('div'), { role: 'dialog' }));
    dialog.setAttribute('role', 'dialog');
    const { rerender } = render(<FirstUseGuide scope="project" screen="rack" can={() => true} />);
    await advance(600 + 3000);
    expect(card()).toBeNull();
    dialog.remove();
    await advance(999);
    expect(card()).toBeNull();
    await advance(1);
    expect(card()).not.toBeNull();

    clearSeenGuides();
    rerender(<FirstUseGuide scope="project" screen="overview" can={() => true} />);
    document.body.appendChild(dialog);
    rerender(<FirstUseGuide scope="project" screen="network" can={() => true} />);
    dialog.remove();
    await advance(5000);
    expect(card()).not.toBeNull(); // the network guide of the screen now shown, never the one left
    expect(seenGuides().has('overview')).toBe(false);
  });

  it('shows nothing with fewer than two allowed steps yet counts the guide as seen, and two steps are enough', async () => {
    const { rerender } = render(<FirstUseGuide scope="project" screen="rack" can={(p) => p !== 'edit'} />);
    await advance(600);
    expect(seenGuides().has('rack')).toBe(true);
    expect(screen.getByText('Passo 1 di 3')).toBeTruthy();
    rerender(<FirstUseGuide scope="project" screen="schematic" can={(p) => p !== 'edit'} />);
    await advance(600);
    expect(screen.getByText('Passo 1 di 2')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Avanti' }));
    fireEvent.click(screen.getByRole('button', { name: 'Fine' }));
    expect(card()).toBeNull();
    vi.mocked(loadHelpArea).mockImplementationOnce(async () => ({ language: 'it', content: { title: '', intro: '', features: { 'dinPanels.views': { title: 'a', where: '', text: '', keywords: [] } } }, requires: {} }));
    rerender(<FirstUseGuide scope="project" screen="dinPanels" />);
    await advance(600);
    expect(seenGuides().has('dinPanels')).toBe(true);
    expect(card()).toBeNull();
  });

  it('shows the failed card with a retry when the area does not load', async () => {
    vi.mocked(loadHelpArea).mockResolvedValueOnce(null);
    render(<FirstUseGuide scope="dashboard" screen="library" />);
    await advance(600);
    expect(screen.getByText('Impossibile caricare le funzioni di Quorl.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Riprova' }));
    await advance(0);
    expect(screen.getByText('Passo 1 di 4')).toBeTruthy();
  });

  it('dismisses for good, or leaves a notice alone when the choice cannot be saved', async () => {
    const { rerender } = render(<FirstUseGuide scope="dashboard" screen="projects" />);
    await advance(600);
    fireEvent.click(screen.getByRole('button', { name: 'Non mostrare più' }));
    expect(card()).toBeNull();
    expect(JSON.parse(localStorage.getItem(HELP_GUIDES_KEY)!).dismissed).toEqual(['projects']);

    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('full');
    });
    rerender(<FirstUseGuide scope="dashboard" screen="library" />);
    await advance(600);
    fireEvent.click(screen.getByRole('button', { name: 'Non mostrare più' }));
    expect(screen.getByRole('alert').textContent).toBe('Non è stato possibile salvare la scelta su questo dispositivo: la guida tornerà alla prossima apertura.');
    expect(screen.queryByRole('button', { name: 'Avanti' })).toBeNull();
    rerender(<FirstUseGuide scope="dashboard" screen="projects" />);
    expect(card()).toBeNull();
  });

  it('brings a seen and dismissed guide back at once after “Rivedi tutte le guide”', async () => {
    localStorage.setItem(HELP_GUIDES_KEY, JSON.stringify({ v: 1, enabled: true, dismissed: ['rack'] }));
    render(
      <>
        <HelpGuideSettings />
        <FirstUseGuide scope="project" screen="rack" can={() => true} />
      </>,
    );
    await advance(5000);
    expect(card()).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Rivedi tutte le guide' }));
    expect(screen.getByText('Le guide ricompariranno la prossima volta che apri ogni parte di Quorl.')).toBeTruthy();
    await advance(600);
    expect(card()).not.toBeNull();
    fireEvent.click(screen.getByRole('checkbox', { name: 'Mostra le guide di primo utilizzo' }));
    expect(card()).toBeNull();
    expect(screen.queryByText('Le guide ricompariranno la prossima volta che apri ogni parte di Quorl.')).toBeNull();
  });
});
