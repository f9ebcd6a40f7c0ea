// A grid of every icon: clicking one chooses it, clicking the chosen one clears the choice.
import { Icon } from './Icon';
import { ICONS } from './iconSet';
import './iconPicker.css';

export function IconPicker({ value, onChange, disabled }: { value: string | null | undefined; onChange: (id: string | null) => void; disabled?: boolean }) {
  return (
    <div className="icon-picker" role="group" data-role="icon-picker">
      {ICONS.map(([id]) => (
        <button key={id} type="button" className={`icon-picker__cell${id === value ? ' is-active' : ''}`} title={id} aria-pressed={id === value} disabled={disabled} onClick={() => onChange(id === value ? null : id)}>
          <Icon id={id} />
        </button>
      ))}
    </div>
  );
}
