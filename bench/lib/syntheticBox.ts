// The plainly synthetic device type of the project benchmarks, and the median timing they share.
import type { DeviceType, Port } from '../../src/library/types';
import { median } from './paired';

/** A 1U box with `ports` LAN ports on its top side. */
export function syntheticBoxType(ports: number): DeviceType {
  return {
    id: `bench-synthetic-${ports}p`,
    name: 'Synthetic benchmark box',
    category: 'custom',
    width: 140,
    height: 70,
    color: '#445566',
    ru: 1,
    ports: Array.from({ length: ports }, (_, i): Port => ({ id: `p${i + 1}`, label: String(i + 1), type: 'lan', side: 'top', offset: 0.1 + i * 0.1 })),
  };
}

/** The median time of `runs` calls, in milliseconds. */
export function timeMedian(runs: number, fn: (i: number) => unknown): number {
  const samples: number[] = [];
  for (let i = 0; i < runs; i += 1) {
    const start = performance.now();
    fn(i);
    samples.push(performance.now() - start);
  }
  return median(samples);
}
