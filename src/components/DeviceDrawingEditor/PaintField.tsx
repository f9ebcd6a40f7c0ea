// A colour with its "nessuno" switch: switched on, the colour is stored as "none" and nothing is
// painted; switched off, the fallback colour comes back.
import { translate } from '../../i18n';

export const hexOr = (value: unknown, fallback: string) => (typeof value === 'string' && /^#[0-9a-f]{6}$/i.test(value) ? value : fallback);

export function PaintField({ label, value, fallback, onChange }: { label: string; value: unknown; fallback: string; onChange: (value: string) => void }) {
  const none = value === 'none';
  return (
    <div className="drawing-editor__field" data-role="paint-field">
      <span>{label}</span>
      <input type="color" aria-label={label} value={hexOr(value, fallback)} disabled={none} onChange={(e) => onChange(e.target.value)} />
      <label>
        <input type="checkbox" aria-label={`${label}: ${translate('nessuno')}`} checked={none} onChange={(e) => onChange(e.target.checked ? 'none' : fallback)} /> {translate('nessuno')}
      </label>
    </div>
  );
}
