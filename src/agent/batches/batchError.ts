// The one failure answer of every stage an agent's proposal passes through: validation of the
// batch, submission against the agent's snapshot, and application to a project.

export const BATCH_ERROR_CODES = [
  // validation
  'bad_batch',
  'too_many_ops',
  'batch_too_large',
  'bad_op',
  'unknown_op',
  'op_not_allowed',
  'unknown_key',
  'bad_field',
  'bad_ref',
  'duplicate_ref',
  'unknown_ref',
  'wrong_ref_kind',
  'expect_not_allowed',
  'expect_required',
  // submission
  'bad_target',
  'bad_idempotency_key',
  'bad_note',
  'idempotency_key_reused',
  'snapshot_incomplete',
  // submission and application
  'type_unresolved',
  'type_not_supported',
  'zone_missing',
  'rack_missing',
  'device_missing',
  'connection_missing',
  'port_missing',
  'stale',
  // application
  'floor_missing',
  'floor_duplicate',
  'zone_duplicate',
  'rack_duplicate',
  'id_collision',
  'project_limit',
  'not_mountable',
  'rack_out_of_bounds',
  'rack_occupant_unknown',
  'rack_occupied',
  'same_port',
  'port_occupied',
  'port_incompatible',
  'code_unavailable',
] as const;

export type BatchErrorCode = (typeof BATCH_ERROR_CODES)[number];

export interface BatchErrorBody {
  readonly code: BatchErrorCode;
  /** The operation at fault, or null for the batch as a whole or the proposal around it. */
  readonly opIndex: number | null;
  /** The member at fault as a dotted path, "" for the whole operation or batch, null for none. */
  readonly path: string | null;
  /** A limit, the ref at fault or a later stage's code; never project data. */
  readonly detail?: string | number;
}

export interface BatchError {
  readonly ok: false;
  readonly error: BatchErrorBody;
}

export function batchError(code: BatchErrorCode, opIndex: number | null, path: string | null, detail?: string | number | null): BatchError {
  const error: { code: BatchErrorCode; opIndex: number | null; path: string | null; detail?: string | number } = { code, opIndex, path };
  if (detail !== undefined && detail !== null && detail !== '') error.detail = detail;
  return { ok: false, error };
}

export const isBatchError = (value: unknown): value is BatchError =>
  typeof value === 'object' && value !== null && (value as { ok?: unknown }).ok === false && typeof (value as { error?: unknown }).error === 'object';
