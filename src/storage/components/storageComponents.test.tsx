import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { freshStorageEnvironment } from '../testing/storageTestEnv';
import { setLocalDataOwner } from '../localDataOwner';
import { createRecoveryCopy, listRecoveryCopies } from '../recoveryCopies';
import { getProjectMeta } from '../projectStore';
import { SESSION_MARKERS_KEY, resetSessionMarkersForTests } from '../sessionMarkers';
import { RecoveryCopiesPanel, formatCopySize } from './RecoveryCopiesPanel';
import { UncleanSessionNotice } from './UncleanSessionNotice';

beforeEach(() => {
  freshStorageEnvironment();
  resetSessionMarkersForTests();
  setLocalDataOwner('user-a');
});
afterEach(cleanup);

describe('the recovery copies panel', () => {
  it('shows nothing without copies', async () => {
    const { container } = render(<RecoveryCopiesPanel onRestored={vi.fn()} saveFile={vi.fn()} confirm={vi.fn()} />);
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(container.innerHTML).toBe('');
  });

  it('describes each copy, restores it as a new project and deletes it after confirmation', async () => {
    const bundle = { devices: [{ id: 'd1' }, { id: 'd2' }], connections: [{ id: 'c1' }] };
    await createRecoveryCopy({ projectId: 'proj-1', projectName: 'Plant', kind: 'conflict-local', bundle });
    const onRestored = vi.fn();
    const confirm = vi.fn().mockResolvedValue(true);
    render(<RecoveryCopiesPanel onRestored={onRestored} saveFile={vi.fn()} confirm={confirm} />);

    expect(await screen.findByText(/Versione locale sostituita dal cloud · .* · 2 dispositivi, 1 cavo · 1 KB/)).toBeTruthy();
    fireEvent.click(screen.getByText('Ripristina come nuovo progetto'));
    await waitFor(() => expect(onRestored).toHaveBeenCalled());
    const meta = await getProjectMeta(onRestored.mock.calls[0][0]);
    expect(meta?.name).toMatch(/^Plant \(recupero \d{4}-\d{2}-\d{2}\)$/);

    fireEvent.click(screen.getByText('Elimina copia'));
    await waitFor(() => expect(screen.queryByText('Copie di recupero')).toBeNull());
    expect(confirm).toHaveBeenCalledWith('Eliminare la copia di recupero di "Plant"? Il suo contenuto non sarà più recuperabile.');
    expect(await listRecoveryCopies()).toEqual([]);
  });

  it.each([
    [10, '1 KB'],
    [1_048_576, '1024 KB'],
    [1_572_864, '1.5 MB'],
  ])('writes a size of %i characters as %s', (size, text) => {
    expect(formatCopySize(size)).toBe(text);
  });
});

describe('the unclean-session notice', () => {
  it('names the project, the last save and the last edit, and opens the project on request', () => {
    const beatAt = Date.now() - 60_000;
    localStorage.setItem(
      SESSION_MARKERS_KEY,
      JSON.stringify({
        'tab-old': { projectId: 'proj-1', ownerUserId: 'user-a', name: '', openedAt: 1, editedAt: beatAt, savedAt: beatAt - 5_000, beatAt },
        'tab-other': { projectId: 'proj-gone', ownerUserId: 'user-a', name: '', openedAt: 1, editedAt: beatAt, savedAt: null, beatAt },
      }),
    );
    const onOpenProject = vi.fn();
    render(<UncleanSessionNotice projects={[{ id: 'proj-1', name: 'Plant' }]} onOpenProject={onOpenProject} />);
    expect(screen.getByText('La sessione precedente di Plant non si è chiusa correttamente.')).toBeTruthy();
    expect(screen.getByText(/^Ultimo salvataggio locale: .*; le modifiche successive \(l’ultima alle .*\) potrebbero mancare\.$/)).toBeTruthy();
    fireEvent.click(screen.getByText('Apri il progetto'));
    expect(onOpenProject).toHaveBeenCalledWith('proj-1');
    expect(Object.keys(JSON.parse(localStorage.getItem(SESSION_MARKERS_KEY) ?? '{}'))).toEqual(['tab-other']);
    expect(screen.queryByText('Apri il progetto')).toBeNull();
  });
});
