// The wizard that moves a drawing's content onto a new revision of the plan: choose the new
// drawing, pick two matching points on each (and a check point), look at the result as ghosts on
// the new drawing, apply it as one undo step.
import * as Dialog from '@radix-ui/react-dialog';
import { useContext, useMemo, useReducer, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import type { LayoutFloor, LayoutJunction, LayoutRoute, LayoutZone } from '../../../project/catalogue/stores';
import { naturalCompare } from '../../../utils/naturalOrder';
import { CollaborationPresenceContext } from '../../GoTo/collaboratorLock';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { mmPerDrawingUnit } from '../cad/cadItems';
import { DrawingCanvas } from '../DrawingCanvas';
import type { Drawing } from '../drawing/model';
import { AlignmentOverlay, MARKER_COLORS } from './AlignmentOverlay';
import { alignmentTargets, applyRevisionAlignment, type AlignmentDispatch } from './applyRevisionAlignment';
import { ALIGNMENT_CATEGORIES, alignmentContent, planRevisionAlignment, type AlignableConnection, type AlignableDevice, type AlignmentCategory } from './revisionAlignment';
import { applySimilarityTransform } from './similarity';
import { awaitedPoint, initialWizardState, shownSide, wizardReducer, type PointName } from './wizardState';
import '../../Dashboard/dashboardDialog.css';
import './alignment.css';

export interface DrawingAlignmentWizardProps<D extends AlignableDevice> {
  source: Drawing;
  drawings: readonly Drawing[];
  devices: readonly D[];
  connections: readonly AlignableConnection[];
  zones: readonly LayoutZone[];
  floors: readonly LayoutFloor[];
  junctions: readonly LayoutJunction[];
  routes: readonly LayoutRoute[];
  /** A device's box on a drawing, in that drawing's units. */
  sizeOn: (device: D, drawingId: string) => { width: number; height: number };
  project: AlignmentDispatch;
  onClose(): void;
  onApplied(targetId: string): void;
}

const categoryLabel = (c: AlignmentCategory): string =>
  ({ devices: translate('Dispositivi'), zones: translate('Zone'), routes: translate('Percorsi'), junctions: translate('Giunzioni'), floors: translate('Tracce piano') })[c];

const countLabel = (c: AlignmentCategory, n: number): string =>
  ({
    devices: () => translatePlural(n, '{n} dispositivo', '{n} dispositivi'),
    zones: () => translatePlural(n, '{n} zona', '{n} zone'),
    routes: () => translatePlural(n, '{n} percorso', '{n} percorsi'),
    junctions: () => translatePlural(n, '{n} giunzione', '{n} giunzioni'),
    floors: () => translatePlural(n, '{n} traccia piano', '{n} tracce piano'),
  })[c]();

const failureText = (reason: 'old-points-too-close' | 'new-points-too-close') =>
  reason === 'old-points-too-close'
    ? translate('I punti A/B sul disegno originale sono troppo vicini tra loro: sceglili più distanti.')
    : translate("I punti A'/B' sul nuovo disegno sono troppo vicini tra loro: sceglili più distanti.");

const MISSING_TEXT = () => translate('Disegno di origine o di destinazione non più disponibile. Operazione annullata.');

export function DrawingAlignmentWizard<D extends AlignableDevice>(props: DrawingAlignmentWizardProps<D>) {
  const { source, drawings, onClose } = props;
  const [state, dispatch] = useReducer(wizardReducer, undefined, initialWizardState);
  const [applying, setApplying] = useState(false);
  const [stopped, setStopped] = useState(false);
  const confirm = useConfirm();
  const presence = useContext(CollaborationPresenceContext);

  const liveSource = drawings.find((d) => d.id === source.id) ?? null;
  const target = state.targetId ? (drawings.find((d) => d.id === state.targetId) ?? null) : null;
  // A drawing deleted while the wizard is open (here or by a collaborator) ends it.
  const vanished = stopped || !liveSource || (state.targetId !== null && !target);
  const others = useMemo(() => drawings.filter((d) => d.id !== source.id).sort((a, b) => naturalCompare(a.name, b.name)), [drawings, source.id]);

  const content = useMemo(() => alignmentContent(source.id, props), [source.id, props.devices, props.connections, props.zones, props.floors, props.junctions, props.routes]); // eslint-disable-line react-hooks/exhaustive-deps
  const plan = useMemo(
    () =>
      state.transform && state.targetId
        ? planRevisionAlignment({ ...props, sourceDrawingId: source.id, targetDrawingId: state.targetId, transform: state.transform, categories: state.categories })
        : null,
    [state.transform, state.targetId, state.categories, source.id, props.devices, props.connections, props.zones, props.floors, props.junctions, props.routes], // eslint-disable-line react-hooks/exhaustive-deps
  );

  const side = shownSide(state);
  const shown = side === 'source' ? liveSource : target;
  const awaited = awaitedPoint(state);
  const sideNames: PointName[] = side === 'source' ? ['a', 'b', 'c'] : ['a2', 'b2', 'c2'];
  const markers = sideNames.flatMap((name) => (state.points[name] ? [{ name, point: state.points[name]! }] : []));

  const residual = (() => {
    const { c, c2 } = state.points;
    if (!state.transform || !c || !c2 || !target) return null;
    const moved = applySimilarityTransform(c, state.transform);
    const distance = Math.hypot(moved.x - c2.x, moved.y - c2.y);
    const mm = mmPerDrawingUnit(target);
    return mm !== null ? translate('{0} mm', [(distance * mm).toFixed(1)]) : translate('{0} px', [distance.toFixed(1)]);
  })();

  const apply = async () => {
    if (!plan || !state.targetId || applying) return;
    const edited = alignmentTargets(plan).filter((t) => presence.remoteEditorCount(t) > 0).length;
    if (
      edited > 0 &&
      (await confirm(
        translatePlural(
          edited,
          "{n} oggetto coinvolto in questo allineamento è al momento in modifica da un collaboratore. Applicare comunque l'allineamento?",
          "{n} oggetti coinvolti in questo allineamento sono al momento in modifica da un collaboratore. Applicare comunque l'allineamento?",
        ),
      )) !== true
    )
      return;
    setApplying(true);
    try {
      if (applyRevisionAlignment(plan, source.id, state.targetId, props.project) === 'drawing-missing') {
        setStopped(true);
        return;
      }
      props.onApplied(state.targetId);
    } finally {
      setApplying(false);
    }
  };

  const tick = (name: PointName) => (state.points[name] ? '✓' : '…');
  const picking = awaited !== null && !vanished;

  return (
    <Dialog.Root open onOpenChange={(open) => !open && !applying && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content className="dialog dashboard-dialog alignment-wizard" aria-describedby={undefined} data-role="alignment-wizard" data-step={state.step}>
          <div className="dashboard-dialog__head">
            <Dialog.Title className="dashboard-dialog__title">
              {translate('Allinea nuova revisione disegno')}
              <span className="alignment-wizard__names">
                {' '}
                {translate('Origine:')} {source.name}
                {target ? ` ${translate('· Destinazione: {0}', [target.name])}` : ''}
              </span>
            </Dialog.Title>
            <button type="button" className="button button--ghost" disabled={applying} onClick={onClose}>
              {translate('✕ Chiudi')}
            </button>
          </div>
          {vanished ? (
            <p className="device-layout__error" role="alert" data-role="alignment-stopped">
              {MISSING_TEXT()}
            </p>
          ) : state.step === 'select-target' ? (
            <div className="alignment-wizard__select">
              <label className="field">
                <span className="field__label">{translate('Nuova revisione (disegno di destinazione)')}</span>
                <select
                  className="field__input"
                  data-role="alignment-target"
                  value={state.targetId ?? ''}
                  onChange={(e) => dispatch({ type: 'choose-target', targetId: e.target.value || null })}
                >
                  <option value="">{translate('Seleziona un disegno…')}</option>
                  {others.map((d) => (
                    <option key={d.id} value={d.id}>
                      {d.name}
                    </option>
                  ))}
                </select>
              </label>
              <p className="device-layout__hint">
                {translate('Importa prima il nuovo file da "Aggiungi disegno" se la nuova revisione non è ancora presente nel progetto — resterà disponibile qui una volta caricata.')}
              </p>
              <div className="lifecycle-dialog__actions">
                <button type="button" className="button button--primary" disabled={!state.targetId} onClick={() => dispatch({ type: 'start-picking' })}>
                  {translate('Avanti — scegli i punti di riferimento')}
                </button>
              </div>
            </div>
          ) : (
            <div className="alignment-wizard__body">
              <div className="alignment-wizard__canvas" data-role="alignment-canvas" data-side={side}>
                {shown && (
                  <DrawingCanvas
                    key={shown.id}
                    drawing={shown}
                    hint={picking ? translate('· Clicca il punto di riferimento richiesto') : undefined}
                    overlay={(view) => (
                      <AlignmentOverlay
                        view={view}
                        width={shown.width}
                        height={shown.height}
                        markers={state.step === 'preview' ? [] : markers}
                        ghosts={state.step === 'preview' ? plan : null}
                        onPick={picking ? (point) => dispatch({ type: 'pick', point }) : undefined}
                      />
                    )}
                  />
                )}
              </div>
              <div className="alignment-wizard__panel" data-role="alignment-panel">
                {state.step !== 'scope' && state.step !== 'preview' && (
                  <>
                    <h4>{translate('Origine (disegno vecchio)')}</h4>
                    <p data-role="alignment-ticks-old">
                      <span style={{ color: MARKER_COLORS.a }}>A {tick('a')}</span> · <span style={{ color: MARKER_COLORS.b }}>B {tick('b')}</span>
                    </p>
                    <h4>{translate('Destinazione (nuova revisione)')}</h4>
                    <p data-role="alignment-ticks-new">
                      <span style={{ color: MARKER_COLORS.a2 }}>A′ {tick('a2')}</span> · <span style={{ color: MARKER_COLORS.b2 }}>B′ {tick('b2')}</span>
                    </p>
                    <div className="alignment-wizard__row">
                      <button type="button" className="button" disabled={state.order.length === 0} onClick={() => dispatch({ type: 'undo-last' })}>
                        {translate('Ripeti ultimo punto')}
                      </button>
                      <button type="button" className="button" onClick={() => dispatch({ type: 'restart' })}>
                        {translate('Ricomincia')}
                      </button>
                    </div>
                  </>
                )}
                {state.step === 'optional-c' && (
                  <>
                    <label className="field field--inline">
                      <input type="checkbox" checked={state.withCheck} onChange={(e) => dispatch({ type: 'set-check', on: e.target.checked })} />
                      <span>{translate('Aggiungi punto di verifica C (facoltativo)')}</span>
                    </label>
                    {state.withCheck && (
                      <>
                        <p>{state.points.c ? translate("Clicca il punto C' corrispondente sul nuovo disegno.") : translate('Clicca il punto C sul disegno vecchio.')}</p>
                        <p data-role="alignment-ticks-check">
                          <span style={{ color: MARKER_COLORS.c }}>C {tick('c')}</span> · <span style={{ color: MARKER_COLORS.c2 }}>C′ {tick('c2')}</span>
                        </p>
                      </>
                    )}
                    {state.failure && (
                      <p className="device-layout__error" role="alert" data-role="alignment-failure">
                        {failureText(state.failure)}
                      </p>
                    )}
                    <button type="button" className="button button--primary" data-role="alignment-solve" onClick={() => dispatch({ type: 'solve' })}>
                      {translate('Calcola trasformazione →')}
                    </button>
                  </>
                )}
                {state.step === 'scope' && state.transform && (
                  <>
                    <dl className="alignment-wizard__transform" data-role="alignment-transform">
                      <dt>{translate('Scala:')}</dt>
                      <dd data-role="alignment-scale">{state.transform.scale.toFixed(4)} ×</dd>
                      <dt>{translate('Rotazione:')}</dt>
                      <dd data-role="alignment-rotation">{((state.transform.rotationRad * 180) / Math.PI).toFixed(2)}°</dd>
                      <dt>{translate('Traslazione:')}</dt>
                      <dd>{translate('({0}, {1}) px', [state.transform.translationX.toFixed(1), state.transform.translationY.toFixed(1)])}</dd>
                      {residual !== null && (
                        <>
                          <dt>{translate('Errore di verifica (punto C):')}</dt>
                          <dd data-role="alignment-residual">{residual}</dd>
                        </>
                      )}
                    </dl>
                    <h4>{translate('Applica a')}</h4>
                    {ALIGNMENT_CATEGORIES.map((c) => (
                      <label key={c} className="field field--inline" data-category={c}>
                        <input type="checkbox" checked={state.categories.has(c)} onChange={() => dispatch({ type: 'toggle-category', category: c })} />
                        <span>
                          {categoryLabel(c)} ({content.counts[c]})
                        </span>
                      </label>
                    ))}
                    <div className="alignment-wizard__row">
                      <button type="button" className="button" onClick={() => dispatch({ type: 'restart' })}>
                        {translate('Ricomincia punti')}
                      </button>
                      <button type="button" className="button button--primary" onClick={() => dispatch({ type: 'preview' })}>
                        {translate('Anteprima')}
                      </button>
                    </div>
                  </>
                )}
                {state.step === 'preview' && plan && (
                  <>
                    <h4>{translate('Verranno trasformati')}</h4>
                    <ul data-role="alignment-counts">
                      {ALIGNMENT_CATEGORIES.map((c) => (
                        <li key={c} data-category={c}>
                          {countLabel(c, plan.counts[c])}
                        </li>
                      ))}
                    </ul>
                    <div className="alignment-wizard__row">
                      <button type="button" className="button" disabled={applying} onClick={() => dispatch({ type: 'back' })}>
                        {translate('← Indietro')}
                      </button>
                      <button type="button" className="button" disabled={applying} onClick={onClose}>
                        {translate('Annulla')}
                      </button>
                      <button type="button" className="button button--primary" data-role="alignment-apply" disabled={applying} onClick={() => void apply()}>
                        {applying ? translate('Applico…') : translate('Applica allineamento')}
                      </button>
                    </div>
                  </>
                )}
              </div>
            </div>
          )}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
