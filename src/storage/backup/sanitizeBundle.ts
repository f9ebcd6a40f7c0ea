// The lists of a bundle read from outside: each present list is a list and at most 200,000 long.
import { BACKUP_LIST_CAP } from './format';
import { CATALOGUE_SLICES } from '../catalogueSlices';

export const BUNDLE_LIST_KEYS = [
  'devices',
  'connections',
  'rackAccessories',
  'dinPanelAccessories',
  'captureWindows',
  'kitInstances',
  'deviceTypeFallbacks',
  'issues',
  'attachments',
  'networkInterfaces',
  'subnets',
  'switchPorts',
  'auditEvents',
  'revisions',
  ...CATALOGUE_SLICES,
] as const;

export function sanitizeBundleArrays<B extends Record<string, unknown>>(bundle: B): B {
  const copy: Record<string, unknown> = { ...bundle };
  for (const key of BUNDLE_LIST_KEYS) {
    if (!(key in copy)) continue;
    const value = copy[key];
    if (!Array.isArray(value)) copy[key] = [];
    else if (value.length > BACKUP_LIST_CAP) copy[key] = value.slice(0, BACKUP_LIST_CAP);
  }
  return copy as B;
}
