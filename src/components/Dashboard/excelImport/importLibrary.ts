// What the import needs of the device library: writing the new types into the destination scope,
// and, for an organization, bringing the user's own types along first.
import { isBaseType } from '../../../library/deviceTypes';
import { getCustomType, saveCustomType } from '../../../library/libraryEntries';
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
 * The library in use on this page: new types join its custom types; a type it already has is left
 * as it is.
 */
export const pageLibrary: ImportLibrary = {
  async recordImportedTypes(types, scope) {
    if (!scope) throw new Error('recordImportedTypes needs an explicit library scope');
    let written = 0;
    for (const type of types) {
      if (isBaseType(type.id) || getCustomType(type.id)) continue;
      saveCustomType(type);
      written += 1;
    }
    return written;
  },
};
