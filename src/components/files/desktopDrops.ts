// Files dropped on the desktop window. The web view gives the page only the types of such a drag
// (a URI list, never files); the host reads the list itself, lets the page read the regular
// files it names, and sends their paths as the `file-drop` event just before the page sees the
// drop. A drop in the page takes the list its own drag brought: one arriving during that drag,
// or the next one.
import { createShellChannel, invokeShell, isDesktop } from '../../utils/shellBridge';
import { readNativeFile } from './fileService';

export const FILE_DROP_EVENT = 'file-drop';
// The host sends the list at the drop itself; a drop that waits longer gets no files.
const LIST_WAIT_MS = 5000;

interface DropMessage {
  payload?: { paths?: unknown };
}

export interface DesktopDropTracker {
  /** The paths the host granted for this drop event; empty when it names no readable file. */
  pathsOf(event: Event): Promise<string[]>;
  dispose(): void;
}

const pathsIn = (message: DropMessage): string[] => {
  const paths = message.payload?.paths;
  return Array.isArray(paths) ? paths.filter((path): path is string => typeof path === 'string') : [];
};

/** A host drag: typed as a URI list, without files the page could read itself. */
export const isHostFileDrag = (event: { dataTransfer?: DataTransfer | null }): boolean => {
  const types = Array.from(event.dataTransfer?.types ?? []);
  return types.includes('text/uri-list') && !types.includes('Files');
};

/**
 * Pairs the host's lists with the page's drops. `subscribe` hands each list from the host to the
 * given function; kept apart from the shell so that the pairing is tested on its own.
 */
export function createDesktopDropTracker(
  target: Window,
  subscribe: (onList: (paths: string[]) => void) => void,
  waitMs = LIST_WAIT_MS,
): DesktopDropTracker {
  let inDrag = false;
  let arrived: string[] | null = null;
  let waiting: ((paths: string[]) => void) | null = null;
  const byDrop = new WeakMap<Event, Promise<string[]>>();

  subscribe((paths) => {
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(paths);
    } else arrived = paths;
  });

  // A list left over from a drag the page never got as a drop must not go to the next one.
  const onEnter = (event: DragEvent) => {
    if (inDrag || !isHostFileDrag(event)) return;
    inDrag = true;
    arrived = null;
  };
  const onLeave = (event: DragEvent) => {
    if (event.relatedTarget === null) inDrag = false;
  };
  const onDrop = (event: DragEvent) => {
    inDrag = false;
    if (!isHostFileDrag(event)) return;
    if (arrived) {
      byDrop.set(event, Promise.resolve(arrived));
      arrived = null;
      return;
    }
    byDrop.set(
      event,
      new Promise<string[]>((resolve) => {
        const timer = setTimeout(() => {
          if (waiting === answer) waiting = null;
          resolve([]);
        }, waitMs);
        const answer = (paths: string[]) => {
          clearTimeout(timer);
          resolve(paths);
        };
        waiting = answer;
      }),
    );
  };
  target.addEventListener('dragenter', onEnter, true);
  target.addEventListener('dragleave', onLeave, true);
  target.addEventListener('drop', onDrop, true);
  return {
    pathsOf: (event) => byDrop.get(event) ?? Promise.resolve([]),
    dispose: () => {
      target.removeEventListener('dragenter', onEnter, true);
      target.removeEventListener('dragleave', onLeave, true);
      target.removeEventListener('drop', onDrop, true);
    },
  };
}

let installed: DesktopDropTracker | null = null;

/** Listens for the host's drops, once, at start-up; nothing outside the desktop host. */
export function installDesktopDrops(target: Window = window): void {
  if (installed || !isDesktop()) return;
  installed = createDesktopDropTracker(target, (onList) => {
    const handler = createShellChannel<DropMessage>((message) => onList(pathsIn(message)));
    invokeShell('plugin:event|listen', { event: FILE_DROP_EVENT, handler }).catch(() => undefined);
  });
}

/** The files of a drop on the desktop window, read as picked files are. */
export async function desktopDropFiles(event: Event): Promise<File[]> {
  if (!installed) return [];
  const paths = await installed.pathsOf(event);
  const files = await Promise.all(paths.map((path) => readNativeFile(path).catch(() => null)));
  return files.filter((file): file is File => file !== null);
}
