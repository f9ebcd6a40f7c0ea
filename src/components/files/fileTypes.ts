// File types by extension, and the clean-up of names that become files on the user's disk.

export const MIME_BY_EXTENSION: Readonly<Record<string, string>> = Object.freeze({
  json: 'application/json',
  xlsx: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
  csv: 'text/csv',
  png: 'image/png',
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  pdf: 'application/pdf',
  svg: 'image/svg+xml',
  dxf: 'application/dxf',
  dwg: 'application/octet-stream',
});

/** The text after the last full stop, in lower case; "" without one. */
export function extensionOf(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : name.slice(dot + 1).toLowerCase();
}

export function mimeTypeOf(name: string): string {
  return MIME_BY_EXTENSION[extensionOf(name)] ?? 'application/octet-stream';
}

/** The last component of a native path, whichever separator the platform uses. */
export function baseName(path: string): string {
  const parts = path.split(/[/\\]/);
  return parts[parts.length - 1] ?? path;
}

const UNSAFE_IN_FILE_NAMES = /[\\/<>:"|?*\u0000-\u001f\u007f]/g;
const RESERVED_WINDOWS_NAMES = /^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\..*)?$/i;

/**
 * A project or zone name becomes part of export file names: it must not smuggle a folder
 * (`../`), a reserved device name or control characters into the path the file is written to.
 */
export function cleanFileName(name: string, fallback = 'export'): string {
  let clean = name.replace(UNSAFE_IN_FILE_NAMES, '_').trim();
  clean = clean.replace(/^[.\s]+/, '').replace(/[.\s]+$/, '');
  if (RESERVED_WINDOWS_NAMES.test(clean)) clean = `_${clean}`;
  return clean === '' ? fallback : clean;
}
