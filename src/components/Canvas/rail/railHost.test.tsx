import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ProjectProvider } from '../../../project/store';
import { ConfirmProvider } from '../../confirm/ConfirmProvider';
import { SchematicViewTools } from '../SchematicViewTools';
import { currentRailHost, publishRailHost } from './railHost';
import { SchematicCommandRail, type CanvasCommands } from './SchematicCommandRail';

afterEach(cleanup);

const COMMANDS: CanvasCommands = { selectedBoxes: [], applyPositions: () => {}, canOrthogonalize: false, orthogonalize: () => {}, rotation: null };
const ZOOM = 'Zoom 100% — ingrandisci, riduci';

function Rails({ commandRail, compact = false }: { commandRail: boolean; compact?: boolean }) {
  return (
    <ConfirmProvider>
      <ProjectProvider initialProject={{}}>
        {commandRail && <SchematicCommandRail commands={COMMANDS} />}
        <SchematicViewTools
          compact={compact}
          percent={100}
          onZoomOut={vi.fn()}
          onZoomIn={vi.fn()}
          onFit={vi.fn()}
          onFrameSelection={null}
          textScalesChanged={false}
          minimapOffered={false}
          minimapHidden={false}
          onMinimapHidden={vi.fn()}
          onSpreadOverlaps={vi.fn()}
          onRecomputeRoutes={vi.fn()}
        />
      </ProjectProvider>
    </ConfirmProvider>
  );
}

const commandRail = () => document.querySelector('[data-role="command-rail"]');
const viewRail = () => document.querySelector('[data-role="view-tools"]');

describe('the rail host', () => {
  it('places the view rail at the bottom of the command rail, and nowhere while no command rail offers its slot', () => {
    const { rerender } = render(<Rails commandRail />);
    const host = commandRail()!.lastElementChild!;
    expect(host.getAttribute('data-role')).toBe('rail-host');
    expect(host.firstElementChild).toBe(viewRail());
    expect(viewRail()!.firstElementChild!.className).toBe('command-rail__divider');

    rerender(<Rails commandRail={false} />);
    expect(viewRail()).toBeNull();
    expect(currentRailHost()).toBeNull();

    rerender(<Rails commandRail />);
    expect(commandRail()!.contains(viewRail())).toBe(true);
    // The rail keeps working from inside the slot.
    fireEvent.click(screen.getByRole('button', { name: ZOOM }));
    expect(screen.getByRole('dialog', { name: 'Zoom' })).toBeTruthy();
  });

  it('leaves the phone tool stack in place: phones have no command rail', () => {
    render(<Rails commandRail={false} compact />);
    expect(viewRail()?.className).toContain('view-tools--compact');
    expect(screen.queryByRole('button', { name: ZOOM })).toBeNull();
  });

  it.each([
    ['removing the only host clears the slot', ['a'], ['a'], null],
    ['a later host replaces an earlier one', ['a', 'b'], [], 'b'],
    ['removing a replaced host keeps the newer one', ['a', 'b'], ['a'], 'b'],
    ['removing the newer host does not bring back the older one', ['a', 'b'], ['b'], null],
  ])('%s', (_case, published, removed, expected) => {
    const elements = new Map(published.map((name) => [name, document.createElement('div')]));
    const removers = new Map(published.map((name) => [name, publishRailHost(elements.get(name)!)]));
    for (const name of removed) removers.get(name)!();
    expect(currentRailHost()).toBe(expected ? elements.get(expected) : null);
    for (const remove of removers.values()) remove();
  });
});
