import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { AssistantCatalogue, AssistantCandidate } from './assistantCatalogue';
import { AssistantHost } from './AssistantPanel';
import { assistantPaletteGroup, getAssistantState, openAssistant, resetAssistant } from './assistantState';
import type { LiveContext } from './availability';

const feature = (id: string, title: string, destination: AssistantCandidate['destination']): AssistantCandidate => ({
  id,
  title,
  where: 'Menu',
  text: title,
  keywords: [],
  requires: [],
  destination,
  language: 'it',
});
const FIXTURE = [
  feature('export.pdf', 'Esportare un PDF del progetto', { scope: 'project', view: 'overview' } as AssistantCandidate['destination']),
  feature('preferences.language', 'Cambiare la lingua', { scope: 'dashboard', section: 'preferences' }),
];
const catalogue: AssistantCatalogue = { byId: new Map(FIXTURE.map((f) => [f.id, f])), candidates: FIXTURE, partial: false, fallbackLanguages: [] };
vi.mock('./assistantCatalogue', () => ({ loadAssistantCatalogue: async () => catalogue }));

const live: LiveContext = { isDesktop: false, isStoreBuild: false, signedIn: true, inProject: false, organization: false, ownerOrAdmin: false, sectionAvailable: () => true };
const root = () => document.getElementById('root')!;

beforeEach(() => {
  const element = document.createElement('div');
  element.id = 'root';
  element.innerHTML = '<button data-role="open-command-palette">Cerca</button>';
  document.body.append(element);
});
afterEach(() => {
  cleanup();
  resetAssistant();
  document.body.innerHTML = '';
});

function host(onNavigate = vi.fn(async () => true)) {
  render(<AssistantHost userId="u1" getLive={() => live} onNavigate={onNavigate} />, { container: root() });
  return onNavigate;
}

describe('the assistant dialog', () => {
  it('opens from the palette with its query, outside an inert root, and every way of closing frees the root', async () => {
    host();
    const group = assistantPaletteGroup('esportare un pdf');
    expect(group.items.map((item) => [item.key, item.subtitle])).toEqual([['assistant:ask', 'esportare un pdf']]);
    expect(assistantPaletteGroup('').items[0].subtitle).toBeUndefined();

    const ways: Array<[string, () => void]> = [
      ['Escape', () => fireEvent.keyDown(screen.getByRole('dialog'), { key: 'Escape' })],
      ['backdrop', () => fireEvent.mouseDown(document.querySelector('[data-role="assistant-backdrop"]')!)],
      ['sign-out', () => resetAssistant()],
    ];
    for (const [, close] of ways) {
      act(() => group.items[0].actions[0].run());
      const dialog = await screen.findByRole('dialog');
      expect(root().contains(dialog)).toBe(false);
      expect(root().inert).toBe(true);
      expect(screen.getByRole('textbox')).toHaveProperty('value', 'esportare un pdf');
      act(close);
      expect(screen.queryByRole('dialog')).toBeNull();
      expect(root().inert).toBe(false);
      expect(getAssistantState().open).toBe(false);
    }
  });

  it('keeps the focus inside, wrapping both ways, and swallows the palette shortcut', async () => {
    host();
    act(() => openAssistant('lingua'));
    const dialog = await screen.findByRole('dialog');
    const input = screen.getByRole('textbox');
    const searchButton = screen.getByRole('button', { name: 'Cerca' });
    expect(document.activeElement).toBe(input);
    fireEvent.keyDown(input, { key: 'Tab' });
    expect(document.activeElement).toBe(searchButton);
    fireEvent.keyDown(searchButton, { key: 'Tab' });
    expect(document.activeElement).toBe(input);
    fireEvent.keyDown(input, { key: 'Tab', shiftKey: true });
    expect(document.activeElement).toBe(searchButton);
    const shortcut = new KeyboardEvent('keydown', { key: 'k', ctrlKey: true, bubbles: true, cancelable: true });
    dialog.dispatchEvent(shortcut);
    expect(shortcut.defaultPrevented).toBe(true);
  });

  it('finds features, goes to a screen it can open and explains one it cannot', async () => {
    const onNavigate = host();
    act(() => openAssistant('cambiare lingua'));
    fireEvent.click(await screen.findByRole('button', { name: 'Cerca' }));
    await screen.findByText('Funzioni trovate: 1');
    fireEvent.click(screen.getByRole('button', { name: 'Vai alla schermata' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(onNavigate).toHaveBeenCalledWith({ type: 'dashboard', section: 'preferences' }, 'u1');

    act(() => openAssistant('esportare pdf'));
    fireEvent.click(await screen.findByRole('button', { name: 'Cerca' }));
    await screen.findByText('Apri prima un progetto: questa funzione si trova dentro un progetto.');
    expect(screen.queryByRole('button', { name: 'Vai alla schermata' })).toBeNull();
  });

  it('starts afresh when reopened with the same question', async () => {
    host();
    act(() => openAssistant('cambiare lingua'));
    fireEvent.click(await screen.findByRole('button', { name: 'Cerca' }));
    await screen.findByText('Funzioni trovate: 1');
    fireEvent.keyDown(screen.getByRole('dialog'), { key: 'Escape' });
    act(() => openAssistant('cambiare lingua'));
    await screen.findByRole('dialog');
    expect(screen.getByRole('textbox')).toHaveProperty('value', 'cambiare lingua');
    expect(screen.queryByText('Funzioni trovate: 1')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Vai alla schermata' })).toBeNull();
  });

  it('comes back with the focus on the button when the page refuses to leave', async () => {
    host(vi.fn(async () => false));
    act(() => openAssistant('cambiare lingua'));
    fireEvent.click(await screen.findByRole('button', { name: 'Cerca' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Vai alla schermata' }));
    await waitFor(() => expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Vai alla schermata' })));
    expect(root().inert).toBe(true);
  });
});
