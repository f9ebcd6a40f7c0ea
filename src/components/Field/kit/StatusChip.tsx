// A dot in the tone's colour and a label, on one line.
import type { Tone } from './tones';
import './kit.css';

export function StatusChip({ tone, label }: { tone: Tone; label: string }) {
  return (
    <span className={`field-chip field-chip--${tone}`} data-role="status-chip" data-tone={tone}>
      <span className="field-chip__dot" aria-hidden />
      {label}
    </span>
  );
}
