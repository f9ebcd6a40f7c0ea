import type { Server } from 'node:http';

export interface PageEndpoints {
  url?: string;
  publishableKey?: string;
  fileServiceUrl?: string;
  objectStorageUrl?: string;
}

export const DEPLOYMENT_HEADERS: Readonly<Record<string, string>>;
export const ENDPOINTS_FILE: string;
export function endpointsScript(endpoints: PageEndpoints): string;
export function resolveStaticPath(root: string, urlPath: string): string | null;
export function createWebServer(root: string, endpoints?: PageEndpoints): Server;
