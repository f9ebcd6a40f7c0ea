import { describe, expect, it } from 'vitest';
import { PASSWORD, uniqueEmail } from '../contract/support';
import { apiHeaders, rateGateway, timed } from './support';

const url = rateGateway.url;

async function auth(target: string, body: Record<string, string>) {
  const response = await fetch(`${url}auth/v1/${target}`, { method: 'POST', headers: apiHeaders, body: JSON.stringify(body) });
  const json = (await response.json()) as { code?: string; refresh_token?: string };
  return { status: response.status, code: json.code, retryAfter: response.headers.get('retry-after'), refreshToken: json.refresh_token };
}
const signIn = (email: string, password: string) => auth('token?grant_type=password', { email, password });
const signUp = (email: string) => auth('signup', { email, password: PASSWORD });
const refresh = (token: string) => auth('token?grant_type=refresh_token', { refresh_token: token });

async function newAccount(name: string): Promise<{ email: string; refreshToken: string }> {
  const email = uniqueEmail(name);
  const made = await signUp(email);
  expect(made.status).toBe(200);
  return { email, refreshToken: made.refreshToken! };
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Every client here is 127.0.0.1, as every local user is: the address must never be what locks
// people out. One file, in order: the last case spends this address's budget of sign-ups.
describe('sign-in limits', () => {
  it('lock an account after its failed guesses, even for the right password, and no one else', async () => {
    const guessed = await newAccount('guessed');
    const bystander = await newAccount('bystander');
    for (let guess = 0; guess < rateGateway.failuresPerEmail; ++guess) {
      expect((await signIn(guessed.email, `wrong guess ${guess}`)).code).toBe('invalid_credentials');
    }
    const locked = await signIn(guessed.email, PASSWORD);
    expect(locked.status).toBe(429);
    expect(locked.code).toBe('over_request_rate_limit');
    expect(Number(locked.retryAfter)).toBeGreaterThan(0);
    expect((await signIn(bystander.email, PASSWORD)).status).toBe(200);
    expect((await signUp(uniqueEmail('after-guesses'))).status).toBe(200);
  });

  it('successful sign-ins do not count against the account', async () => {
    const { email } = await newAccount('regular');
    for (let n = 0; n <= rateGateway.failuresPerEmail; ++n) expect((await signIn(email, PASSWORD)).status).toBe(200);
  });

  it('take as long for an unknown address as for a known one', async () => {
    const { email } = await newAccount('timed');
    const known: number[] = [];
    const unknown: number[] = [];
    for (let n = 0; n < 3; ++n) {
      known.push((await timed(() => signIn(email, 'not the password'))).ms);
      unknown.push((await timed(() => signIn(uniqueEmail('nobody'), 'not the password'))).ms);
    }
    // Hashing dominates both; without it an unknown address answers tens of times faster.
    expect(median(unknown)).toBeGreaterThan(median(known) / 3);
  });

  it('wrong sign-ins on many accounts of one address leave everyone else signing in and up', async () => {
    // More than the address's whole budget of requests, spread over accounts that exist.
    const accounts = await Promise.all(Array.from({ length: 4 }, (_, n) => newAccount(`typo-${n}`)));
    for (let n = 0; n < rateGateway.requestsPerClient + 5; ++n) {
      const { status } = await signIn(accounts[n % accounts.length].email, `typo ${n}`);
      expect([400, 429]).toContain(status);
    }
    const other = await newAccount('other-user');
    expect((await signIn(other.email, PASSWORD)).status).toBe(200);
  });

  it('refuse sign-ins to unknown accounts past the address budget, and only those', async () => {
    const known = await newAccount('known');
    // The timing case above spent a few of the budget already.
    const statuses: number[] = [];
    for (let n = 0; n <= rateGateway.unknownAccountFailuresPerClient; ++n) {
      statuses.push((await signIn(uniqueEmail('spray'), 'not the password')).status);
      if (statuses.at(-1) === 429) break;
    }
    expect(statuses.at(-1)).toBe(429);
    expect(new Set(statuses.slice(0, -1))).toEqual(new Set([400]));
    // Refresh tokens never issued count alike.
    expect((await refresh('never-issued-token')).status).toBe(429);
    expect((await signIn(known.email, 'a typo')).code).toBe('invalid_credentials');
    expect((await signIn(known.email, PASSWORD)).status).toBe(200);
    expect((await refresh(known.refreshToken)).status).toBe(200);
    expect((await signUp(uniqueEmail('after-spray'))).status).toBe(200);
  });

  it('limit the refreshes of one user before the token is used, and no one else', async () => {
    const busy = await newAccount('refreshing');
    const calm = await newAccount('calm');
    let token = busy.refreshToken;
    for (let n = 0; n < rateGateway.refreshesPerUser; ++n) {
      const refreshed = await refresh(token);
      expect(refreshed.status).toBe(200);
      token = refreshed.refreshToken!;
    }
    const refused = await refresh(token);
    expect(refused.status).toBe(429);
    expect(Number(refused.retryAfter)).toBeGreaterThan(0);
    expect((await refresh(calm.refreshToken)).status).toBe(200);
    expect((await signIn(busy.email, PASSWORD)).status).toBe(200);
  });

  it('limit the sign-ups of one client address, and sign-ins go on', async () => {
    const { email } = await newAccount('before-the-limit');
    const statuses: number[] = [];
    for (let n = 0; n < rateGateway.requestsPerClient + 1; ++n) {
      statuses.push((await signUp(uniqueEmail('spray-up'))).status);
      if (statuses.at(-1) === 429) break;
    }
    expect(statuses.at(-1)).toBe(429);
    expect((await signIn(email, PASSWORD)).status).toBe(200);
  });
});
