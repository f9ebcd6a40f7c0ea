// The toolbar's "🖨 Esporta / Stampa" menu. Its first entries are the actions the open view
// registers in its "view" group; the list closes on a press outside it, on Escape and after any
// action.
import * as DropdownMenu from '@radix-ui/react-dropdown-menu';
import { translate } from '../i18n';
import { useRegisteredCommands } from '../components/CommandPalette/registeredCommands';

export function ExportMenu() {
  const viewActions = useRegisteredCommands().filter((command) => command.group === 'view');
  return (
    <DropdownMenu.Root modal={false}>
      <DropdownMenu.Trigger asChild>
        <button type="button" className="button button--small" data-role="export-menu">
          {translate('🖨 Esporta / Stampa')} <span aria-hidden>▾</span>
        </button>
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content className="menu" align="end" sideOffset={4}>
          {viewActions.length === 0 && (
            <DropdownMenu.Item className="menu__item" disabled>
              {translate('Nessuna esportazione per questa vista.')}
            </DropdownMenu.Item>
          )}
          {viewActions.map((command) => (
            <DropdownMenu.Item key={command.key} className="menu__item" disabled={command.disabled} title={command.title} onSelect={() => command.run()}>
              {command.label}
            </DropdownMenu.Item>
          ))}
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}
