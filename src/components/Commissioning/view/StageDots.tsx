// A row of small dots, one per step or stage, lit when it is reached.
export function StageDots({ stages }: { stages: ReadonlyArray<{ key: string; label: string; lit: boolean }> }) {
  return (
    <span className="stage-dots" data-role="stage-dots" aria-label={stages.map((s) => `${s.lit ? '✓ ' : ''}${s.label}`).join(', ')}>
      {stages.map((s) => (
        <span key={s.key} className={`stage-dot${s.lit ? ' stage-dot--lit' : ''}`} title={s.label} data-lit={s.lit} />
      ))}
    </span>
  );
}
