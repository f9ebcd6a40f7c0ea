import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { hydrateCatalogueStores } from '../../project/bundle';
import { ProjectProvider, useProject } from '../../project/store';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { ThemeProvider } from '../theme/ThemeProvider';
import { SchematicCanvas } from './SchematicCanvas';
import { SMALL_PROJECT, smallSchematicBundle } from './testing/schematicProjects';

type Bundle = Record<string, unknown>;

afterEach(cleanup);

function mount(bundle: Bundle, children?: React.ReactNode) {
  hydrateCatalogueStores(bundle);
  return render(
    <ThemeProvider>
      <ConfirmProvider>
        <ProjectProvider initialProject={bundle}>
          <SchematicCanvas projectKey={`p-${Math.random()}`} />
          {children}
        </ProjectProvider>
      </ConfirmProvider>
    </ThemeProvider>,
  );
}

const canvas = () => document.querySelector<HTMLElement>('[data-role="schematic-canvas"]')!;
const viewport = () => canvas().dataset.viewport!.split(',').map(Number);
const cableIds = () => [...document.querySelectorAll('.schematic-cable[data-role="cable"]')].map((el) => el.getAttribute('data-cable-id'));
const cable = (id: string) => document.querySelector(`.schematic-cable[data-role="cable"][data-cable-id="${id}"]`)!;
const visiblePaths = (id: string) => [...cable(id).querySelectorAll(':scope > path, :scope > g > path')].filter((p) => p.getAttribute('stroke') !== 'transparent');

function SelectAll() {
  const { setZoneFilter, zoneFilter } = useProject();
  useEffect(() => {
    if (zoneFilter.length === 0) setZoneFilter(SMALL_PROJECT.zones.map((z) => z.id));
  }, [zoneFilter, setZoneFilter]);
  return null;
}

describe('the schematic canvas', () => {
  it('with no zone chosen shows why and offers every zone; then draws devices, cables, branches and markers', () => {
    mount(smallSchematicBundle());
    expect(screen.getByText(/Nessuna zona selezionata — lo schema non mostra nulla/)).toBeTruthy();
    expect(document.querySelector('[data-role="canvas-bg"]')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Seleziona tutte le zone' }));

    expect(document.querySelectorAll('[data-role="device-body"]')).toHaveLength(SMALL_PROJECT.deviceCount);
    // The cable to a device that is gone is not drawn; nothing else is lost.
    expect(cableIds()).toEqual(SMALL_PROJECT.shownCableIds);
    expect(document.querySelector('[data-role="cable-branch"][data-cable-id="cbl-2-aud01"]')?.getAttribute('data-branch-id')).toBe('branch-r');
    expect([...document.querySelectorAll('.schematic-cable-label text')].map((t) => t.textContent).sort()).toEqual([...SMALL_PROJECT.codes].sort());

    // Laid, partly to be laid, and a missing port: solid, "2 2" dashes, orange "5 3".
    expect(visiblePaths('cbl-1-lan01').map((p) => p.getAttribute('stroke-dasharray'))).toEqual([null]);
    expect(visiblePaths('cbl-3-spk01').map((p) => p.getAttribute('stroke-dasharray'))).toEqual([null, '2 2']);
    const missing = visiblePaths('cbl-4-spk02');
    expect(missing.map((p) => [p.getAttribute('stroke'), p.getAttribute('stroke-dasharray')])).toEqual([['#f97316', '5 3']]);
    // Its route starts at the device's centre: the marker is drawn above the devices, for the cable.
    const marker = document.querySelector('.schematic-missing-ports [data-role="cable"][data-cable-id="cbl-4-spk02"]')!;
    expect(marker.textContent).toContain('PORTA MANCANTE');
    expect(marker.querySelector('title')?.textContent).toBe('PORTA MANCANTE · id storico: porta-rimossa');
    expect(document.querySelector('.schematic-devices')!.compareDocumentPosition(marker) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();

    // A type the library does not know draws as the placeholder; used ports say so.
    const unknown = document.querySelector('.schematic-device[data-device-id="dev-7-ignot"]');
    expect(unknown?.querySelector('[data-role="device-body"]')).not.toBeNull();
    expect(unknown?.querySelector('.schematic-device-name')?.textContent).toBe('Apparato');
    const lan3 = document.querySelector('[data-role="port"][data-device-id="dev-1-switc"][data-port-id="lan-3"]');
    const lan4 = document.querySelector('[data-role="port"][data-device-id="dev-1-switc"][data-port-id="lan-4"]');
    expect([lan3?.getAttribute('data-occupied'), lan4?.getAttribute('data-occupied'), lan3?.getAttribute('data-port-type')]).toEqual(['true', 'false', 'lan']);
  });

  it('zooms about the pointer with the wheel and in steps of 1.2 with its buttons', () => {
    mount(smallSchematicBundle(), <SelectAll />);
    expect(viewport()).toEqual([0, 0, 1]);
    fireEvent.wheel(canvas(), { deltaY: -100, clientX: 200, clientY: 100 });
    const [x, y, scale] = viewport();
    expect(scale).toBeCloseTo(1.07);
    expect((200 - x) / scale).toBeCloseTo(200);
    expect((100 - y) / scale).toBeCloseTo(100);
    fireEvent.click(screen.getByRole('button', { name: /^Zoom \d+% — ingrandisci, riduci$/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Ingrandisci' }));
    expect(viewport()[2]).toBeCloseTo(1.07 * 1.2);
    expect(screen.getByRole('button', { name: `Zoom ${Math.round(1.07 * 1.2 * 100)}% — ingrandisci, riduci` })).toBeTruthy();
  });

  it('never breaks on junk in the project: colours, port types and sides, stored scales', () => {
    const bundle = smallSchematicBundle();
    const devices = bundle.devices as Array<Record<string, unknown>>;
    devices[0] = { ...devices[0], customColor: 'not-a-colour', customPorts: [{ id: 'x', label: 7, type: 'segnale-ignoto', side: 'diagonale', offset: 'a' }], rotation: 45 };
    devices[1] = { ...devices[1], customBorderColor: 12, customWidth: -40 };
    bundle.titleBlock = { ...(bundle.titleBlock as object), schematicLabelScale: 'enorme', cableTextScale: null, typography: 'x' };
    mount(bundle, <SelectAll />);
    expect(document.querySelectorAll('[data-role="device-body"]')).toHaveLength(SMALL_PROJECT.deviceCount);
  });
});

describe('the canvas notices', () => {
  const spread = () => fireEvent.click(screen.getByTitle(/^Distribuisci sovrapposti/));
  const notice = () => document.querySelector<HTMLElement>('[data-role="canvas-notice"]')!;

  it('tells a done distribution as a success and a distribution with nothing to do as information, each in its own colour', () => {
    const bundle = smallSchematicBundle();
    // The right speaker placed on top of the left one.
    const devices = (bundle.devices as Array<Record<string, unknown>>).map((d) => (d.id === 'dev-6-spka2' ? { ...d, x: 1000, y: 260 } : d));
    mount({ ...bundle, devices }, <SelectAll />);
    spread();
    expect([notice().textContent, notice().dataset.tone]).toEqual(['2 dispositivi distribuiti', 'success']);
    expect(notice().className).toContain('schematic-notice--success');
    spread();
    expect([notice().textContent, notice().dataset.tone]).toEqual(['Nessuna sovrapposizione da distribuire', 'info']);
  });
});

describe('framing and the navigator on a measured canvas', () => {
  beforeEach(() => {
    vi.stubGlobal(
      'ResizeObserver',
      class {
        constructor(private readonly callback: () => void) {}
        observe() {
          this.callback();
        }
        disconnect() {}
      },
    );
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({ x: 0, y: 0, left: 0, top: 0, width: 1000, height: 600, right: 1000, bottom: 600, toJSON: () => ({}) });
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
    localStorage.clear();
  });

  function SelectDevice({ id }: { id: string }) {
    const { select } = useProject();
    return (
      <button type="button" onClick={() => select({ kind: 'device', id })}>
        select {id}
      </button>
    );
  }

  it('fits the project, frames the selected device, and can hide and show the navigator', () => {
    mount(smallSchematicBundle(), (
      <>
        <SelectAll />
        <SelectDevice id="dev-6-spka2" />
      </>
    ));
    fireEvent.click(screen.getByRole('button', { name: 'Zoom 100% — ingrandisci, riduci' }));
    expect(screen.getByRole('button', { name: 'Inquadra la selezione' }).hasAttribute('disabled')).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Adatta — inquadra i dispositivi e i cavi del progetto' }));
    const [fx, fy, fitScale] = viewport();
    expect(fitScale).toBeLessThan(1);
    // The fitted view shows the far corner of the last speaker (1000 + 120, 460 + 100).
    expect(1120 * fitScale + fx).toBeLessThanOrEqual(1000);
    expect(560 * fitScale + fy).toBeLessThanOrEqual(600);

    fireEvent.click(screen.getByText('select dev-6-spka2'));
    fireEvent.click(screen.getByRole('button', { name: 'Inquadra la selezione' }));
    const [x, y, scale] = viewport();
    // The speaker's 120 × 100 box with 80 around it, as large as the 1000 × 600 canvas allows.
    expect(scale).toBeCloseTo(600 / 260);
    expect((1060 * scale + x)).toBeCloseTo(500);
    expect((510 * scale + y)).toBeCloseTo(300);

    fireEvent.click(screen.getByRole('button', { name: 'Nascondi navigatore' }));
    expect(localStorage.getItem('quorl-minimap-hidden')).toBe('1');
    expect(document.querySelector('[data-role="minimap"]')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Mostra navigatore' }));
    expect(document.querySelector('[data-role="minimap"]')).not.toBeNull();
  });
});
