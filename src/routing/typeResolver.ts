// The page installs its device type resolver once at start-up; layouts without one fail loudly.
import type { ResolveDeviceType } from './types';

let installed: ResolveDeviceType | null = null;

export function setCableLayoutTypeResolver(resolver: ResolveDeviceType | null): void {
  installed = resolver;
}

export function installedTypeResolver(): ResolveDeviceType {
  if (!installed) throw new Error('cableLayoutCore: no device type resolver installed (import utils/cableLayout)');
  return installed;
}
