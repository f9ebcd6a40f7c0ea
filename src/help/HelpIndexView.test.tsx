import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import type { HelpCatalogue } from './catalogue';

const loads: Array<{ resolve: (value: HelpCatalogue) => void; reject: (error: Error) => void }> = [];
vi.mock('./catalogue', async (original) => ({
  ...(await original<typeof import('./catalogue')>()),
  loadHelpCatalogue: vi.fn(() => new Promise<HelpCatalogue>((resolve, reject) => loads.push({ resolve, reject }))),
}));
const language = vi.hoisted(() => ({ id: 'it' }));
vi.mock('../i18n', async (original) => ({ ...(await original<typeof import('../i18n')>()), currentLanguage: () => language.id }));
const { HelpIndexView } = await import('./HelpIndexView');
const { loadHelpCatalogue } = await import('./catalogue');

const feature = (id: string, requires: HelpCatalogue['areas'][number]['requires']) => ({ id, title: `T ${id}`, where: 'W', text: 'X', keywords: [], requires, destination: { scope: 'project' as const } });
const catalogue = (over: Partial<HelpCatalogue> = {}): HelpCatalogue => ({
  areas: [
    { id: 'proposals', title: 'Proposte', intro: 'I', language: 'en', destination: { scope: 'project', view: 'proposals' }, requires: ['cloud-project'],
      features: [feature('proposals.approve-reject', ['cloud-project', 'can:edit']), feature('proposals.other', ['cloud-project', 'desktop', 'signed-in', 'organization'])] },
  ],
  fallbackLanguages: [],
  failedAreas: [],
  ...over,
});
const settle = (index: number, value: HelpCatalogue | Error) => act(async () => (value instanceof Error ? loads[index].reject(value) : loads[index].resolve(value)));

describe('the help index', () => {
  afterEach(() => {
    cleanup();
    loads.length = 0;
    language.id = 'it';
    vi.mocked(loadHelpCatalogue).mockClear();
  });

  it('badges the area once and each feature only with what the area does not already carry', async () => {
    render(<HelpIndexView />);
    expect(screen.getByText('Caricamento…')).toBeTruthy();
    await settle(0, catalogue());
    const area = document.querySelector('[data-area="proposals"]') as HTMLDetailsElement;
    expect(area.open).toBe(false);
    expect(within(area.querySelector('summary')!).getAllByText('Solo progetti cloud')).toHaveLength(1);
    const badges = (id: string) => [...area.querySelectorAll(`[data-feature="${id}"] [data-role="help-badge"]`)].map((b) => b.textContent);
    expect(badges('proposals.approve-reject')).toEqual([]);
    expect(badges('proposals.other')).toEqual(['Solo app desktop', 'Solo organizzazioni']);
  });

  it('retries after a failure, showing the new attempt only, with the failed areas’ alert above the rest', async () => {
    render(<HelpIndexView />);
    await settle(0, new Error('help-catalogue-unavailable'));
    expect(screen.getByRole('alert').textContent).toBe('Impossibile caricare le funzioni di Quorl.');
    fireEvent.click(screen.getByRole('button', { name: 'Riprova' }));
    expect(screen.getByText('Caricamento…')).toBeTruthy();
    // While the new attempt loads there is nothing to press again: the list waits for the last one.
    expect(screen.queryByRole('button', { name: 'Riprova' })).toBeNull();
    expect(loads).toHaveLength(2);
    await settle(1, catalogue({ failedAreas: ['rack'] }));
    expect(screen.getByRole('alert')).toBeTruthy();
    expect(screen.getByText('Proposte')).toBeTruthy();
  });

  it('with Arabic names English as the fallback and marks the help texts English, left to right', async () => {
    language.id = 'ar';
    render(<HelpIndexView />);
    expect(loadHelpCatalogue).toHaveBeenCalledWith('ar');
    await settle(0, catalogue({ fallbackLanguages: ['en'] }));
    expect(screen.getByRole('note').textContent).toContain('English');
    for (const text of ['Proposte', 'I', 'T proposals.approve-reject', 'W', 'X']) {
      const node = screen.getAllByText(text)[0];
      expect([node.getAttribute('lang'), node.getAttribute('dir')]).toEqual(['en', 'ltr']);
    }
  });
});
