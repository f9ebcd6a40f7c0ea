// Runs in the page: mounts the dashboard over 400 synthetic local projects until the list is
// drawn, beside the same local reads alone (projects, recovery copies, unclean sessions), in the
// same run.
import { createRoot } from 'react-dom/client';
import { AuthProvider } from '../../src/storage/auth/AuthProvider';
import { createFakeAuthBackend, fakeSession, fakeUser } from '../../src/storage/auth/testing/fakeAuthBackend';
import { createProject, listProjects, listRecoveryCopies, listUncleanSessions, setLocalDataOwner } from '../../src/storage';
import { ThemeProvider } from '../../src/components/theme/ThemeProvider';
import { ConfirmProvider } from '../../src/components/confirm/ConfirmProvider';
import { DashboardRoot } from '../../src/components/Dashboard/DashboardRoot';
import { paired, type Paired } from '../lib/paired';
import '../../src/App/theme.css';
import '../../src/components/ui.css';

const user = fakeUser('bench@example.test');

/** Resolves once the list of `count` projects is drawn (its first screenful of rows). */
function listDrawn(container: HTMLElement, count: number): Promise<void> {
  return new Promise((resolve) => {
    const check = () => container.querySelector(`.project-list[data-count="${count}"] .project-row`) !== null;
    if (check()) return resolve();
    const observer = new MutationObserver(() => {
      if (!check()) return;
      observer.disconnect();
      resolve();
    });
    observer.observe(container, { childList: true, subtree: true });
  });
}

async function mountDashboard(container: HTMLElement, count: number): Promise<void> {
  const auth = createFakeAuthBackend({ storedSession: fakeSession(user) });
  const root = createRoot(container);
  root.render(
    <ThemeProvider>
      <AuthProvider client={auth.client} storage={{ setRemembered: () => {} }}>
        <ConfirmProvider>
          <DashboardRoot onOpenProject={async () => false} preProjectView="projects" setPreProjectView={() => {}} />
        </ConfirmProvider>
      </AuthProvider>
    </ThemeProvider>,
  );
  auth.resolveStoredSession();
  await listDrawn(container, count);
  root.unmount();
}

export interface DashboardBenchResult {
  projects: number;
  mount: Paired;
}

export async function runDashboardBench(count = 400, runs = 15): Promise<DashboardBenchResult> {
  setLocalDataOwner(user.id);
  const existing = (await listProjects()).length;
  for (let i = existing; i < count; i += 1) {
    await createProject(`Synthetic project ${String(i + 1).padStart(3, '0')}`, {
      devices: [{ id: `dev-1-${i}`, typeId: 'generic-test-device', label: `Device ${i}` }],
      connections: [],
    });
  }
  const container = document.getElementById('root') as HTMLElement;
  // What the start screen reads of this device: projects, recovery copies and unclean sessions.
  const localReads = () => Promise.all([listProjects(), listRecoveryCopies(), Promise.resolve(listUncleanSessions())]);
  const mount = await paired(runs, () => mountDashboard(container, count), localReads);
  return { projects: count, mount };
}

(globalThis as Record<string, unknown>).runDashboardBench = runDashboardBench;
