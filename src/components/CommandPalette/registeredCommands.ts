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
const runners = new Map<string, () => void>();

function replaceScope(scope: string, commands: readonly RegisteredCommand[]): void {
  registered = [...registered.filter((c) => !c.key.startsWith(`${scope}:`)), ...commands];
  listeners.forEach((listener) => listener());
}

export function useRegisterCommands(scope: string, commands: readonly ViewCommand[]): void {
  const latest = useRef(commands);
  latest.current = commands;
  for (const command of commands) runners.set(`${scope}:${command.key}`, command.run);
  // Only what the menu shows decides a re-registration; `run` is looked up when it runs.
  const signature = JSON.stringify(commands.map(({ key, label, title, group, disabled }) => [key, label, title, group, disabled]));
  useEffect(() => {
    const entries = latest.current.map(({ key, label, title, group, disabled }) => {
      const fullKey = `${scope}:${key}`;
      return { key: fullKey, label, title, group, disabled, run: () => runners.get(fullKey)?.() };
    });
    replaceScope(scope, entries);
    return () => {
      for (const entry of entries) runners.delete(entry.key);
      replaceScope(scope, []);
    };
  }, [scope, signature]);
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useRegisteredCommands(): readonly RegisteredCommand[] {
  return useSyncExternalStore(subscribe, () => registered);
}
