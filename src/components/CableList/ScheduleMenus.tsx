// The table's settings: the column chooser, the saved views, and on narrower windows the one
// "⚙ Tabella ▾" menu that holds them with the colour rules and the code format.
import * as Popover from '@radix-ui/react-popover';
import { useState, type ReactNode } from 'react';
import { translate } from '../../i18n';
import { CABLE_COLUMNS } from './cableColumns';
import { newViewId, saveCableListView, useCableListViews, type CableListView } from './cableListViews';
import type { GroupBy } from './scheduleOrder';

export function CableColumnChooser({ visible, onToggle }: { visible: ReadonlySet<string>; onToggle: (key: string, on: boolean) => void }) {
  return (
    <div className="schedule-columns" data-role="column-chooser">
      {CABLE_COLUMNS.map((c) => (
        <label key={c.key}>
          <input type="checkbox" checked={visible.has(c.key)} onChange={(e) => onToggle(c.key, e.target.checked)} /> {c.label}
        </label>
      ))}
    </div>
  );
}

export function ViewsMenu({ visible, groupBy, onApply }: { visible: readonly string[]; groupBy: GroupBy; onApply: (view: CableListView) => void }) {
  const views = useCableListViews();
  const [naming, setNaming] = useState<string | null>(null);
  const save = () => {
    const name = (naming ?? '').trim();
    if (name === '') return;
    saveCableListView(newViewId(), { name, visibleColumns: [...visible], groupBy });
    setNaming(null);
  };
  return (
    <div className="schedule-views" data-role="views-menu">
      {views.map((view) => (
        <button key={view.id} type="button" className="button button--small button--secondary" onClick={() => onApply(view)}>
          {view.name}
        </button>
      ))}
      {naming === null ? (
        <button type="button" className="button button--small button--quiet" onClick={() => setNaming('')}>
          {translate('+ Salva vista corrente...')}
        </button>
      ) : (
        <span className="schedule-form__row">
          <input
            className="schedule-input"
            autoFocus
            placeholder={translate('Nome vista...')}
            value={naming}
            onChange={(e) => setNaming(e.target.value)}
            onKeyDown={(e) => e.key === 'Enter' && save()}
          />
          <button type="button" className="button button--small" aria-label={translate('Salva vista')} onClick={save}>
            ✓
          </button>
        </span>
      )}
    </div>
  );
}

/** A toolbar button that opens its content below it; a press outside or Escape closes it. */
export function ToolbarPopover({ label, title, children, role }: { label: string; title?: string; children: ReactNode; role?: string }) {
  return (
    <Popover.Root>
      <Popover.Trigger asChild>
        <button type="button" className="button button--small" title={title}>
          {label}
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content className="schedule-popover" align="start" sideOffset={4} data-role={role}>
          {children}
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}

interface SettingsProps {
  visible: ReadonlySet<string>;
  visibleList: readonly string[];
  groupBy: GroupBy;
  onToggleColumn: (key: string, on: boolean) => void;
  onApplyView: (view: CableListView) => void;
  onOpenRules: () => void;
  onOpenCodeFormat: () => void;
}

export function TableSettingsMenu(props: SettingsProps) {
  const [open, setOpen] = useState(false);
  const act = (run: () => void) => () => {
    setOpen(false);
    run();
  };
  return (
    <Popover.Root open={open} onOpenChange={setOpen}>
      <Popover.Trigger asChild>
        <button type="button" className="button button--small">
          {translate('⚙ Tabella ▾')}
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content className="schedule-popover schedule-settings" align="start" sideOffset={4} aria-label={translate('Impostazioni tabella')} data-role="table-settings">
          <h4>{translate('Impostazioni tabella')}</h4>
          <h5>{translate('Viste')}</h5>
          <ViewsMenu visible={props.visibleList} groupBy={props.groupBy} onApply={props.onApplyView} />
          <h5>{translate('Colonne')}</h5>
          <CableColumnChooser visible={props.visible} onToggle={props.onToggleColumn} />
          <button type="button" className="button button--small" onClick={act(props.onOpenRules)}>
            {translate('🎨 Regole colore…')}
          </button>
          <button type="button" className="button button--small" onClick={act(props.onOpenCodeFormat)}>
            {translate('⚙ Formato sigla…')}
          </button>
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
