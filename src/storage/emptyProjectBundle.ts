// The document stored for a project created without content.
import { CATALOGUE_SLICES } from './catalogueSlices';

const BUNDLE_LISTS = [
  'devices',
  'connections',
  'rackAccessories',
  'dinPanelAccessories',
  'captureWindows',
] as const;

const BUNDLE_LISTS_AFTER_TITLE = [
  'kitInstances',
  'issues',
  'attachments',
  'networkInterfaces',
  'subnets',
  'switchPorts',
] as const;



const TITLE_TEXT_FIELDS = [
  'projectName',
  'client',
  'location',
  'drawnBy',
  'date',
  'revision',
  'scale',
  'drawingNumber',
  'orderNumber',
  'cadFile',
  'revisionNote',
  'notes',
] as const;

const emptyLists = (keys: ReadonlyArray<string>): Record<string, unknown[]> =>
  Object.fromEntries(keys.map((key) => [key, []]));

/** A new empty project document with its 33 keys in the saved order. */
export function emptyProjectBundle(): Record<string, unknown> & { devices: unknown[] } {
  const titleBlock: Record<string, unknown> = Object.fromEntries(TITLE_TEXT_FIELDS.map((field) => [field, '']));
  titleBlock.logoDataUrl = null;
  titleBlock.customerLogoDataUrl = null;
  return {
    devices: [],
    ...emptyLists(BUNDLE_LISTS.slice(1)),
    cableNumberingMode: 'zone',
    localCableTagEnabled: true,
    codeFormat: [
      { source: 'floor', style: 'initials' },
      { source: 'zone', style: 'initials' },
    ],
    cableCodeTemplate: null,
    tricicloBlockSize: 50,
    titleBlock,
    ...emptyLists(BUNDLE_LISTS_AFTER_TITLE),
    lifecycle: { state: 'draft', since: null, by: null, note: null },
    auditEvents: [],
    revisions: [],
    deviceTypeFallbacks: [],
    ...emptyLists(CATALOGUE_SLICES),
  };
}
