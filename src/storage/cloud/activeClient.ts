// The backend client every cloud operation uses: the page's client, or one a harness puts in its
// place (a test run drives several simulated devices, each with its own client).
import { supabase, type CloudClient } from './client';
import { cloudSettings } from './settings';

let override: CloudClient | null = null;
let fileServiceOverride: string | null = null;

export const cloudClient = (): CloudClient => override ?? supabase;

export const fileServiceBaseUrl = (): string => fileServiceOverride ?? cloudSettings().fileServiceUrl;

/** Replaces the client (and optionally the file service address); null puts the page's back. */
export function setActiveCloudClient(client: CloudClient | null, fileServiceUrl: string | null = null): void {
  override = client;
  fileServiceOverride = fileServiceUrl;
}
