// Optional timing marks for measurements: recorded only when the page defines the global list
// `__EXPORT_TIMING__`.
interface TimingEntry {
  label: string;
  t: number;
}

function timingList(): TimingEntry[] | null {
  const list = (globalThis as { __EXPORT_TIMING__?: unknown }).__EXPORT_TIMING__;
  return Array.isArray(list) ? (list as TimingEntry[]) : null;
}

export function markExportTiming(label: string): void {
  timingList()?.push({ label, t: performance.now() });
}

/** Runs the step between "label:start" and "label:end" marks. */
export async function timedStep<T>(label: string, step: () => T | Promise<T>): Promise<T> {
  markExportTiming(`${label}:start`);
  try {
    return await step();
  } finally {
    markExportTiming(`${label}:end`);
  }
}
