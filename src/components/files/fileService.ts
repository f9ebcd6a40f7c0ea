// One way to pick files and one way to save exports: native dialogs in the desktop app, the
// browser's file input and download on the web. A cancelled dialog is never an error.
import { invokeShell, isDesktop } from '../../utils/shellBridge';
import { baseName, cleanFileName, extensionOf, mimeTypeOf } from './fileTypes';

export type SaveTarget = { kind: 'download'; fileName: string } | { kind: 'native'; path: string };

const fileFilters = (extensions: readonly string[]) => (extensions.length > 0 ? [{ name: 'File', extensions: [...extensions] }] : []);

export async function readNativeFile(path: string): Promise<File> {
  const bytes = await invokeShell<ArrayBuffer>('plugin:fs|read_file', { path });
  const name = baseName(path);
  return new File([bytes], name, { type: mimeTypeOf(name) });
}

function pickInBrowser(accept: string, multiple: boolean): Promise<File[]> {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = accept;
    input.multiple = multiple;
    input.style.display = 'none';
    let answered = false;
    const answer = (files: File[]) => {
      if (answered) return;
      answered = true;
      input.remove();
      resolve(files);
    };
    input.addEventListener('change', () => answer(Array.from(input.files ?? [])));
    input.addEventListener('cancel', () => answer([]));
    document.body.append(input);
    input.click();
  });
}

export interface PickOptions {
  accept: string;
  extensions: readonly string[];
  multiple?: boolean;
}

export function pickFiles(options: PickOptions & { multiple: true }): Promise<File[]>;
export function pickFiles(options: PickOptions & { multiple?: false }): Promise<File | null>;
export function pickFiles(accept: string, extensions: readonly string[], multiple: true): Promise<File[]>;
export function pickFiles(accept: string, extensions: readonly string[], multiple?: false): Promise<File | null>;
export async function pickFiles(
  acceptOrOptions: string | PickOptions,
  extensionList: readonly string[] = [],
  multipleFlag = false,
): Promise<File | File[] | null> {
  const { accept, extensions, multiple = false } =
    typeof acceptOrOptions === 'string' ? { accept: acceptOrOptions, extensions: extensionList, multiple: multipleFlag } : acceptOrOptions;
  let files: File[];
  if (isDesktop()) {
    const chosen = await invokeShell<string | string[] | null>('plugin:dialog|open', {
      multiple,
      directory: false,
      filters: fileFilters(extensions),
    });
    const paths = chosen === null || chosen === undefined ? [] : Array.isArray(chosen) ? chosen : [chosen];
    files = await Promise.all(paths.map(readNativeFile));
  } else {
    files = await pickInBrowser(accept, multiple);
  }
  return multiple ? files : (files[0] ?? null);
}

/** Where an export goes; null when the user cancelled the save dialog. */
export async function chooseSaveTarget(fileName: string, options: { extensions?: readonly string[] } = {}): Promise<SaveTarget | null> {
  const name = cleanFileName(fileName);
  if (!isDesktop()) return { kind: 'download', fileName: name };
  const own = extensionOf(name);
  const extensions = options.extensions && options.extensions.length > 0 ? options.extensions : own ? [own] : [];
  const path = await invokeShell<string | null>('plugin:dialog|save', { defaultPath: name, filters: fileFilters(extensions) });
  if (!path) return null;
  const first = extensions[0];
  const withExtension = first && !path.toLowerCase().endsWith(`.${first.toLowerCase()}`) ? `${path}.${first}` : path;
  return { kind: 'native', path: withExtension };
}

export async function writeSaveTarget(target: SaveTarget, blob: Blob): Promise<void> {
  if (target.kind === 'download') {
    const url = URL.createObjectURL(blob);
    try {
      const link = document.createElement('a');
      link.href = url;
      link.download = target.fileName;
      link.style.display = 'none';
      document.body.append(link);
      link.click();
      link.remove();
    } finally {
      URL.revokeObjectURL(url);
    }
    return;
  }
  const bytes = await readBlob(blob, 'buffer');
  await invokeShell('plugin:fs|write_file', bytes, { headers: { 'x-quorl-path': encodeURIComponent(target.path) } });
}

/** The last step of every export; resolves at once when the user cancelled. */
export async function saveBlobAs(blob: Blob, fileName: string, options: { extensions?: readonly string[] } = {}): Promise<void> {
  const target = await chooseSaveTarget(fileName, options);
  if (target) await writeSaveTarget(target, blob);
}

function readBlob(blob: Blob, as: 'text'): Promise<string>;
function readBlob(blob: Blob, as: 'buffer'): Promise<ArrayBuffer>;
function readBlob(blob: Blob, as: 'dataUrl'): Promise<string>;
function readBlob(blob: Blob, as: 'text' | 'buffer' | 'dataUrl'): Promise<string | ArrayBuffer> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result as string | ArrayBuffer);
    reader.onerror = () => reject(reader.error ?? new Error('the file could not be read'));
    if (as === 'text') reader.readAsText(blob);
    else if (as === 'buffer') reader.readAsArrayBuffer(blob);
    else reader.readAsDataURL(blob);
  });
}

// The blob's own readers where the platform has them; the file reader otherwise.
export const readFileText = (file: Blob): Promise<string> => (typeof file.text === 'function' ? file.text() : readBlob(file, 'text'));
export const readFileBytes = async (file: Blob): Promise<Uint8Array> =>
  new Uint8Array(typeof file.arrayBuffer === 'function' ? await file.arrayBuffer() : await readBlob(file, 'buffer'));
export const readFileDataUrl = (file: Blob): Promise<string> => readBlob(file, 'dataUrl');
