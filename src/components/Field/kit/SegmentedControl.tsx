// One choice among a few options, as a group of toggle buttons coloured by the chosen tone.
import type { Tone } from './tones';

export interface Segment<V extends string> {
  value: V;
  label: string;
  tone?: Tone;
}

export function SegmentedControl<V extends string>({
  label,
  options,
  value,
  onChange,
  disabled = false,
}: {
  label: string;
  options: ReadonlyArray<Segment<V>>;
  value: V;
  onChange: (value: V) => void;
  disabled?: boolean;
}) {
  return (
    <div className="field-segmented" role="group" aria-label={label}>
      {options.map((option) => {
        const chosen = option.value === value;
        const tone = option.tone === 'none' || option.tone === 'neutral' ? 'grey' : 'progress';
        return (
          <button
            key={option.value}
            type="button"
            className={`field-segmented__option${chosen ? ` field-segmented__option--${tone}` : ''}`}
            aria-pressed={chosen}
            disabled={disabled}
            onClick={() => onChange(option.value)}
          >
            {option.label}
          </button>
        );
      })}
    </div>
  );
}
