// The buttons of one cloud project row, in the order given. Which actions a row offers is decided
// by the screen that lists it; this only draws them, all disabled while the row is busy.

export interface ProjectRowAction {
  /** Stable key, also `data-action` for tests and styles. */
  id: string;
  label: string;
  title?: string;
  danger?: boolean;
  onSelect: () => void;
}

export function ProjectRowActions({ actions, disabled }: { actions: readonly ProjectRowAction[]; disabled: boolean }) {
  if (actions.length === 0) return null;
  return (
    <div className="project-row__actions">
      {actions.map((action) => (
        <button
          key={action.id}
          type="button"
          data-action={action.id}
          className={action.danger ? 'button button--quiet button--small button--danger-text' : 'button button--quiet button--small'}
          title={action.title}
          disabled={disabled}
          onClick={action.onSelect}
        >
          {action.label}
        </button>
      ))}
    </div>
  );
}
