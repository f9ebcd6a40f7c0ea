// Runs in the page: a seeded project of 100 racks of 42U holding 2,000 devices and 300 drawers with
// 900 devices inside. Opening the Rack Layout until every card is laid out, beside inserting the
// same markup statically; then a tap placement until the rack shows the device, beside repainting
// that one card alone with the same contents; then "Tutti i rack" as PDF through the export queue,
// beside the same 100 sheets drawn with jsPDF and svg2pdf in a plain loop, their drawings mounted once.
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import { ConfirmProvider } from '../../src/components/confirm/ConfirmProvider';
import { RackCard } from '../../src/components/Rack/RackCard';
import { RackPage } from '../../src/components/Rack/RackPage';
import { rackLabelModeOf } from '../../src/components/Rack/rackLabels';
import { useViewTypography } from '../../src/components/Typography/TypographyPanel';
import { ThemeProvider } from '../../src/components/theme/ThemeProvider';
import { librarySync } from '../../src/library/sync/librarySync';
import { hydrateCatalogueStores } from '../../src/project/bundle';
import type { Rack } from '../../src/project/catalogue/stores';
import { makeDeviceRecord } from '../../src/project/deviceRecords';
import type { Device, RackAccessory } from '../../src/project/records';
import { ProjectProvider, useProject } from '../../src/project/store';
import { EN_MESSAGES } from '../../locales/en';
import { setTranslationRuntime } from '../../src/i18n/translate';
import { ExportJobHost } from '../../src/print/engine/ExportJobHost';
import { PrintRenderHost } from '../../src/print/engine/renderHost';
import { rackPages } from '../../src/print/rack/rackPages';
import { rackZoneLabel, useRackScopePages } from '../../src/print/rack/useRackPrintPages';
import { median, paired } from '../lib/paired';
import { comparePdfExport } from '../lib/pdfReference';
import { syntheticBoxType } from '../lib/syntheticBox';
import '../../src/App/theme.css';
import '../../src/components/ui.css';
import '../../src/print/print.css';
import '../../src/components/fonts.css';

setTranslationRuntime({ languageId: 'it', table: null, english: EN_MESSAGES });

const RACKS = 100;
const RACK_U = 42;
const RACKED_PER_RACK = 20;
const DRAWERS_PER_RACK = 3;
const HELD_PER_DRAWER = 3;
// The loose device is tapped into the first rack, alternately at these units, so every round
// places it somewhere new.
const TAP_UNITS = [40, 41];
const LOOSE = 'dev-loose';
const box = syntheticBoxType(8);

export function syntheticProject() {
  const racks: Rack[] = Array.from({ length: RACKS }, (_, r) => ({ id: `rack-${r}`, name: `Rack ${r}`, totalU: RACK_U, zone: `Zone ${r % 10}` }));
  const devices: Device[] = [];
  const rackAccessories: RackAccessory[] = [];
  for (let r = 0; r < RACKS; r += 1) {
    for (let u = 0; u < RACKED_PER_RACK; u += 1) {
      devices.push({ ...makeDeviceRecord({ id: `dev-${r}-${u}`, typeId: box.id, x: 0, y: 0, label: `Box ${r}.${u}` }), rackId: `rack-${r}`, rackPosition: u + 1 });
    }
    for (let k = 0; k < DRAWERS_PER_RACK; k += 1) {
      const drawer = `drawer-${r}-${k}`;
      rackAccessories.push({ id: drawer, typeId: 'drawer', rackId: `rack-${r}`, rackPosition: RACKED_PER_RACK + 2 + k * 2, rackColumn: 'full', ru: 2, label: `Cassetto ${k + 1}`, customText: '', logoDataUrl: null, logoFileId: null });
      for (let h = 0; h < HELD_PER_DRAWER; h += 1) {
        devices.push({ ...makeDeviceRecord({ id: `held-${r}-${k}-${h}`, typeId: box.id, x: 0, y: 0, label: `Held ${r}.${k}.${h}` }), rackId: `rack-${r}`, containerId: drawer });
      }
    }
  }
  devices.push(makeDeviceRecord({ id: LOOSE, typeId: box.id, x: 0, y: 0, label: 'Loose box' }));
  return { racks, devices, rackAccessories };
}

type ProjectApi = ReturnType<typeof useProject>;
let api: ProjectApi | null = null;
function Probe() {
  api = useProject();
  return null;
}

const layout = (element: Element) => element.getBoundingClientRect();

function providers(children: React.ReactNode, project: object) {
  return (
    <ThemeProvider>
      <ConfirmProvider>
        <ProjectProvider initialProject={project} initialCanEdit initialAccessRole="owner">
          {children}
        </ProjectProvider>
      </ConfirmProvider>
    </ThemeProvider>
  );
}

/** The first rack's card on its own, with the page's own props, to repaint as the reference. */
function LoneCard({ rack, devices, accessories }: { rack: Rack; devices: Device[]; accessories: RackAccessory[] }) {
  const project = useProject();
  const typography = useViewTypography('rack');
  const none = () => {};
  return (
    <RackCard
      rack={rack}
      devices={devices}
      accessories={accessories}
      connections={project.connections}
      zones={[]}
      canEdit
      labelMode={rackLabelModeOf(project.titleBlock?.rackLabelMode)}
      typography={typography}
      selected={null}
      selectedContained={new Set()}
      isTapArmed={() => false}
      dark={false}
      onRename={none}
      onDelete={none}
      onTotalU={none}
      onZone={none}
      onFilterZone={none}
      onCapStyle={none}
      onOutletsPerStrip={none}
      onToggleLabelMode={none}
      onDropAt={none}
      onTapPlace={none}
      onSelect={none}
      onSelectContained={none}
      onMoveContained={none}
    />
  );
}

const p95 = (values: number[]) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.ceil(values.length * 0.95) - 1)];

export async function runRackLayoutBench(runs = 15, pdfRounds = 2) {
  // The type goes into the library through its sync layer, as a user's own type does. Written
  // straight into the resolution registry it would last only until the sync layer first reports
  // its lists (when the page starts it), which replace the registry's: the type would then be
  // unknown, its devices 0U, and a tap on a unit would place nothing.
  librarySync.put('custom_device', box.id, box);
  const p = syntheticProject();
  hydrateCatalogueStores({ zones: [], floors: [], racks: p.racks, physicalCableTypes: [] });
  const project = { devices: p.devices, connections: [], rackAccessories: p.rackAccessories, kitInstances: [] };
  const root = document.getElementById('root')!;
  const host = () => {
    const element = document.createElement('div');
    element.style.width = '1600px';
    element.style.height = '900px';
    element.style.display = 'flex';
    root.append(element);
    return element;
  };

  // Opening the page, and the markup it leaves, inserted statically.
  const pageHost = host();
  let pageRoot: Root | null = null;
  const openPage = async () => {
    pageRoot?.unmount();
    pageRoot = createRoot(pageHost);
    flushSync(() => pageRoot!.render(providers(<RackPage />, project)));
    const cards = pageHost.querySelectorAll('[data-role="rack-card"]');
    if (cards.length !== RACKS) throw new Error(`the page drew ${cards.length} rack cards, not ${RACKS}`);
    layout(cards[cards.length - 1]);
  };
  await openPage();
  // Devices whose type the page could not read are listed apart; the figures hold only without them.
  const unresolved = pageHost.querySelectorAll('[data-role="rack-unresolved"]').length;
  const markup = pageHost.querySelector('.rack-page__cards')!.outerHTML;
  const svgs = pageHost.querySelectorAll('.rack-page__cards svg').length;
  const staticHost = host();
  const insertStatic = async () => {
    staticHost.replaceChildren();
    staticHost.innerHTML = markup;
    const cards = staticHost.querySelectorAll('[data-role="rack-card"]');
    layout(cards[cards.length - 1]);
  };
  const open = await paired(runs, openPage, insertStatic);
  staticHost.remove();

  // A tap placement on the open page: arm the loose device, tap a free unit of the first rack.
  pageRoot!.unmount();
  pageRoot = createRoot(pageHost);
  flushSync(() => pageRoot!.render(providers(<><RackPage /><Probe /></>, project)));
  const firstCard = () => pageHost.querySelector('[data-role="rack-card"][data-rack-id="rack-0"]')!;
  const placed = (within: Element, unit: number) => within.querySelector(`[data-role="rack-occupant"][data-id="${LOOSE}"][data-unit="${unit}"]`);
  const tap = (unit: number): number => {
    flushSync(() => api!.setDeviceRackSlot(LOOSE, null, null));
    const arm = pageHost.querySelector<HTMLButtonElement>(`[data-role="rack-candidate"][data-id="${LOOSE}"] .rack-arm`);
    if (!arm) throw new Error('the loose device is not among the candidates');
    flushSync(() => arm.click());
    const cell = firstCard().querySelector<HTMLElement>(`[data-role="rack-unit"][data-unit="${unit}"][data-column="full"]`)!;
    const start = performance.now();
    flushSync(() => cell.click());
    const shown = placed(firstCard(), unit);
    if (!shown) throw new Error(`the tap did not place the device at unit ${unit}: armed ${!!pageHost.querySelector('[data-role="rack-armed-banner"]')}, device ${JSON.stringify(api!.devices.find((d) => d.id === LOOSE))}`);
    layout(shown);
    return performance.now() - start;
  };

  // The same card alone, repainted from the contents without the device to those with it.
  const rack0 = p.racks[0];
  const without = p.devices.filter((d) => d.rackId === rack0.id);
  const withAt = (unit: number) => [...without, { ...p.devices.find((d) => d.id === LOOSE)!, rackId: rack0.id, rackPosition: unit }];
  const lone = p.rackAccessories.filter((a) => a.rackId === rack0.id);
  const cardHost = host();
  const cardRoot = createRoot(cardHost);
  const paint = (devices: Device[]) => cardRoot.render(providers(<LoneCard rack={rack0} devices={devices} accessories={lone} />, project));
  const repaint = (unit: number): number => {
    flushSync(() => paint(without));
    const start = performance.now();
    flushSync(() => paint(withAt(unit)));
    const shown = placed(cardHost, unit);
    if (!shown) throw new Error('the lone card did not show the device');
    layout(shown);
    return performance.now() - start;
  };

  for (let i = 0; i < 3; i += 1) {
    tap(TAP_UNITS[i % 2]);
    repaint(TAP_UNITS[i % 2]);
  }
  const taps: number[] = [];
  const cards: number[] = [];
  const ratios: number[] = [];
  for (let i = 0; i < runs * 2; i += 1) {
    const unit = TAP_UNITS[i % 2];
    const t = tap(unit);
    const c = repaint(unit);
    taps.push(t);
    cards.push(c);
    ratios.push(t / c);
  }
  const cardsDrawn = pageHost.querySelectorAll('[data-role="rack-card"]').length;
  pageRoot!.unmount();
  cardRoot.unmount();
  const pdf = await pdfFigures(p, project, pdfRounds);
  return {
    ...pdf,
    racks: RACKS,
    cards: cardsDrawn,
    svgs,
    unresolved,
    openMs: open.subjectMs,
    staticMs: open.referenceMs,
    openRatio: open.ratio,
    tapMs: median(taps),
    tapP95Ms: p95(taps),
    cardMs: median(cards),
    tapRatio: median(ratios),
  };
}

/**
 * "Tutti i rack" through the export queue (cover, index and one sheet per rack, each mounted, waited
 * for and drawn), beside the same rack sheets drawn in a plain loop on a bare document from sheets
 * mounted once beforehand: what the queue, the mounting and the waits add to the drawing itself.
 */
async function pdfFigures(p: ReturnType<typeof syntheticProject>, project: object, rounds: number) {
  let bytes = 0;
  const write = async (_target: unknown, blob: Blob) => {
    bytes = blob.size;
  };
  const exportHost = document.createElement('div');
  document.body.append(exportHost);
  const exportRoot = createRoot(exportHost);
  flushSync(() =>
    exportRoot.render(
      providers(
        <>
          <ExportJobHost builders={{ rack: useRackScopePages }} write={write} />
          <PrintRenderHost />
        </>,
        project,
      ),
    ),
  );
  // The reference: the rack sheets of the same scope, mounted once off screen and kept.
  const sheets = rackPages({ racks: p.racks, devices: p.devices, accessories: p.rackAccessories, connections: [], titleBlock: null, plan: null, logoSrc: null, zoneLabelOf: rackZoneLabel });
  const sheetHost = document.createElement('div');
  sheetHost.style.cssText = 'position:fixed;left:-100000px;top:0';
  document.body.append(sheetHost);
  const sheetRoot = createRoot(sheetHost);
  flushSync(() => sheetRoot.render(providers(<>{sheets.map((page) => <div key={page.id} data-sheet={page.id}>{page.render!()}</div>)}</>, project)));
  const figures = await comparePdfExport({ kind: 'rack', scope: 'all' }, sheets, rounds, (page) => sheetHost.querySelector<HTMLElement>(`[data-sheet="${page.id}"]`)!);
  sheetRoot.unmount();
  exportRoot.unmount();
  return { pdfBytes: bytes, pdfMs: figures.pdfMs, plainPdfMs: figures.plainMs, pdfRatio: figures.ratio };
}

(globalThis as Record<string, unknown>).runRackLayoutBench = runRackLayoutBench;
