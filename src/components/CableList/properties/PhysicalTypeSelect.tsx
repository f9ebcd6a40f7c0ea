// The physical cable type of a stretch: inherited from the cable, or one of the catalogue's types.
import { translate } from '../../../i18n';
import { usePhysicalCableTypes } from '../../../project/catalogue/stores';
import { naturalCompare } from '../../../utils/naturalOrder';

export function PhysicalTypeSelect({ value, onChange }: { value: string; onChange: (id: string) => void }) {
  const types = usePhysicalCableTypes();
  return (
    <label className="field">
      <span className="field__label">{translate('Tipo fisico')}</span>
      <select className="field__input" value={value} onChange={(e) => onChange(e.target.value)}>
        <option value="">{translate('Eredita dal base')}</option>
        {[...types].sort((a, b) => naturalCompare(a.label, b.label)).map((t) => (
          <option key={t.id} value={t.id}>
            {t.label}
          </option>
        ))}
      </select>
    </label>
  );
}
