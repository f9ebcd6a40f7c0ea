import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import type { TestProject } from 'vitest/node';
import { startRunWeb, type RunningWeb } from './run-web';

declare module 'vitest' {
  export interface ProvidedContext {
    webUrl: string;
    backendUrl: string | null;
    filesUrl: string | null;
    publishableKey: string | null;
    /** The run's data folder: its backend keeps the mails it sends in backend/outbox. */
    dataDir: string;
  }
}

let web: RunningWeb | null = null;
let dataDir: string | null = null;

// The suite's backend keeps its cluster in a throw-away data folder, never the user's.
export async function setup(project: TestProject) {
  dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-e2e-'));
  // Traversable, so that the database account keeps its cluster inside and it goes with the folder.
  fs.chmodSync(dataDir, 0o711);
  // A free backend port, which the run tells its page, so suites of several checkouts can run side
  // by side.
  web = await startRunWeb({ QUORL_DATA_DIR: dataDir, QUORL_BACKEND_PORT: process.env.QUORL_BACKEND_PORT ?? '0' });
  project.provide('webUrl', web.url);
  project.provide('backendUrl', web.backendUrl);
  project.provide('filesUrl', web.filesUrl);
  project.provide('publishableKey', web.publishableKey);
  project.provide('dataDir', dataDir);
}

export async function teardown() {
  await web?.stop();
  if (dataDir) fs.rmSync(dataDir, { recursive: true, force: true });
}
