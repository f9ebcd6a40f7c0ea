// Commands that views register for the toolbar's export menu while they are mounted.
import { useEffect, useRef, useSyncExternalStore } from 'react';

export interface ViewCommand {
  key: string;
  label: string;
  title?: string;
  group?: string;
  disabled?: boolean;
  run: () => void;
}

export interface RegisteredCommand extends ViewCommand {
  /** The scope, a colon and the command's own key. */
  key: string;
}

let registered: readonly RegisteredCommand[] = [];
const listeners = new Set<() => void>();

function replaceScope(scope: string, commands: readonly RegisteredCommand[]): void {
  registered = [...registered.filter((c) => !c.key.startsWith(`${scope}:`)), ...commands];
  listeners.forEach((listener) => listener());
}

export function useRegisterCommands(scope: string, commands: readonly ViewCommand[]): void {
  // A registered command runs whatever the component's latest render gave for its key.
  const latest = useRef(commands);
  latest.current = commands;
  // Only what the menu shows decides a re-registration.
  const signature = JSON.stringify(commands.map(({ key, label, title, group, disabled }) => [key, label, title, group, disabled]));
  useEffect(() => {
    const entries = latest.current.map(({ key, label, title, group, disabled }) => ({
      key: `${scope}:${key}`,
      label,
      title,
      group,
      disabled,
      run: () => latest.current.find((command) => command.key === key)?.run(),
    }));
    replaceScope(scope, entries);
    return () => replaceScope(scope, []);
  }, [scope, signature]);
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useRegisteredCommands(): readonly RegisteredCommand[] {
  return useSyncExternalStore(subscribe, () => registered);
}
