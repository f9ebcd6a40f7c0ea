// The page-wide slot between the workspace shell and agent tooling (desktop only): the
// application root publishes how to open a project and which one is open, the navigation
// sidebar publishes the way out. Each publish returns its own remover, so a late clean-up of an
// old publisher never removes a newer one.

export interface ProjectShell {
  activeId(): string | null;
  open(id: string): boolean | Promise<boolean>;
}

let installedShell: ProjectShell | null = null;
let installedLeave: (() => unknown) | null = null;

export const projectShellBridge = {
  publishShell(shell: ProjectShell): () => void {
    installedShell = shell;
    return () => {
      if (installedShell === shell) installedShell = null;
    };
  },
  publishLeave(leave: () => unknown): () => void {
    installedLeave = leave;
    return () => {
      if (installedLeave === leave) installedLeave = null;
    };
  },
  get available(): boolean {
    return installedShell !== null;
  },
  activeId(): string | null {
    return installedShell ? installedShell.activeId() : null;
  },
  /** False without a shell, or when the shell could not open the project. */
  async open(id: string): Promise<boolean> {
    if (!installedShell) return false;
    try {
      return (await installedShell.open(id)) !== false;
    } catch {
      return false;
    }
  },
  leave(): boolean {
    if (!installedLeave) return false;
    void installedLeave();
    return true;
  },
};
