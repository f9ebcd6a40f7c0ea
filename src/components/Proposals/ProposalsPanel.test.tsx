import 'fake-indexeddb/auto';
import { cleanup, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { controllerWorld, proposal } from '../../agent/proposals/controller.testkit';
import type { ProposalsController } from '../../agent/proposals/controller';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { ProjectProvider } from '../../project/store';
import { cable, device, installSyntheticTypes, project } from '../../project/testFixtures';
import type { ChangeProposal } from '../../storage/cloud/changeProposals';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { ProposalsPanel } from './ProposalsPanel';

// The pending-proposals view keeps two kinds side by side: the technicians' rows from the backend
// and, in the desktop app, the agents' proposals for this project from this computer's inbox.

const page = vi.hoisted(() => ({ desktop: true, controller: null as ProposalsController | null, asked: 0, list: vi.fn() }));
vi.mock('../../utils/runtimeInfo', async (importOriginal) => ({ ...(await importOriginal<object>()), isDesktop: () => page.desktop }));
vi.mock('../../agent/proposals/controllerPage', () => ({
  getProposalsController: () => {
    page.asked += 1;
    return page.controller;
  },
  getApprovalRun: () => {
    throw new Error('no approval run in this view');
  },
}));
vi.mock('../../storage/cloud/changeProposals', async (importOriginal) => ({ ...(await importOriginal<object>()), listChangeProposals: page.list }));

const technicians: ChangeProposal = {
  id: 'n1',
  proposedBy: 'u-teo',
  status: 'pending',
  category: 'commissioning',
  targetId: 'k1',
  summary: 'stored',
  changes: { installStatus: { from: 'da_posare', to: 'posato' } },
  note: null,
  createdAt: '2026-03-01T10:00:00Z',
  resolvedAt: null,
  resolvedBy: null,
  resolutionNote: null,
};

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  page.asked = 0;
  page.list.mockReset();
  page.list.mockResolvedValue([technicians]);
  page.controller = controllerWorld([
    proposal({ id: 'pr_here', note: 'cavi del palco', target: { name: 'Teatro', localId: 'proj-1', cloudId: 'c1' } }),
    proposal({ id: 'pr_other', note: 'sala prove', target: { name: 'Auditorium', localId: 'proj-2', cloudId: null } }),
  ]).controller;
});
afterEach(cleanup);

function renderPanel(role: string, canEdit: boolean) {
  const initial = project({ devices: [device('a'), device('b')], connections: [cable('k1', ['a', 'p1'], ['b', 'p1'], { code: 'PA-01' })] });
  return render(
    <ConfirmProvider>
      <ProjectProvider initialProject={initial} initialCanEdit={canEdit} initialAccessRole={role}>
        <ProposalsPanel cloudProjectId="c1" projectId="proj-1" />
      </ProjectProvider>
    </ConfirmProvider>,
  );
}

describe('agents\' proposals beside the technicians\'', () => {
  it.each([
    // where the page runs, the role, whether the agents' list shows, whether the page runs in the desktop app
    ['the desktop app', 'owner', true, true],
    ['the desktop app', 'technician', true, true],
    ['the web app', 'owner', false, false],
  ])('in %s, for the %s, the agents\' list shows: %s', async (_where, role, shown, desktop) => {
    page.desktop = desktop;
    renderPanel(role, role !== 'technician');
    const row = await screen.findByText('Cavo PA-01: stato posa "Da posare" → "Posato"');
    expect(row.closest('[data-role="proposal-row"]')).not.toBeNull();
    if (!shown) {
      // Outside the desktop app the list is not even loaded: this computer's inbox is never asked.
      expect(screen.queryByRole('heading', { name: 'Proposte degli agenti AI' })).toBeNull();
      expect(page.asked).toBe(0);
      return;
    }
    await screen.findByRole('heading', { name: 'Proposte degli agenti AI' });
    const agents = within(document.querySelector('[data-role="agent-proposals-inline"]') as HTMLElement);
    expect(agents.getByText(/cavi del palco/)).toBeTruthy();
    // Only this project's: another project's proposal waits in the panel of the preferences.
    expect(screen.queryByText(/sala prove/)).toBeNull();
    // The technicians' list keeps its own rows, decided only by those who may edit.
    const decisions = screen.queryAllByRole('button', { name: 'Approva' }).filter((button) => button.closest('[data-role="proposal-row"]') !== null);
    expect(decisions.length).toBe(role === 'technician' ? 0 : 1);
  });
});
