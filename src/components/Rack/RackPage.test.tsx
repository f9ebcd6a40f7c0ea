import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { getRacks, setRacks } from '../../project/catalogue/stores';
import type { ProjectState } from '../../project/records';
import { ProjectProvider, useProject } from '../../project/store';
import { device, installSyntheticTypes, project } from '../../project/testFixtures';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { ThemeProvider } from '../theme/ThemeProvider';
import { RackPage } from './RackPage';

const sent = vi.hoisted(() => ({ proposals: [] as unknown[], refuse: null as Error | null }));
vi.mock('../../storage/cloud/changeProposals', () => ({
  createChangeProposal: async (proposal: unknown) => {
    sent.proposals.push(proposal);
    if (sent.refuse) throw sent.refuse;
    return { id: 'prop-1' };
  },
}));
// Each rack card checks its own overlaps once a render: the calls tell which cards rendered again.
const overlapChecks = vi.hoisted(() => [] as string[]);
vi.mock('../../project/rackRules', async (original) => {
  const real = await original<typeof import('../../project/rackRules')>();
  return { ...real, rackOverlaps: (...args: Parameters<typeof real.rackOverlaps>) => (overlapChecks.push(args[2]), real.rackOverlaps(...args)) };
});
vi.mock('../../storage/cloud/cloudSync', () => ({ useSyncStatus: () => ({ cloudProjectId: 'cloud-1' }) }));

let state: ProjectState | null = null;
function Probe() {
  state = useProject() as unknown as ProjectState;
  return null;
}

const blankPanel = { id: 'acc-1', typeId: 'blank-panel-custom', rackId: 'r1', rackPosition: 4, rackColumn: 'full' as const, ru: 1, label: 'Cieco 1U', customText: '', logoDataUrl: null, logoFileId: null };

function renderPage(canEdit: boolean, role = canEdit ? 'owner' : 'viewer') {
  const initial = project({
    devices: [device('two', 'test-box-2u', { label: 'Mixer' }), device('one', 'test-box-1u', { label: 'Switch', rackId: 'r1', rackPosition: 1 })],
    rackAccessories: [blankPanel],
  });
  return render(
    <ThemeProvider>
      <ConfirmProvider>
        <ProjectProvider initialProject={initial} initialCanEdit={canEdit} initialAccessRole={role}>
          <RackPage />
          <Probe />
        </ProjectProvider>
      </ConfirmProvider>
    </ThemeProvider>,
  );
}

const transfer = (type: string, value: string) => ({ types: [type], getData: (t: string) => (t === type ? value : ''), dropEffect: 'move' });
function dropDevice(id: string, unit: number) {
  const cell = document.querySelector(`[data-role="rack-unit"][data-unit="${unit}"][data-column="full"]`)!;
  const dataTransfer = transfer('application/x-project-device-id', id);
  fireEvent.dragOver(cell, { dataTransfer });
  fireEvent.drop(cell, { dataTransfer });
}
const rackOf = (id: string) => state!.devices.find((d) => d.id === id)!;

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
  setRacks([{ id: 'r1', name: 'Rack A', totalU: 12, zone: '' }]);
  sent.proposals = [];
  sent.refuse = null;
  state = null;
});
afterEach(cleanup);

describe('the Rack Layout page', () => {
  it('places a dropped device where it fits and refuses one past the bottom', () => {
    renderPage(true);
    dropDevice('two', 12);
    expect(rackOf('two').rackId).toBeNull();
    dropDevice('two', 11);
    expect([rackOf('two').rackId, rackOf('two').rackPosition]).toEqual(['r1', 11]);
    expect(document.querySelector('[data-role="rack-occupant"][data-id="two"]')?.getAttribute('data-unit')).toBe('11');
  });

  it('offers a viewer no edit control and moves nothing on a drop', () => {
    renderPage(false);
    expect(screen.queryByLabelText('Nome nuovo rack')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Elimina' })).toBeNull();
    expect(screen.queryAllByRole('button', { name: '📍' })).toEqual([]);
    expect(screen.getByRole('button', { name: 'Disponi nei cassetti' })).toHaveProperty('disabled', true);
    dropDevice('two', 5);
    expect(rackOf('two').rackId).toBeNull();
    expect(sent.proposals).toEqual([]);
  });

  it('places a tapped device and renders again only the rack it lands in', () => {
    setRacks([{ id: 'r1', name: 'Rack A', totalU: 12, zone: '' }, { id: 'r2', name: 'Rack B', totalU: 12, zone: '' }]);
    renderPage(true);
    overlapChecks.length = 0;
    fireEvent.click(within(document.querySelector('[data-role="rack-candidate"][data-id="two"]')!).getByRole('button', { name: '📍' }));
    expect(screen.getByRole('status').textContent).toContain('Mixer');
    // Every rack's free units show that a tap places, though no card rendered again for it.
    const markedSchemas = () => [...document.querySelectorAll('.rack-card__schema--armed [data-role="rack-schema"]')].map((el) => el.getAttribute('data-rack-id'));
    expect(markedSchemas()).toEqual(['r1', 'r2']);
    fireEvent.click(document.querySelector('[data-role="rack-unit"][data-rack-id="r1"][data-unit="8"][data-column="full"]')!);
    expect([rackOf('two').rackId, rackOf('two').rackPosition]).toEqual(['r1', 8]);
    expect(screen.queryByRole('status')).toBeNull();
    expect(markedSchemas()).toEqual([]);
    expect(overlapChecks).toEqual(['r1']);
  });

  it("sends a technician's drop as one proposal and moves nothing", async () => {
    renderPage(false, 'technician');
    dropDevice('two', 5);
    await waitFor(() => expect(sent.proposals).toHaveLength(1));
    expect(sent.proposals[0]).toMatchObject({ projectId: 'cloud-1', category: 'racks', targetId: 'two', changes: { rackPosition: { from: null, to: 5 } } });
    expect(rackOf('two').rackId).toBeNull();
    expect(document.querySelector('[data-role="transient-notice"]')).toBeNull();
  });

  it("shows why a technician's proposal was refused", async () => {
    sent.refuse = new Error('denied');
    renderPage(false, 'technician');
    dropDevice('two', 5);
    await waitFor(() => expect(document.querySelector('[data-role="transient-notice"]')).not.toBeNull());
    expect(rackOf('two').rackId).toBeNull();
  });
});

describe('typing in the fields of the Rack Layout', () => {
  afterEach(() => vi.useRealTimers());
  const undo = () => act(() => void (state as unknown as { undo(): void }).undo());
  const rackA = () => getRacks().find((r) => r.id === 'r1')!;
  // Seconds pass between keystrokes: a slow typist still makes one undo step per field edit.
  function typeSlowly(field: HTMLElement, texts: string[]) {
    fireEvent.focus(field);
    for (const text of texts) {
      vi.setSystemTime(Date.now() + 2_000);
      fireEvent.change(field, { target: { value: text } });
    }
    fireEvent.blur(field);
  }

  it('writes the rack at every keystroke and undoes each field edit in one step', () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    renderPage(true);
    const name = screen.getByLabelText('Nome rack');
    fireEvent.focus(name);
    fireEvent.change(name, { target: { value: 'Rack B' } });
    expect(rackA().name).toBe('Rack B');
    fireEvent.change(name, { target: { value: ' ' } });
    expect(rackA().name).toBe('Rack B');
    expect((name as HTMLInputElement).value).toBe(' ');
    typeSlowly(name, ['Rack Bo', 'Rack Bor', 'Rack Bordo']);
    expect((name as HTMLInputElement).value).toBe('Rack Bordo');
    typeSlowly(screen.getByDisplayValue('12'), ['2', '20']);
    expect(rackA().totalU).toBe(20);
    undo();
    expect([rackA().name, rackA().totalU]).toEqual(['Rack Bordo', 12]);
    undo();
    expect(rackA().name).toBe('Rack B');
    undo();
    expect(rackA().name).toBe('Rack A');
  });

  it("writes a blank panel's text height at each keystroke, clamped, keeping what is typed in view", () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    renderPage(true);
    fireEvent.click(document.querySelector('[data-role="rack-occupant"][data-id="acc-1"]')!);
    const size = screen.getByLabelText('Altezza testo (mm)') as HTMLInputElement;
    fireEvent.focus(size);
    fireEvent.change(size, { target: { value: '1' } });
    expect(state!.rackAccessories[0].customTextSizeMm).toBe(2);
    expect(size.value).toBe('1');
    fireEvent.change(size, { target: { value: '' } });
    vi.setSystemTime(Date.now() + 2_000);
    fireEvent.change(size, { target: { value: '12.5' } });
    fireEvent.blur(size);
    expect(state!.rackAccessories[0].customTextSizeMm).toBe(12.5);
    expect(size.value).toBe('12.5');
    typeSlowly(within(document.querySelector<HTMLElement>('[data-role="rack-details-accessory"]')!).getByDisplayValue('Cieco 1U'), ['Cieco A', 'Cieco Alto']);
    expect(state!.rackAccessories[0].label).toBe('Cieco Alto');
    undo();
    expect(state!.rackAccessories[0]).toMatchObject({ label: 'Cieco 1U', customTextSizeMm: 12.5 });
    undo();
    expect(state!.rackAccessories[0].customTextSizeMm).toBeUndefined();
  });
});

describe('the right column of the Rack Layout', () => {
  it("shows a picked library type's panel until something in a rack is picked", () => {
    renderPage(true);
    fireEvent.click(document.querySelector('[data-role="rack-occupant"][data-id="one"]')!);
    fireEvent.click(screen.getByRole('button', { name: '✎ Modifica oggetto in libreria' }));
    const panel = document.querySelector('[data-role="rack-type-details"]')!;
    expect(panel.getAttribute('data-type-id')).toBe('test-box-1u');
    expect(document.querySelector('[data-role="rack-details-device"]')).toBeNull();
    fireEvent.click(document.querySelector('[data-role="rack-occupant"][data-id="acc-1"]')!);
    expect(document.querySelector('[data-role="rack-type-details"]')).toBeNull();
    expect(document.querySelector('[data-role="rack-details-accessory"]')?.getAttribute('data-id')).toBe('acc-1');
  });
});
