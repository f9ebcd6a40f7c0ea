// The editor's toolbar in the canvas corner: grid and snap switches, the steps, the kind of new
// dimensions, the selection count and the commands.

import { translate, translatePlural } from '../../../i18n';
import { ANGLE_STEP_OPTIONS, GRID_STEP_OPTIONS_MM, type CadSettings, type DimensionKindSetting } from '../snap/cadSettings';
import type { CadOperation } from './runOperation';
import type { CadEditController } from './useCadEditController';

interface Command {
  label: string;
  title: string;
  operation: CadOperation;
  minimum: number;
  needsClipboard?: boolean;
}

/** Built at render time, in the interface language. */
const commands = (): Command[] => [
  { label: '⧉', title: translate('Duplica (Ctrl/Cmd+D)'), operation: { op: 'duplicate' }, minimum: 1 },
  { label: translate('Copia'), title: translate('Copia (Ctrl/Cmd+C)'), operation: { op: 'copy' }, minimum: 1 },
  { label: translate('Incolla'), title: translate('Incolla (Ctrl/Cmd+V)'), operation: { op: 'paste' }, minimum: 0, needsClipboard: true },
  { label: '⟳ 90°', title: translate('Ruota la selezione di 90°'), operation: { op: 'rotate', angle: 90 }, minimum: 1 },
  { label: '⟳ 45°', title: translate('Ruota la selezione di 45°'), operation: { op: 'rotate', angle: 45 }, minimum: 1 },
  { label: '🗑', title: translate('Elimina (Canc): quote eliminate, dispositivi tolti dal disegno'), operation: { op: 'delete' }, minimum: 1 },
  { label: '⇋', title: translate('Specchia orizzontalmente'), operation: { op: 'mirror', axis: 'horizontal' }, minimum: 1 },
  { label: '⇵', title: translate('Specchia verticalmente'), operation: { op: 'mirror', axis: 'vertical' }, minimum: 1 },
  { label: '⇤', title: translate('Allinea a sinistra'), operation: { op: 'align', mode: 'left' }, minimum: 2 },
  { label: '↔', title: translate('Allinea al centro orizzontale'), operation: { op: 'align', mode: 'centerX' }, minimum: 2 },
  { label: '⇥', title: translate('Allinea a destra'), operation: { op: 'align', mode: 'right' }, minimum: 2 },
  { label: '⤒', title: translate('Allinea in alto'), operation: { op: 'align', mode: 'top' }, minimum: 2 },
  { label: '↕', title: translate('Allinea al centro verticale'), operation: { op: 'align', mode: 'centerY' }, minimum: 2 },
  { label: '⤓', title: translate('Allinea in basso'), operation: { op: 'align', mode: 'bottom' }, minimum: 2 },
  { label: '⋯', title: translate('Distribuisci orizzontalmente'), operation: { op: 'distribute', axis: 'x' }, minimum: 3 },
  { label: '⋮', title: translate('Distribuisci verticalmente'), operation: { op: 'distribute', axis: 'y' }, minimum: 3 },
  { label: translate('Davanti'), title: translate('Porta in primo piano'), operation: { op: 'order', mode: 'front' }, minimum: 1 },
  { label: translate('Dietro'), title: translate('Porta in secondo piano'), operation: { op: 'order', mode: 'back' }, minimum: 1 },
  { label: '▲', title: translate('Porta avanti'), operation: { op: 'order', mode: 'forward' }, minimum: 1 },
  { label: '▼', title: translate('Porta indietro'), operation: { op: 'order', mode: 'backward' }, minimum: 1 },
];

const switches = (): Array<{ field: keyof CadSettings; label: string; title: string }> => [
  { field: 'gridVisible', label: translate('Griglia'), title: translate('Mostra / nascondi la griglia') },
  { field: 'snapEnabled', label: translate('Snap'), title: translate('Snap attivo / disattivo (tutti i tipi)') },
  { field: 'snapGrid', label: translate('Snap griglia'), title: translate('Snap alla griglia') },
  { field: 'snapObjects', label: translate('Snap oggetti'), title: translate('Snap a bordi e centri degli altri oggetti') },
  { field: 'snapKeyPoints', label: translate('Snap punti'), title: translate('Snap a spigoli, punti medi e centri degli altri oggetti') },
  { field: 'snapIntersections', label: translate('Intersezioni'), title: translate('Snap alle intersezioni tra i bordi degli oggetti') },
];

export function CadToolbar({ controller }: { controller: CadEditController }) {
  const { settings, setSettings, selection, hasClipboard, mmPerUnit } = controller;
  const calibrated = mmPerUnit !== null;
  const count = selection.length;
  const stepLabel = (mm: number) => (calibrated ? (mm === 1000 ? '1 m' : translate('{0} mm', [mm])) : `${mm} u`);
  return (
    <div className="cad-toolbar" data-role="cad-toolbar">
      <div className="cad-toolbar__row">
        {switches().slice(0, 1).map((s) => (
          <label key={s.field} className="cad-toolbar__switch" title={s.title}>
            <input type="checkbox" checked={settings[s.field] as boolean} onChange={(e) => setSettings({ [s.field]: e.target.checked })} />
            {s.label}
          </label>
        ))}
        <select
          data-role="cad-grid-step"
          title={calibrated ? translate('Passo della griglia (mm)') : translate('Passo della griglia (unità del disegno: il disegno non è calibrato)')}
          value={settings.gridStepMm}
          onChange={(e) => setSettings({ gridStepMm: Number(e.target.value) })}
        >
          {!GRID_STEP_OPTIONS_MM.includes(settings.gridStepMm as never) && <option value={settings.gridStepMm}>{stepLabel(settings.gridStepMm)}</option>}
          {GRID_STEP_OPTIONS_MM.map((mm) => (
            <option key={mm} value={mm}>
              {stepLabel(mm)}
            </option>
          ))}
        </select>
        {switches().slice(1).map((s) => (
          <label key={s.field} className="cad-toolbar__switch" title={s.title}>
            <input type="checkbox" checked={settings[s.field] as boolean} disabled={s.field !== 'snapEnabled' && !settings.snapEnabled} onChange={(e) => setSettings({ [s.field]: e.target.checked })} />
            {s.label}
          </label>
        ))}
        <select title={translate('Passo dello snap di rotazione (maniglia gialla; Alt = libera)')} value={settings.angleStep} onChange={(e) => setSettings({ angleStep: Number(e.target.value) as CadSettings['angleStep'] })}>
          {ANGLE_STEP_OPTIONS.map((a) => (
            <option key={a} value={a}>
              {a === 0 ? translate('∠ libero') : `∠ ${a}°`}
            </option>
          ))}
        </select>
        <select data-role="cad-dimension-kind" title={translate('Tipo delle nuove quote')} value={settings.dimensionKind} onChange={(e) => setSettings({ dimensionKind: e.target.value as DimensionKindSetting })}>
          <option value="">{translate('Quota auto')}</option>
          <option value="aligned">{translate('Allineata')}</option>
          <option value="horizontal">{translate('Orizzontale')}</option>
          <option value="vertical">{translate('Verticale')}</option>
        </select>
        <span data-role="cad-selection-count">{translatePlural(count, '{n} selezionato', '{n} selezionati')}</span>
      </div>
      <div className="cad-toolbar__row">
        {commands().map((c) => (
          <button
            key={c.title}
            type="button"
            title={c.title}
            aria-label={c.title}
            disabled={c.needsClipboard ? !hasClipboard : count < c.minimum}
            onClick={() => controller.run(c.operation)}
          >
            {c.label}
          </button>
        ))}
      </div>
    </div>
  );
}
