// Binds one execute to a live authorisation: a handle for the token, at most two executes at once
// per authorisation, a run for the projects, and a result withheld when access lapsed meanwhile.
import type { ConsentAuthority, ConsentHandle } from '../consents/authority';
import type { AgentAccessLimits } from '../limits';
import type { ExecuteRun } from '../runs/runFactory';
import { failureText, type ToolResult, type Tools } from './tools';

export type ExecuteOutcome = ({ status: 'ok' } & ToolResult) | { status: 'unauthorized' };

export interface Executor {
  execute(token: string, code: unknown, signal?: AbortSignal): Promise<ExecuteOutcome>;
}

export function createExecutor({
  authority,
  tools,
  createRun,
  limits,
}: {
  authority: ConsentAuthority;
  tools: Pick<Tools, 'execute'>;
  createRun: (handle: ConsentHandle) => ExecuteRun;
  limits: AgentAccessLimits;
}): Executor {
  const running = new Map<string, number>();

  return {
    async execute(token, code, signal) {
      const handle = await authority.begin(token, signal);
      if (!handle) return { status: 'unauthorized' };
      const consentId = handle.consent.consentId;
      if ((running.get(consentId) ?? 0) >= limits.executePerConsentMax) {
        handle.close();
        return { status: 'ok', isError: true, text: failureText('limit_exceeded') };
      }
      running.set(consentId, (running.get(consentId) ?? 0) + 1);
      let run: ExecuteRun | null = null;
      try {
        run = createRun(handle);
        const result = await tools.execute(code, run.ctx);
        try {
          await run.finalize();
        } catch {
          return { status: 'unauthorized' };
        }
        if (!handle.isCurrent()) return { status: 'unauthorized' };
        return { status: 'ok', ...result };
      } finally {
        const left = (running.get(consentId) ?? 1) - 1;
        if (left <= 0) running.delete(consentId);
        else running.set(consentId, left);
        run?.dispose();
        handle.close();
      }
    },
  };
}
