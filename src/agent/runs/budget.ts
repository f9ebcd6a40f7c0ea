// The usage budget: counters per execute and per ten-minute window of an authorisation. A charge
// is counted before it is checked, so a refused charge still counts.
import { HostError } from '../hostError';
import type { AgentAccessLimits } from '../limits';

type Counter = 'bytes' | 'attempts' | 'checks' | 'proposals' | 'discoveries';
type Counters = Record<Counter, number>;

export interface ExecuteBudget {
  attempt(): void;
  checks(count: number): void;
  discovery(): void;
  proposal(): void;
  bytes(count: number): void;
}

const zero = (): Counters => ({ bytes: 0, attempts: 0, checks: 0, proposals: 0, discoveries: 0 });

export function createBudget(limits: AgentAccessLimits, now: () => number = () => Date.now()): (consentId: string) => ExecuteBudget {
  const windows = new Map<string, { start: number } & Counters>();
  const maxima: Record<Counter, [number, number]> = {
    attempts: [limits.maxAttemptsPerExecute, limits.maxAttemptsPerWindow],
    checks: [limits.maxCloudChecksPerExecute, limits.maxChecksPerWindow],
    discoveries: [limits.maxDiscoveriesPerExecute, limits.maxDiscoveriesPerWindow],
    proposals: [limits.proposalsPerExecute, limits.proposalsPerWindow],
    bytes: [limits.maxBytesInPerExecute, limits.maxBytesInPerWindow],
  };

  return (consentId) => {
    const execute = zero();
    const charge = (counter: Counter, amount: number) => {
      let window = windows.get(consentId);
      if (!window || now() - window.start >= limits.budgetWindowMs) {
        window = { start: now(), ...zero() };
        windows.set(consentId, window);
      }
      execute[counter] += amount;
      window[counter] += amount;
      const [perExecute, perWindow] = maxima[counter];
      if (execute[counter] > perExecute || window[counter] > perWindow) throw new HostError('limit_exceeded');
    };
    return {
      attempt: () => charge('attempts', 1),
      checks: (count) => charge('checks', count),
      discovery: () => charge('discoveries', 1),
      proposal: () => charge('proposals', 1),
      bytes: (count) => charge('bytes', count),
    };
  };
}
