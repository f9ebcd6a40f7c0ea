import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { SupportView } from './SupportView';

vi.mock('../HelpIndexView', () => ({ HelpIndexView: () => <section data-role="help-index" /> }));
vi.mock('../../storage/auth/AuthProvider', () => ({ useAuth: () => ({ user: { id: 'u1' } }) }));
vi.mock('../../storage/auth/legalTerms', () => ({ useCurrentTerms: () => null }));
const rpc = vi.hoisted(() => vi.fn());
vi.mock('../../storage/cloud/activeClient', () => ({ cloudClient: () => ({ rpc }) }));
const buildDiagnostics = vi.hoisted(() => vi.fn());
vi.mock('./supportDiagnostics', async (original) => ({ ...(await original<object>()), buildSupportDiagnostics: buildDiagnostics }));

afterEach(() => {
  cleanup();
  vi.unstubAllEnvs();
  rpc.mockReset();
  localStorage.clear();
});

describe('the support page', () => {
  it('leads from the documentation tab to the site, About and the help index', () => {
    vi.stubEnv('VITE_QUORL_SUPPORT_WEBSITE_URL', 'https://help.example.org/');
    const onNavigate = vi.fn();
    const { container } = render(<SupportView onNavigate={onNavigate} />);
    fireEvent.click(screen.getByRole('tab', { name: 'Documentazione' }));
    expect(screen.getByRole('tab', { name: 'Documentazione' }).getAttribute('aria-selected')).toBe('true');
    expect(screen.getByRole('link', { name: 'help.example.org' }).getAttribute('href')).toBe('https://help.example.org/');
    expect(screen.getByText(/cerca oggetti e comandi/).parentElement?.textContent).toBe('Nell’app: ⌘K / Ctrl+K cerca oggetti e comandi.');
    fireEvent.click(screen.getByRole('button', { name: 'Informazioni su Quorl' }));
    expect(onNavigate).toHaveBeenCalledWith('about');
    expect(container.querySelector('[data-role="help-index"]')).not.toBeNull();
  });

  it('keeps a request that did not go through, and retries it with the same key until it has a reference', async () => {
    render(<SupportView onNavigate={vi.fn()} initialTab="help" />);
    const panel = screen.getByRole('tabpanel', { name: 'Chiedi aiuto' });
    const send = () => fireEvent.click(within(panel).getByRole('button', { name: /^(Invia|Riprova l’invio)$/ }));
    send();
    expect(within(panel).getByText('Scrivi un titolo.')).toBeTruthy();
    expect(rpc).not.toHaveBeenCalled();

    fireEvent.change(within(panel).getByLabelText('Di cosa hai bisogno?'), { target: { value: ' Come si divide un cavo? ' } });
    fireEvent.change(within(panel).getByLabelText('Descrivi la tua domanda'), { target: { value: 'Dettagli' } });
    rpc.mockResolvedValueOnce({ data: null, error: { code: 'P0001', message: 'RATE_LIMIT: Riprova tra un’ora.' } });
    send();
    await within(panel).findByText('Non inviata — Riprova tra un’ora. La richiesta non risulta inviata; il testo è conservato su questo dispositivo.');
    const stored = JSON.parse(localStorage.getItem('quorl-support-drafts:u1')!).help;
    expect(stored).toMatchObject({ pending: true, fields: { title: ' Come si divide un cavo? ' } });

    rpc.mockResolvedValueOnce({ data: { reference: 'QRL-7K3M9P2Q', created_at: 'now', status: 'exists' }, error: null });
    send();
    await within(panel).findByText('QRL-7K3M9P2Q');
    expect(within(panel).getByText('Questa richiesta era già stata ricevuta: ecco il suo riferimento.')).toBeTruthy();
    expect(rpc.mock.calls.map((call) => call[1].p_client_key)).toEqual([stored.clientKey, stored.clientKey]);
    expect(rpc.mock.calls[1][1]).toMatchObject({ p_category: 'help', p_title: 'Come si divide un cavo?', p_body: { description: 'Dettagli' }, p_diagnostics: null });
    expect(JSON.parse(localStorage.getItem('quorl-support-drafts:u1')!).help).toBeUndefined();
  });

  it('reopens a send interrupted by a closed page as pending', () => {
    localStorage.setItem('quorl-support-drafts:u1', JSON.stringify({ problem: { clientKey: 'k', fields: { title: 't' }, pending: true } }));
    render(<SupportView onNavigate={vi.fn()} />);
    const panel = screen.getByRole('tabpanel', { name: 'Segnala un problema' });
    expect(within(panel).getByRole('button', { name: 'Riprova l’invio' })).toBeTruthy();
    expect(within(panel).getByRole('status').textContent).toBe(
      'Non inviata — Un invio precedente non è andato a buon fine: la richiesta non risulta inviata. Puoi riprovare (non verrà duplicata).',
    );
  });

  describe('a question handed over by the assistant', () => {
    const COPIED = 'Domanda copiata dall’assistente: controlla il testo prima di inviare. Non è stato inviato nulla e la diagnostica è disattivata.';
    const KEPT = 'C’è già una bozza in Supporto: non è stata modificata e la diagnostica resta come l’avevi scelta.';
    const title = () => (screen.getByLabelText('Di cosa hai bisogno?') as HTMLInputElement).value;

    it.each([
      ['an empty draft is filled, keeping its key', null, 'Come stampo?', COPIED],
      ['a draft with text is left alone', { title: 'Mia bozza' }, 'Mia bozza', KEPT],
    ])('%s', (_case, fields, expectedTitle, notice) => {
      if (fields) localStorage.setItem('quorl-support-drafts:u1', JSON.stringify({ help: { clientKey: 'k', fields } }));
      const onRequestHandled = vi.fn();
      render(<SupportView onNavigate={vi.fn()} request={{ id: 1, userId: 'u1', question: 'Come stampo?' }} onRequestHandled={onRequestHandled} />);
      expect(screen.getByRole('tab', { name: 'Chiedi aiuto' }).getAttribute('aria-selected')).toBe('true');
      expect(title()).toBe(expectedTitle);
      expect(screen.getByText(notice)).toBeTruthy();
      expect(onRequestHandled).toHaveBeenCalledWith(1);
      if (fields) expect(JSON.parse(localStorage.getItem('quorl-support-drafts:u1')!).help.clientKey).toBe('k');
    });

    it('starts a new draft after a sent request, and ignores another user’s question', async () => {
      const onRequestHandled = vi.fn();
      const { rerender } = render(<SupportView onNavigate={vi.fn()} initialTab="help" request={{ id: 1, userId: 'u2', question: 'Non mia' }} onRequestHandled={onRequestHandled} />);
      expect(title()).toBe('');
      expect(onRequestHandled).not.toHaveBeenCalled();

      fireEvent.change(screen.getByLabelText('Di cosa hai bisogno?'), { target: { value: 'Prima' } });
      fireEvent.change(screen.getByLabelText('Descrivi la tua domanda'), { target: { value: 'Testo' } });
      rpc.mockResolvedValueOnce({ data: { reference: 'QRL-AAAA2222', created_at: 'now', status: 'created' }, error: null });
      fireEvent.click(screen.getByRole('button', { name: 'Invia' }));
      await screen.findByText('QRL-AAAA2222');
      rerender(<SupportView onNavigate={vi.fn()} initialTab="help" request={{ id: 2, userId: 'u1', question: 'Seconda domanda' }} onRequestHandled={onRequestHandled} />);
      expect(title()).toBe('Seconda domanda');
      expect(screen.getByText(COPIED)).toBeTruthy();
      expect(onRequestHandled).toHaveBeenCalledWith(2);
    });
  });

  it('sends the diagnostics only once collected, and exactly as previewed', async () => {
    let deliver: (snapshot: object) => void = () => {};
    buildDiagnostics.mockReturnValue(new Promise((resolve) => (deliver = resolve)));
    render(<SupportView onNavigate={vi.fn()} initialTab="help" />);
    const panel = screen.getByRole('tabpanel', { name: 'Chiedi aiuto' });
    fireEvent.change(within(panel).getByLabelText('Di cosa hai bisogno?'), { target: { value: 'Titolo' } });
    fireEvent.change(within(panel).getByLabelText('Descrivi la tua domanda'), { target: { value: 'Dettagli' } });
    fireEvent.click(within(panel).getByLabelText('Allega la diagnostica tecnica mostrata nell’anteprima'));
    expect(within(panel).getByText('Raccolta…')).toBeTruthy();
    expect(within(panel).getByText('Con diagnostica')).toBeTruthy();
    const sendButton = within(panel).getByRole('button', { name: 'Invia' });
    fireEvent.submit(sendButton.closest('form')!);
    expect(rpc).not.toHaveBeenCalled();

    deliver({ appVersion: '1.2.4', online: true, recentErrors: [] });
    await within(panel).findByText('Verrà inviato esattamente questo:');
    await within(panel).findByText('1.2.4');
    rpc.mockResolvedValueOnce({ data: { reference: 'QS-1', created_at: 'now', status: 'created' }, error: null });
    fireEvent.click(sendButton);
    await within(panel).findByText('QS-1');
    expect(rpc.mock.calls[0][1].p_diagnostics).toEqual({ appVersion: '1.2.4', online: true, recentErrors: [] });
  });
});
