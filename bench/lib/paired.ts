// Timing a subject beside its reference in the same page and run, round by round.

export const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

export async function elapsed(work: () => Promise<unknown>): Promise<number> {
  const start = performance.now();
  await work();
  return performance.now() - start;
}

export interface Paired {
  subjectMs: number;
  referenceMs: number;
  /** Median of the per-round ratios: each round times both back to back under the same load. */
  ratio: number;
}

/** Times the subject and its reference alternately, after one warm-up of each. */
export async function paired(runs: number, subject: () => Promise<unknown>, reference: () => Promise<unknown>): Promise<Paired> {
  await subject();
  await reference();
  const subjects: number[] = [];
  const references: number[] = [];
  const ratios: number[] = [];
  for (let i = 0; i < runs; i += 1) {
    const s = await elapsed(subject);
    const r = await elapsed(reference);
    subjects.push(s);
    references.push(r);
    ratios.push(s / r);
  }
  return { subjectMs: median(subjects), referenceMs: median(references), ratio: median(ratios) };
}

