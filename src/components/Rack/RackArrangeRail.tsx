// The rail that arranges devices inside drawers and shelves: align, distribute, multiple
// selection, and one row per container for every rack at once.
import { sourceText, translate, translatePlural } from '../../i18n';
import type { AlignMode } from '../../utils/boxAlignment';
import { TypographyButton } from '../Typography/TypographyPanel';
import { containerName, type RailTarget } from './arrangeRail';

const ALIGN: ReadonlyArray<{ mode: AlignMode; icon: string; title: string }> = [
  { mode: 'left', icon: '⇤', title: sourceText('Allinea a sinistra') },
  { mode: 'centerX', icon: '↔', title: sourceText('Allinea al centro orizzontale') },
  { mode: 'right', icon: '⇥', title: sourceText('Allinea a destra') },
  { mode: 'top', icon: '⇡', title: sourceText('Allinea in alto') },
  { mode: 'centerY', icon: '↕', title: sourceText('Allinea al centro verticale') },
  { mode: 'bottom', icon: '⇣', title: sourceText('Allinea in basso') },
];

export interface RackArrangeRailProps {
  target: RailTarget | null;
  canEdit: boolean;
  multiSelect: boolean;
  anyContained: boolean;
  notice: { text: string; warning: boolean } | null;
  onMultiSelect: (on: boolean) => void;
  onAlign: (mode: AlignMode) => void;
  onDistribute: (axis: 'x' | 'y') => void;
  onArrangeAll: () => void;
}

export function RackArrangeRail({ target, canEdit, multiSelect, anyContained, notice, onMultiSelect, onAlign, onDistribute, onArrangeAll }: RackArrangeRailProps) {
  const count = target?.devices.length ?? 0;
  const hint = !canEdit ? translate('Sola lettura') : count < 2 ? translate('Servono almeno 2 dispositivi') : count < 3 ? translate('Distribuisci: servono 3+ dispositivi') : null;
  return (
    <div className="rack-rail" data-role="rack-arrange-rail" aria-label={translate('Disposizione dispositivi nei contenitori — allinea, distribuisci, disponi nei cassetti')}>
      <span className="rack-rail__target" data-role="rack-rail-target">
        {!target
          ? translate('Seleziona un dispositivo in un cassetto/mensola (o il contenitore) per allinearlo o distribuirlo.')
          : target.scope === 'selection'
            ? translatePlural(count, '{n} dispositivo selezionato in {0}', '{n} dispositivi selezionati in {0}', [containerName(target.container)])
            : translate('Tutti i dispositivi di {0} ({1})', [containerName(target.container), count])}
      </span>
      <span className="rack-rail__group">
        {translate('Allinea')}
        {ALIGN.map((a) => (
          <button key={a.mode} type="button" className="button button--small button--quiet" title={translate(a.title)} aria-label={translate(a.title)} disabled={!canEdit || count < 2} onClick={() => onAlign(a.mode)}>
            {a.icon}
          </button>
        ))}
      </span>
      <span className="rack-rail__group">
        {translate('Distribuisci')}
        <button type="button" className="button button--small button--quiet" title={translate('Distribuisci orizzontalmente (spazi uguali tra i dispositivi)')} disabled={!canEdit || count < 3} onClick={() => onDistribute('x')}>
          ↔
        </button>
        <button type="button" className="button button--small button--quiet" title={translate('Distribuisci verticalmente (spazi uguali tra i dispositivi)')} disabled={!canEdit || count < 3} onClick={() => onDistribute('y')}>
          ↕
        </button>
      </span>
      {hint && target && <span className="rack-note">{hint}</span>}
      <label className="rack-rail__toggle">
        <input type="checkbox" checked={multiSelect} onChange={(e) => onMultiSelect(e.target.checked)} />
        {translate('Selezione multipla')}
      </label>
      <button
        type="button"
        className="button button--small button--secondary"
        disabled={!canEdit || !anyContained}
        title={translate('In ogni cassetto/mensola di ogni rack: dispositivi in una riga sul bordo superiore, centrati e spaziati uniformemente. Non cambia cassetto, U o dimensioni. Un solo Annulla.')}
        onClick={onArrangeAll}
      >
        {translate('Disponi nei cassetti')}
      </button>
      <TypographyButton view="rack" variant="rail" />
      {notice && (
        <p className={`rack-rail__notice${notice.warning ? ' rack-rail__notice--warn' : ''}`} data-role="rack-arrange-notice">
          {notice.text}
        </p>
      )}
    </div>
  );
}
