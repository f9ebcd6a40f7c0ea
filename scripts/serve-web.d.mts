import type { Server } from 'node:http';

export const DEPLOYMENT_HEADERS: Readonly<Record<string, string>>;
export function resolveStaticPath(root: string, urlPath: string): string | null;
export function createWebServer(root: string): Server;
