// What the update flow asks of the desktop shell, in one typed place; tests give their own.
import { createShellChannel, invokeShell } from '../../utils/shellBridge';

export interface ShellUpdate {
  rid: number;
  currentVersion: string;
  version: string;
  date?: string | null;
  body?: string | null;
}

export type DownloadEvent =
  | { event: 'Started'; data?: { contentLength?: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' };

export interface UpdateShell {
  version(): Promise<string>;
  check(): Promise<ShellUpdate | null>;
  downloadAndInstall(update: ShellUpdate, onEvent: (event: DownloadEvent) => void): Promise<void>;
  release(update: ShellUpdate): Promise<void>;
  relaunch(): Promise<void>;
}

export const desktopUpdateShell: UpdateShell = {
  version: () => invokeShell<string>('plugin:app|version'),
  check: () => invokeShell<ShellUpdate | null>('plugin:updater|check', {}),
  downloadAndInstall: async (update, onEvent) => {
    const channel = createShellChannel<DownloadEvent>(onEvent);
    await invokeShell('plugin:updater|download_and_install', { rid: update.rid, onEvent: channel });
  },
  release: async (update) => {
    await invokeShell('plugin:resources|close', { rid: update.rid });
  },
  relaunch: async () => {
    await invokeShell('plugin:process|restart', {});
  },
};
