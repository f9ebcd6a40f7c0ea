// Runs in the page: 100 synthetic projects of 500 devices and 1,000 cables stored in the real
// IndexedDB, then the port usage scan a port removal waits for, beside only listing and loading the
// same 100 stored bundles in the same run.
import { setLocalDataOwner } from '../../src/storage/localDataOwner';
import { emptyProjectBundle } from '../../src/storage/emptyProjectBundle';
import { createProject, listProjects, loadProjectBundle } from '../../src/storage/projectStore';
import { scanPortUsage } from '../../src/typeEditor/portUsageScan';
import { paired, type Paired } from '../lib/paired';

const PROJECTS = 100;
const DEVICES = 500;
const CABLES = 1000;
const TYPE_ID = 'bench-synthetic-200';

/** Devices of the benchmark type and a few others, cabled port to port; port p7 of the type is used in every project. */
function syntheticProject(seed: number): Record<string, unknown> {
  const devices = Array.from({ length: DEVICES }, (_, i) => ({
    id: `dev-${seed}-${i}`,
    typeId: i % 5 === 0 ? `synthetic-other-${i % 7}` : TYPE_ID,
    label: `Synthetic device ${i}`,
    zone: `Synthetic zone ${i % 20}`,
    x: (i % 25) * 180,
    y: Math.floor(i / 25) * 120,
  }));
  const connections = Array.from({ length: CABLES }, (_, i) => ({
    id: `cbl-${seed}-${i}`,
    fromDeviceId: devices[i % DEVICES].id,
    fromPortId: `p${(i % 200) + 1}`,
    toDeviceId: devices[(i * 7 + 1) % DEVICES].id,
    toPortId: `p${((i * 3) % 200) + 1}`,
    type: 'lan',
    code: `SYN-${seed}-${String(i).padStart(4, '0')}`,
  }));
  return { ...emptyProjectBundle(), devices, connections };
}

export interface PortUsageBenchResult {
  projects: number;
  referencedIn: number;
  scan: Paired;
}

export async function runPortUsageBench(runs = 7): Promise<PortUsageBenchResult> {
  setLocalDataOwner('bench-user');
  for (let i = 0; i < PROJECTS; i += 1) await createProject(`Synthetic project ${i}`, syntheticProject(i));
  const local = { listProjects, loadProjectBundle };
  const stored = await listProjects();
  if (stored.length !== PROJECTS) throw new Error(`expected ${PROJECTS} stored projects, found ${stored.length}`);
  let referencedIn = 0;
  const scan = await paired(
    runs,
    async () => {
      const usage = await scanPortUsage(TYPE_ID, 'p7', local, null);
      if (!usage.complete) throw new Error(`the scan could not read every project: ${usage.incompleteReasons.join('; ')}`);
      referencedIn = usage.projectCount;
    },
    async () => {
      for (const meta of await listProjects()) {
        if (!(await loadProjectBundle(meta.id))) throw new Error(`project ${meta.id} did not load`);
      }
    },
  );
  if (referencedIn !== PROJECTS) throw new Error(`the port should be used in every project, found ${referencedIn}`);
  return { projects: PROJECTS, referencedIn, scan };
}

(globalThis as Record<string, unknown>).runPortUsageBench = runPortUsageBench;
