// The schematic's command rail: the editing modes, then the commands on what is selected
// (segment change, straighten a route, align, rotate, delete).
import { AlignHorizontalJustifyCenter, BoxSelect, CornerDownRight, Hand, Plug, RotateCw, Scissors, Spline, Trash2 } from 'lucide-react';
import { memo, useContext, useEffect, useState, type ReactNode } from 'react';
import { sourceText, translate, translatePlural } from '../../../i18n';
import { useProjectListing } from '../../../project/store';
import { alignBoxes, distributeBoxes, mirrorBoxPositions, type AlignMode, type BoxPosition, type PlainBox } from '../../../utils/boxAlignment';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { CollaborationPresenceContext } from '../../GoTo/collaboratorLock';
import { deleteSelection, hasDeletableSelection } from '../interaction/deleteSelection';
import { Popover } from './Popover';
import { publishRailHost } from './railHost';

/** What the rail needs of the canvas: the selection as drawn in this view. */
export interface CanvasCommands {
  /** The selected devices as boxes at their view positions, sizes and rotations. */
  selectedBoxes: PlainBox[];
  /** Writes new positions of selected devices at once (each in its own zone's positions when a guest). */
  applyPositions: (moves: BoxPosition[]) => void;
  /** The selected cable's manual route in this view can be straightened. */
  canOrthogonalize: boolean;
  orthogonalize: () => void;
  /** One selected device: its rotation in this view, and the zone name when it turns only there. */
  rotation: { deviceId: string; degrees: number; guestZone: string | null; guestZoneLabel: string | null } | null;
}

function RailButton({ label, active, disabled, badge, onClick, children }: { label: string; active?: boolean; disabled?: boolean; badge?: number; onClick?: () => void; children: ReactNode }) {
  return (
    <button type="button" className={`rail-button${active ? ' is-active' : ''}`} title={label} aria-label={label} aria-pressed={active} disabled={disabled} onClick={onClick}>
      {children}
      {badge !== undefined && badge > 0 && <span className="rail-button__badge">{badge}</span>}
    </button>
  );
}

/** The six alignments with their glyphs and (untranslated) names; the port symbol editor offers the same. */
export const ALIGN_BUTTONS: ReadonlyArray<{ mode: AlignMode; glyph: string; label: string }> = [
  { mode: 'left', glyph: '⇤', label: sourceText('Allinea a sinistra') },
  { mode: 'centerX', glyph: '↔', label: sourceText('Allinea al centro orizzontale') },
  { mode: 'right', glyph: '⇥', label: sourceText('Allinea a destra') },
  { mode: 'top', glyph: '⇡', label: sourceText('Allinea in alto') },
  { mode: 'centerY', glyph: '↕', label: sourceText('Allinea al centro verticale') },
  { mode: 'bottom', glyph: '⇣', label: sourceText('Allinea in basso') },
];

function AlignPopover({ commands }: { commands: CanvasCommands }) {
  const [open, setOpen] = useState(false);
  const [anchor, setAnchor] = useState<HTMLButtonElement | null>(null);
  const boxes = commands.selectedBoxes;
  const count = boxes.length;
  const isOpen = open && count >= 2;
  const apply = (moves: BoxPosition[]) => {
    commands.applyPositions(moves);
    setOpen(false);
  };
  const label =
    count >= 2
      ? translatePlural(count, 'Allinea / distribuisci / specchia ({n} selezionato)', 'Allinea / distribuisci / specchia ({n} selezionati)')
      : translate('Allinea / distribuisci / specchia — richiede 2+ dispositivi selezionati');
  return (
    <>
      <button
        ref={setAnchor}
        type="button"
        className={`rail-button${isOpen ? ' is-active' : ''}`}
        title={label}
        aria-label={label}
        aria-expanded={isOpen}
        disabled={count < 2}
        onClick={() => setOpen(!isOpen)}
      >
        <AlignHorizontalJustifyCenter size={18} aria-hidden />
        {count >= 2 && <span className="rail-button__badge">{count}</span>}
      </button>
      {isOpen && (
        <Popover anchor={anchor} onClose={() => setOpen(false)} label={translate('Allinea')}>
          <div data-role="align-popover">
            <div className="popover__title">{translate('Allinea')}</div>
            <div className="view-tools__choices">
              {ALIGN_BUTTONS.map((b) => (
                <button key={b.mode} type="button" className="button button--small" title={translate(b.label)} aria-label={translate(b.label)} onClick={() => apply(alignBoxes(boxes, b.mode))}>
                  {b.glyph}
                </button>
              ))}
            </div>
            <div className="popover__title">
              {translate('Distribuisci')} {count < 3 && <span className="muted">{translate('(servono 3+)')}</span>}
            </div>
            <div className="view-tools__choices">
              <button type="button" className="button button--small" disabled={count < 3} onClick={() => apply(distributeBoxes(boxes, 'x'))}>
                {translate('↔ Orizzontale')}
              </button>
              <button type="button" className="button button--small" disabled={count < 3} onClick={() => apply(distributeBoxes(boxes, 'y'))}>
                {translate('↕ Verticale')}
              </button>
            </div>
            <div className="popover__title">{translate('Specchia')}</div>
            <div className="view-tools__choices">
              <button type="button" className="button button--small" title={translate('Specchia orizzontalmente (posizione X ribaltata)')} onClick={() => apply(mirrorBoxPositions(boxes, 'horizontal'))}>
                {translate('⇋ Orizzontale')}
              </button>
              <button type="button" className="button button--small" title={translate('Specchia verticalmente (posizione Y ribaltata)')} onClick={() => apply(mirrorBoxPositions(boxes, 'vertical'))}>
                {translate('⇵ Verticale')}
              </button>
            </div>
          </div>
        </Popover>
      )}
    </>
  );
}

export const SchematicCommandRail = memo(function SchematicCommandRail({ commands }: { commands: CanvasCommands }) {
  const project = useProjectListing();
  const confirm = useConfirm();
  const presence = useContext(CollaborationPresenceContext);
  const selection = project.selection;
  const cable = selection?.kind === 'connection' ? project.connections.find((c) => c.id === selection.id) : undefined;
  const selectedCount = project.selectedDeviceIds.length;
  const rotation = commands.rotation;

  const deleteLabel =
    selectedCount >= 2
      ? translatePlural(selectedCount, 'Elimina {n} dispositivo', 'Elimina {n} dispositivi')
      : selection?.kind === 'connection'
        ? translate('Elimina cavo')
        : translate('Elimina dispositivo');
  const rotateLabel = !rotation
    ? translate('Ruota 90° — seleziona un dispositivo')
    : rotation.guestZoneLabel
      ? translate('Ruota 90° — solo per la vista "{0}" ({1}°)', [rotation.guestZoneLabel, rotation.degrees])
      : translate('Ruota 90° ({0}°)', [rotation.degrees]);

  return (
    <nav className="command-rail" data-role="command-rail" aria-label={translate('Comandi schema')}>
      <RailButton
        label={project.multiSelectMode ? translate('Disattiva selezione multipla') : translate('Selezione multipla — tocca per selezionare più dispositivi, trascina per un riquadro')}
        active={project.multiSelectMode}
        onClick={() => project.setMultiSelectMode(!project.multiSelectMode)}
      >
        <BoxSelect size={18} aria-hidden />
      </RailButton>
      <RailButton
        label={project.panMode ? translate('Disattiva modalità pan') : translate('Pan — trascinamento sullo sfondo sposta la vista invece di selezionare')}
        active={project.panMode}
        onClick={() => project.setPanMode(!project.panMode)}
      >
        <Hand size={18} aria-hidden />
      </RailButton>
      <RailButton
        label={project.clickConnectMode ? translate('Disattiva clic per collegare') : translate('Clic per collegare — tocca una porta poi un’altra per creare un cavo')}
        active={project.clickConnectMode}
        onClick={() => project.setClickConnectMode(!project.clickConnectMode)}
      >
        <Plug size={18} aria-hidden />
      </RailButton>
      <RailButton
        label={project.editMode ? translate('Disattiva modifica cavi') : translate('Modifica cavi — trascina, aggiungi o rimuovi i punti di un cavo selezionato')}
        active={project.editMode}
        onClick={() => project.setEditMode(!project.editMode)}
      >
        <Spline size={18} aria-hidden />
      </RailButton>
      <div className="command-rail__divider" />
      {cable && !cable.spare && (
        <RailButton
          label={project.boundaryPickMode ? translate('Disattiva cambio tratto') : translate('Aggiungi cambio tratto — clicca un punto sul cavo selezionato')}
          active={project.boundaryPickMode}
          onClick={() => project.setBoundaryPickMode(!project.boundaryPickMode, null)}
        >
          <Scissors size={18} aria-hidden />
        </RailButton>
      )}
      {commands.canOrthogonalize && (
        <RailButton label={translate('Ortogonalizza percorso — raddrizza il cavo selezionato in soli tratti orizzontali/verticali')} onClick={commands.orthogonalize}>
          <CornerDownRight size={18} aria-hidden />
        </RailButton>
      )}
      <AlignPopover commands={commands} />
      <RailButton label={rotateLabel} disabled={!rotation} onClick={rotation ? () => project.rotateDevice(rotation.deviceId, rotation.guestZone ?? undefined) : undefined}>
        <RotateCw size={18} aria-hidden />
      </RailButton>
      <div className="command-rail__divider" />
      <RailButton label={deleteLabel} disabled={!hasDeletableSelection(project)} onClick={() => void deleteSelection(project, confirm, (entity) => presence.remoteEditorCount(entity))}>
        <Trash2 size={18} aria-hidden />
      </RailButton>
      <RailHostSlot />
    </nav>
  );
});

/** The slot at the rail's bottom that the view rail is rendered into. */
function RailHostSlot() {
  const [slot, setSlot] = useState<HTMLDivElement | null>(null);
  useEffect(() => (slot ? publishRailHost(slot) : undefined), [slot]);
  return <div ref={setSlot} className="command-rail__host" data-role="rail-host" />;
}
