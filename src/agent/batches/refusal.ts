// A check deep inside validation or application refuses by throwing a Refusal; the stage's entry
// point catches it and answers with the BatchError of the operation at hand. Nothing else is caught.

import type { BatchErrorCode } from './batchError';

export class Refusal {
  constructor(
    readonly code: BatchErrorCode,
    readonly path: string | null,
    readonly detail?: string | number,
  ) {}
}

export function refuse(code: BatchErrorCode, path: string | null, detail?: string | number): never {
  throw new Refusal(code, path, detail);
}
