import type { TestProject } from 'vitest/node';
import { startRunWeb, type RunningWeb } from './run-web';

declare module 'vitest' {
  export interface ProvidedContext {
    webUrl: string;
    backendUrl: string | null;
  }
}

let web: RunningWeb | null = null;

export async function setup(project: TestProject) {
  web = await startRunWeb();
  project.provide('webUrl', web.url);
  project.provide('backendUrl', web.backendUrl);
}

export async function teardown() {
  await web?.stop();
}
