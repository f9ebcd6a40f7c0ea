import { Moon, Sun } from 'lucide-react';
import { translate } from '../../i18n';
import { useTheme } from './ThemeProvider';

export function ThemeToggle({ collapsed = false }: { collapsed?: boolean }) {
  const { theme, toggleTheme } = useTheme();
  const otherName = theme === 'dark' ? translate('chiaro') : translate('scuro');
  const label = translate('Passa al tema {0}', [otherName]);
  return (
    <button type="button" className="theme-toggle" title={label} aria-label={label} onClick={toggleTheme}>
      {theme === 'dark' ? <Sun size={16} aria-hidden /> : <Moon size={16} aria-hidden />}
      {!collapsed && <span>{theme === 'dark' ? translate('Tema chiaro') : translate('Tema scuro')}</span>}
    </button>
  );
}
