// The page-wide slot through which agent tooling asks which project is open and opens one.
// Desktop only: the root publishes itself once it is mounted; the sidebar adds the way out.

export interface ProjectShellBridge {
  available: boolean;
  activeId: string | null;
  open: (id: string) => Promise<boolean>;
  leave: () => Promise<boolean>;
}

let openOperation: ((id: string) => Promise<boolean>) | null = null;
let activeIdOf: (() => string | null) | null = null;
let leaveOperation: (() => Promise<void>) | null = null;

export const projectShellBridge: ProjectShellBridge = {
  get available() {
    return openOperation !== null;
  },
  get activeId() {
    return activeIdOf?.() ?? null;
  },
  async open(id: string) {
    if (!openOperation) return false;
    try {
      return await openOperation(id);
    } catch {
      return false;
    }
  },
  async leave() {
    if (!leaveOperation) return false;
    await leaveOperation();
    return true;
  },
};

export function publishProjectShell(root: { open: (id: string) => Promise<boolean>; activeId: () => string | null }): void {
  openOperation = root.open;
  activeIdOf = root.activeId;
}

export function publishProjectLeave(leave: (() => Promise<void>) | null): void {
  leaveOperation = leave;
}
