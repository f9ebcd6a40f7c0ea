// The consistency checks of site work over the whole project, folded at first; absent when the
// audit finds nothing.
import { useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { LinkButton } from '../../Field/kit';
import type { CommissioningHealth, HealthFinding } from '../health';
import type { ObjectRef } from '../types';

export function healthSummary(health: CommissioningHealth): string {
  return [
    translatePlural(health.errors.length, '{n} errore', '{n} errori'),
    translatePlural(health.warnings.length, '{n} avviso', '{n} avvisi'),
    translate('{n} info', { n: health.info.length }),
  ].join(' · ');
}

function FindingBox({ level, title, findings, onOpen }: { level: string; title: string; findings: HealthFinding[]; onOpen: (ref: ObjectRef) => void }) {
  if (findings.length === 0) return null;
  return (
    <div className={`health-box health-box--${level}`} data-role="health-box" data-level={level}>
      <div className="health-box__title">
        {title} ({findings.length})
      </div>
      <ul>
        {findings.map((f, i) => (
          <li key={`${f.code}-${i}`} data-role="health-finding" data-code={f.code}>
            {f.ref ? <LinkButton onClick={() => onOpen(f.ref!)}>{f.message}</LinkButton> : f.message}
          </li>
        ))}
      </ul>
    </div>
  );
}

export function CommissioningHealthPanel({ health, onOpen }: { health: CommissioningHealth; onOpen: (ref: ObjectRef) => void }) {
  const [open, setOpen] = useState(false);
  if (health.errors.length + health.warnings.length + health.info.length === 0) return null;
  return (
    <div className="commissioning-health" data-role="commissioning-health">
      <button type="button" className="commissioning-health__toggle" aria-expanded={open} onClick={() => setOpen((o) => !o)}>
        {translate('{0} Controlli commissioning (intero progetto): {1}', [open ? '▾' : '▸', healthSummary(health)])}
      </button>
      {open && (
        <div className="commissioning-health__boxes">
          <FindingBox level="error" title={translate('Errori')} findings={health.errors} onOpen={onOpen} />
          <FindingBox level="warning" title={translate('Avvisi')} findings={health.warnings} onOpen={onOpen} />
          <FindingBox level="info" title={translate('Informazioni')} findings={health.info} onOpen={onOpen} />
        </div>
      )}
    </div>
  );
}
