import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { addDeviceLayoutFloor, setDeviceLayoutFloors, setDeviceLayoutJunctions, setDeviceLayoutZones } from '../../../project/catalogue/stores';
import { ProjectProvider } from '../../../project/store';
import { ThemeProvider } from '../../theme/ThemeProvider';
import type { Drawing } from '../drawing/model';
import type { PlanTool } from '../tools/planTool';
import { LayoutWizard } from './LayoutWizard';
import { clearTracingSelection } from './tracingSelection';
import { useTracingState } from './useTracingState';

const drawing = { id: 'plan-1', name: 'Piano', width: 400, height: 200, units: 'mm', scale: null, layers: [] } as unknown as Drawing;
const tools: PlanTool[] = [];

function Wizard() {
  const state = useTracingState({ drawing, tool: 'pan', setTool: (t) => tools.push(t), toolChoice: 0, cadSelection: [], selectCad: () => undefined, entities: [], grid: null, deleted: new Set(), mmPerUnit: null });
  return <LayoutWizard state={state} />;
}

beforeEach(() => {
  setDeviceLayoutZones([]);
  setDeviceLayoutFloors([]);
  setDeviceLayoutJunctions([]);
  clearTracingSelection();
  tools.length = 0;
});
afterEach(cleanup);

describe('the guided setup', () => {
  it('moves on from the floors step only once the plan has a traced floor', () => {
    render(
      <ThemeProvider>
        <ProjectProvider initialProject={{ devices: [] }}>
          <Wizard />
        </ProjectProvider>
      </ThemeProvider>,
    );
    const next = () => screen.getByRole('button', { name: 'Avanti →' }) as HTMLButtonElement;
    expect(screen.getByText('1. Piani').getAttribute('aria-current')).toBe('step');
    expect(next().disabled).toBe(true);
    // A floor of another plan does not count.
    act(() => {
      addDeviceLayoutFloor({ drawingId: 'plan-2', name: 'Altro', points: [], color: '#fff' });
    });
    expect(next().disabled).toBe(true);
    act(() => {
      addDeviceLayoutFloor({ drawingId: 'plan-1', name: 'Terra', points: [{ x: 0, y: 0 }, { x: 100, y: 0 }, { x: 100, y: 100 }], color: '#fff' });
    });
    expect(next().disabled).toBe(false);
    fireEvent.click(next());
    expect(screen.getByText('2. Zone').getAttribute('aria-current')).toBe('step');
    expect(screen.getByText('Zone da tracciare per "Terra" (0)')).toBeTruthy();
    expect(tools.at(-1)).toBe('pan');
  });
});
