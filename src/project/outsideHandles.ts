// Slots through which agent access reads the open project in the desktop shell: the last
// committed state of the open project, and a live editor handle.

import type { AnyAction } from './neighbours';
import type { ProjectState } from './records';

export interface Slot<T> {
  publish(value: T): void;
  /** Clears the slot; with a value, only while that value is still the one published. */
  clear(value?: T): void;
  read(): T | null;
}

function createSlot<T>(): Slot<T> {
  let current: T | null = null;
  return {
    publish(value) {
      current = value;
    },
    clear(value) {
      if (value === undefined || current === value) current = null;
    },
    read: () => current,
  };
}

export interface CommittedProject {
  projectId: string;
  generation: number;
  providerId: string;
  state: ProjectState;
}

export interface OpenEditorHandle {
  providerId: string;
  readState(): ProjectState;
  canEdit(): boolean;
  flush(): void;
  dispatch(action: AnyAction): ProjectState;
}

export const committedProject: Slot<Readonly<CommittedProject>> = createSlot();
export const openEditorSlot: Slot<Readonly<OpenEditorHandle>> = createSlot();
