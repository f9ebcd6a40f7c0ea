// The front end's own calls run against the backend: each with a given login as the page's client.
// Kept apart from support.ts, which suites without a page's client also load.
import type { SupabaseClient } from '@supabase/supabase-js';
import { setActiveCloudClient } from '../../../src/storage/cloud/activeClient';

/** Runs a front-end call with the writer's client as the page's active one. */
export function asWriter<T>(writer: { client: SupabaseClient }, call: () => Promise<T>): Promise<T> {
  setActiveCloudClient(writer.client as never);
  return call();
}

/** What a call that must fail threw. */
export async function failureOf<E = unknown>(call: () => Promise<unknown>): Promise<E> {
  try {
    await call();
  } catch (error) {
    return error as E;
  }
  throw new Error('the call succeeded');
}
