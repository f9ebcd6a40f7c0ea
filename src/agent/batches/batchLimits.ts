// The bounds of an agent's change batch and the two name patterns its operations use.

export const agentBatchLimits = Object.freeze({
  /** Operations per batch. */
  opsMax: 200,
  /** Length of the batch object's JSON text, in UTF-16 code units. */
  batchBytesMax: 65_536,
  /** Device labels, names, zone and floor references by name, the cable field `route`. */
  labelMax: 120,
  /** The cable field `notes`. */
  textMax: 2_000,
  /** Floor and zone codes, the cable field `revision`. */
  shortMax: 40,
  /** Absolute value of a device's x and y; also the largest cable length and slack. */
  coordMax: 100_000,
  /** Highest rack position and largest rack height in units. */
  rackUMax: 60,
  /** Devices a project may hold after a batch. */
  devicesMax: 5_000,
  /** Connections a project may hold after a batch. */
  connectionsMax: 10_000,
});

/** An existing object's id, a device type id or a port id. */
export const AGENT_ID_PATTERN = /^[A-Za-z0-9_.:-]{1,128}$/;

/** A name the batch gives to an object one of its own operations creates. */
export const AGENT_REF_PATTERN = /^[A-Za-z][A-Za-z0-9_]{0,31}$/;

export const isAgentId = (value: unknown): value is string => typeof value === 'string' && AGENT_ID_PATTERN.test(value);
export const isAgentRef = (value: unknown): value is string => typeof value === 'string' && AGENT_REF_PATTERN.test(value);
