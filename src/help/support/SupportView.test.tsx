import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { SupportView } from './SupportView';

vi.mock('../HelpIndexView', () => ({ HelpIndexView: () => <section data-role="help-index" /> }));

afterEach(() => {
  cleanup();
  vi.unstubAllEnvs();
});

describe('the support page', () => {
  it('leads from the documentation tab to the site, About and the help index', () => {
    vi.stubEnv('VITE_QUORL_SUPPORT_WEBSITE_URL', 'https://help.example.org/');
    const onNavigate = vi.fn();
    const { container } = render(<SupportView onNavigate={onNavigate} />);
    expect(screen.getByRole('tab', { name: 'Documentazione' }).getAttribute('aria-selected')).toBe('true');
    expect(screen.getByRole('link', { name: 'help.example.org' }).getAttribute('href')).toBe('https://help.example.org/');
    expect(screen.getByText(/cerca oggetti e comandi/).parentElement?.textContent).toBe('Nell’app: ⌘K / Ctrl+K cerca oggetti e comandi.');
    fireEvent.click(screen.getByRole('button', { name: 'Informazioni su Quorl' }));
    expect(onNavigate).toHaveBeenCalledWith('about');
    expect(container.querySelector('[data-role="help-index"]')).not.toBeNull();
  });
});
