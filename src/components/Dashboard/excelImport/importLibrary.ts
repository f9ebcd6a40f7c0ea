// What the import needs of the device library: writing the new types into the destination scope,
// and, for an organization, bringing the user's own types along first.
import { isBaseType } from '../../../library/deviceTypes';
import { recordImportedTypes } from '../../../library/typeHistory';
import type { DeviceType } from '../../../library/types';

export interface CarryOverResult {
  /** The type ids the destination holds after the carry-over. */
  presentTypeIds: ReadonlyArray<string>;
}

export interface ImportLibrary {
  recordImportedTypes: (types: ReadonlyArray<DeviceType>, scope: string) => Promise<number>;
  syncLibrary?: () => Promise<void>;
  carryOverLibrary?: (request: { typeIds: string[]; sourceScope: string; destScope: string }) => Promise<CarryOverResult>;
}

/**
 * The library in use on this page: new types join the destination scope's custom types, each with
 * its first version; a type the scope already has, or a built-in one, is left as it is.
 */
export const pageLibrary: ImportLibrary = {
  recordImportedTypes: (types, scope) => recordImportedTypes(types.filter((type) => !isBaseType(type.id)), scope),
};
