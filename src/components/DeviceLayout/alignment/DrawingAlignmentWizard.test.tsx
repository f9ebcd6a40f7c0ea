import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { layoutFloorsStore, layoutJunctionsStore, layoutRoutesStore, layoutZonesStore, setDrawings, type LayoutZone } from '../../../project/catalogue/stores';
import { ConfirmProvider } from '../../confirm/ConfirmProvider';
import { ThemeProvider } from '../../theme/ThemeProvider';
import { CollaborationPresenceContext, type CollaborationPresence } from '../../GoTo/collaboratorLock';
import { asDrawing } from '../drawing/model';
import { DrawingAlignmentWizard } from './DrawingAlignmentWizard';

const OLD = asDrawing({ id: 'old', name: 'Rev A', sourceType: 'svg', width: 1000, height: 600 });
const NEW = asDrawing({ id: 'new', name: 'Rev B', sourceType: 'svg', width: 1000, height: 600 });
const ZONE: LayoutZone = { id: 'z', drawingId: 'old', name: 'Sala', points: [{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 10, y: 10 }], color: '#000', zone: '', floorId: null };
const DEVICES = [{ id: 'd1', layoutDrawingId: 'old', layoutX: 10, layoutY: 10, layoutRotation: 0 }];

// jsdom lays nothing out: a click's client position is taken as the drawing position.
beforeEach(() => {
  (SVGElement.prototype as unknown as { getScreenCTM: () => unknown }).getScreenCTM = () => ({ inverse: () => ({}) });
  vi.stubGlobal('DOMPoint', class {
    constructor(public x: number, public y: number) {}
    matrixTransform() {
      return this;
    }
  });
  setDrawings([{ id: 'old', name: 'Rev A' }, { id: 'new', name: 'Rev B' }]);
  layoutZonesStore.set([ZONE]);
  layoutFloorsStore.set([]);
  layoutRoutesStore.set([]);
  layoutJunctionsStore.set([]);
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

function open(editedByOthers: ReadonlySet<string>) {
  const project = { applyDrawingRevisionAlignment: vi.fn() };
  const onApplied = vi.fn();
  const presence: CollaborationPresence = {
    remoteEditorCount: (e) => (editedByOthers.has(`${e.type}:${e.id}`) ? 1 : 0),
    subscribe: () => () => {},
    overrideEditIntent: () => {},
    endEditIntent: () => {},
  };
  render(
    <ThemeProvider>
      <ConfirmProvider>
        <CollaborationPresenceContext.Provider value={presence}>
          <DrawingAlignmentWizard
            source={OLD}
            drawings={[OLD, NEW]}
            devices={DEVICES}
            connections={[]}
            zones={layoutZonesStore.get()}
            floors={[]}
            junctions={[]}
            routes={[]}
            sizeOn={() => ({ width: 0, height: 0 })}
            project={project}
            onClose={() => {}}
            onApplied={onApplied}
          />
        </CollaborationPresenceContext.Provider>
      </ConfirmProvider>
    </ThemeProvider>,
  );
  fireEvent.change(screen.getByRole('combobox'), { target: { value: 'new' } });
  fireEvent.click(screen.getByRole('button', { name: 'Avanti — scegli i punti di riferimento' }));
  for (const [x, y] of [[0, 0], [100, 0], [10, 10], [10, 210]]) {
    fireEvent.click(document.querySelector('[data-role="alignment-pick-area"]')!, { clientX: x, clientY: y });
  }
  fireEvent.click(screen.getByRole('button', { name: 'Calcola trasformazione →' }));
  fireEvent.click(screen.getByRole('button', { name: 'Anteprima' }));
  return { project, onApplied };
}

describe('applying the alignment from the wizard', () => {
  it('shows the planned counts and applies straight away when nobody else edits the content', async () => {
    const { project, onApplied } = open(new Set());
    expect(document.querySelector('[data-role="alignment-counts"]')!.textContent).toBe('1 dispositivo1 zona0 percorsi0 giunzioni0 tracce piano');
    fireEvent.click(screen.getByRole('button', { name: 'Applica allineamento' }));
    await vi.waitFor(() => expect(onApplied).toHaveBeenCalledWith('new'));
    const [devices] = project.applyDrawingRevisionAlignment.mock.calls[0];
    expect(devices[0]).toMatchObject({ id: 'd1', layoutDrawingId: 'new', layoutX: -10, layoutY: 30, layoutRotation: 90 });
    expect(layoutZonesStore.get()[0].drawingId).toBe('new');
  });

  it.each([
    { answer: 'Annulla', applied: false },
    { answer: 'Conferma', applied: true },
  ])('asks first when a collaborator edits part of it; "$answer" applies: $applied', async ({ answer, applied }) => {
    const { project, onApplied } = open(new Set(['device:d1', `${layoutZonesStore.changeType}:z`]));
    fireEvent.click(screen.getByRole('button', { name: 'Applica allineamento' }));
    await screen.findByText("2 oggetti coinvolti in questo allineamento sono al momento in modifica da un collaboratore. Applicare comunque l'allineamento?");
    const buttons = screen.getAllByRole('button', { name: answer });
    fireEvent.click(buttons[buttons.length - 1]);
    if (applied) await vi.waitFor(() => expect(onApplied).toHaveBeenCalled());
    else await vi.waitFor(() => expect(screen.queryByText(/oggetti coinvolti/)).toBeNull());
    expect(project.applyDrawingRevisionAlignment).toHaveBeenCalledTimes(applied ? 1 : 0);
    expect(layoutZonesStore.get()[0].drawingId).toBe(applied ? 'new' : 'old');
  });
});
