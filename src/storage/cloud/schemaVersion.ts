// The project schema this program reads and writes in the cloud; a row of a newer one is refused.
export const SUPPORTED_SCHEMA_VERSION = 2;
