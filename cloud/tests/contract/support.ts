import fs from 'node:fs';
import path from 'node:path';
import { randomUUID } from 'node:crypto';
import WebSocket from 'ws';
import { createClient, type SupabaseClient, type User } from '@supabase/supabase-js';

/** What cloud/tests/run tells the tests about the backend it started. */
export const backend = {
  url: requiredEnv('QUORL_TEST_BACKEND_URL'),
  publishableKey: requiredEnv('QUORL_TEST_PUBLISHABLE_KEY'),
  outbox: requiredEnv('QUORL_TEST_OUTBOX'),
  serviceKeyFile: requiredEnv('QUORL_TEST_SERVICE_KEY_FILE'),
  rowCap: Number(requiredEnv('QUORL_TEST_ROW_CAP')),
  /** The same database behind a gateway that confirms sign-ups by mail. */
  confirmingUrl: requiredEnv('QUORL_TEST_CONFIRMING_BACKEND_URL'),
  /** The file service beside the backend. */
  filesUrl: requiredEnv('QUORL_TEST_FILES_URL'),
  /** A second file service on the same database that allows 2 product image uploads per hour. */
  limitedFilesUrl: requiredEnv('QUORL_TEST_LIMITED_FILES_URL'),
};

function requiredEnv(name: string): string {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the contract tests through cloud/tests/run`);
  return value;
}

function memoryStorage() {
  const items = new Map<string, string>();
  return {
    getItem: (key: string) => items.get(key) ?? null,
    setItem: (key: string, value: string) => void items.set(key, value),
    removeItem: (key: string) => void items.delete(key),
  };
}

/** A client as a page would make it: its own session storage, nothing shared between clients. */
export function newClient(key: string = backend.publishableKey, url: string = backend.url): SupabaseClient {
  return createClient(url, key, {
    auth: { storage: memoryStorage(), autoRefreshToken: false, persistSession: true, detectSessionInUrl: false },
    // Node 20 has no WebSocket of its own.
    realtime: { transport: WebSocket as unknown as NonNullable<NonNullable<Parameters<typeof createClient>[2]>['realtime']>['transport'] },
  });
}

export function serviceClient(): SupabaseClient {
  return newClient(fs.readFileSync(backend.serviceKeyFile, 'utf8').trim());
}

export function uniqueEmail(label = 'user'): string {
  return `${label}-${randomUUID().slice(0, 8)}@contract.test`;
}

export const PASSWORD = 'correct horse 1';

/** A new account, signed in on a fresh client. */
export async function signedInClient(label = 'user', metadata: Record<string, unknown> = {}) {
  const client = newClient();
  const email = uniqueEmail(label);
  const { data, error } = await client.auth.signUp({ email, password: PASSWORD, options: { data: metadata } });
  if (error || !data.session || !data.user) throw new Error(`sign-up failed: ${error?.message}`);
  return { client, email, user: data.user as User };
}

export interface OutboxMail {
  to: string;
  kind: string;
  subject: string;
  link: string;
}

/** The newest mail of a kind to an address, from the backend's local outbox. */
export function latestMail(to: string, kind: string): OutboxMail | undefined {
  const mails = fs
    .readdirSync(backend.outbox)
    .filter((name) => name.endsWith('.json'))
    .sort()
    .map((name) => JSON.parse(fs.readFileSync(path.join(backend.outbox, name), 'utf8')) as OutboxMail)
    .filter((mail) => mail.to === to && mail.kind === kind);
  return mails.at(-1);
}

/** A signed-in account that accepted the terms in force, as every writer must. */
export async function writerClient(label = 'user') {
  const signedIn = await signedInClient(label);
  const { data: terms, error } = await signedIn.client.rpc('get_current_terms');
  if (error) throw new Error(`reading the terms failed: ${error.message}`);
  const current = (Array.isArray(terms) ? terms[0] : terms) as { version: string; content_sha256: string } | undefined;
  if (current) {
    const accepted = await signedIn.client.rpc('accept_current_terms', {
      p_version: current.version,
      p_content_sha256: current.content_sha256,
    });
    if (accepted.error) throw new Error(`accepting the terms failed: ${accepted.error.message}`);
  }
  return signedIn;
}

interface Answer<T> {
  data: T | null;
  error: { message: string; code?: string } | null;
}

/** The data of an answer that must have succeeded. */
export function must<T>(answer: Answer<T>, what = 'the call'): T {
  if (answer.error) throw new Error(`${what} failed: ${answer.error.code ?? ''} ${answer.error.message}`);
  return answer.data as T;
}

/** The first row of a procedure's answer, whether it came as one row or as a list. */
export function firstRow<T>(data: T | T[] | null): T | undefined {
  return Array.isArray(data) ? data[0] : (data ?? undefined);
}

/** Every row of a read, fetched page by page below the backend's row cap. */
export async function readAllPages<T>(page: (from: number, to: number) => PromiseLike<Answer<T[]>>, size = backend.rowCap) {
  const rows: T[] = [];
  for (let from = 0; ; from += size) {
    const batch = must(await page(from, from + size - 1), 'a page');
    rows.push(...batch);
    if (batch.length < size) return rows;
  }
}
