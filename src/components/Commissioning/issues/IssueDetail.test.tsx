import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries } from '../../../library/libraryEntries';
import { installProjectNeighbours } from '../../../project/neighbours';
import type { ProjectState } from '../../../project/records';
import { ProjectProvider, useProject } from '../../../project/store';
import { device, installSyntheticTypes, project } from '../../../project/testFixtures';
import { ConfirmProvider } from '../../confirm/ConfirmProvider';
import { cableVerifyBlockers, deviceCommissionBlockers } from '../blockers';
import { commissioningReducer } from '../reducer';
import { issue } from '../testFixtures';

vi.mock('../../../storage/auth/AuthProvider', async (original) => ({
  ...(await original<object>()),
  useAuthOptional: () => ({ user: { id: 'u-7', email: 'marta@cantiere.it', user_metadata: {} } }),
}));
const { IssueDetail } = await import('./IssueDetail');
const { useIssueViewContext } = await import('./viewContext');

let state: ProjectState | null = null;
let dispatched = 0;
function Detail() {
  const current = useProject();
  state = current as unknown as ProjectState;
  const context = useIssueViewContext();
  const [shown, setShown] = useState(true);
  const found = current.issues.find((i) => i.id === 'i1') as unknown as Record<string, unknown>;
  return (
    <>
      <button type="button" onClick={() => setShown(false)}>
        indietro
      </button>
      {shown && <IssueDetail issue={found} context={context} onOpenRoute={() => {}} onDeleted={() => {}} />}
    </>
  );
}
let uninstall: () => void;
beforeAll(() => {
  uninstall = installProjectNeighbours({ commissioningReducer, deviceCommissionBlockers, cableVerifyBlockers });
});
afterAll(() => uninstall());
beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  dispatched = 0;
});
afterEach(cleanup);

function renderDetail() {
  const initial = project({ devices: [device('d1')], issues: [issue('i1', 4, { title: 'Cavo tagliato', links: [{ type: 'device', id: 'gone' }, { type: 'device', id: 'd1' }] })] as never });
  render(
    <ConfirmProvider>
      <ProjectProvider initialProject={initial} initialCanEdit>
        <Detail />
      </ProjectProvider>
    </ConfirmProvider>,
  );
  const before = state!.issues;
  return () => (state!.issues === before ? 0 : (dispatched += 1));
}

describe('the issue detail', () => {
  it('restores a cleared title when the field is left, and stores nothing', () => {
    const changed = renderDetail();
    const title = screen.getByLabelText('Titolo');
    fireEvent.change(title, { target: { value: '  ' } });
    expect(screen.getByText('Il titolo è obbligatorio.')).toBeTruthy();
    fireEvent.blur(title);
    expect((title as HTMLInputElement).value).toBe('Cavo tagliato');
    expect(changed()).toBe(0);
  });

  it('stores a two-word assignee whole, as one history entry, when the field is left', () => {
    renderDetail();
    const field = screen.getByLabelText('Assegnata a');
    for (const text of ['S', 'Squadra', 'Squadra ', 'Squadra N', 'Squadra Nord']) fireEvent.change(field, { target: { value: text } });
    fireEvent.blur(field);
    const stored = state!.issues[0] as unknown as { assignee: string; history: Array<{ kind: string; to?: string }> };
    expect(stored.assignee).toBe('Squadra Nord');
    expect(stored.history.filter((h) => h.kind === 'assignee')).toEqual([expect.objectContaining({ to: 'Squadra Nord', by: { id: 'u-7', name: 'marta@cantiere.it' } })]);
    expect(screen.getByText(/^Assegnata a: — → Squadra Nord · /)).toBeTruthy();
  });

  it('keeps the typed title when the screen goes away before the field is left', () => {
    renderDetail();
    fireEvent.change(screen.getByLabelText('Titolo'), { target: { value: 'Cavo tagliato in canalina' } });
    fireEvent.click(screen.getByRole('button', { name: 'indietro' }));
    expect(state!.issues[0].title).toBe('Cavo tagliato in canalina');
  });

  it('shows a link to a deleted device as a plain row and an existing one as a link', () => {
    renderDetail();
    const rows = [...document.querySelectorAll('[data-role="issue-link"]')].map((r) => [r.getAttribute('data-exists'), !!r.querySelector('button')]);
    expect(rows).toEqual([['false', false], ['true', true]]);
  });
});
