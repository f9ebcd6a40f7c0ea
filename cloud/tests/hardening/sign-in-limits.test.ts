import { describe, expect, it } from 'vitest';
import { PASSWORD, uniqueEmail } from '../contract/support';
import { apiHeaders, rateGateway, timed } from './support';

const url = rateGateway.url;

async function auth(target: string, body: Record<string, string>) {
  const response = await fetch(`${url}auth/v1/${target}`, { method: 'POST', headers: apiHeaders, body: JSON.stringify(body) });
  const json = (await response.json()) as { code?: string };
  return { status: response.status, code: json.code, retryAfter: response.headers.get('retry-after') };
}
const signIn = (email: string, password: string) => auth('token?grant_type=password', { email, password });
const signUp = (email: string) => auth('signup', { email, password: PASSWORD });

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One file, in order: the last case spends the whole budget of this client address.
describe('sign-in limits', () => {
  it('lock an address after its failed guesses, even for the right password', async () => {
    const email = uniqueEmail('guessed');
    expect((await signUp(email)).status).toBe(200);
    for (let guess = 0; guess < rateGateway.failuresPerEmail; ++guess) {
      expect((await signIn(email, `wrong guess ${guess}`)).code).toBe('invalid_credentials');
    }
    const locked = await signIn(email, PASSWORD);
    expect(locked.status).toBe(429);
    expect(locked.code).toBe('over_request_rate_limit');
    expect(Number(locked.retryAfter)).toBeGreaterThan(0);
  });

  it('successful sign-ins do not count against the address', async () => {
    const email = uniqueEmail('regular');
    expect((await signUp(email)).status).toBe(200);
    for (let n = 0; n <= rateGateway.failuresPerEmail; ++n) expect((await signIn(email, PASSWORD)).status).toBe(200);
  });

  it('take as long for an unknown address as for a known one', async () => {
    const email = uniqueEmail('timed');
    expect((await signUp(email)).status).toBe(200);
    const known: number[] = [];
    const unknown: number[] = [];
    for (let n = 0; n < 3; ++n) {
      known.push((await timed(() => signIn(email, 'not the password'))).ms);
      unknown.push((await timed(() => signIn(uniqueEmail('nobody'), 'not the password'))).ms);
    }
    // Hashing dominates both; without it an unknown address answers tens of times faster.
    expect(median(unknown)).toBeGreaterThan(median(known) / 3);
  });

  it('limit the sign-ins and sign-ups of one client address', async () => {
    const statuses: number[] = [];
    for (let n = 0; n < rateGateway.requestsPerClient + 1; ++n) {
      statuses.push((await signIn(uniqueEmail('spray'), 'not the password')).status);
      if (statuses.at(-1) === 429) break;
    }
    expect(statuses.at(-1)).toBe(429);
    expect((await signUp(uniqueEmail('late'))).status).toBe(429);
  });
});
