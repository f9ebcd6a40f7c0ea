// The toolbar's "🖨 Esporta / Stampa" menu: the print options of the title block, then the view's
// own actions, the schematic's prints and files, the whole project, the backup and the JSON, in a
// fixed order and each only in its views. The list closes on a press outside it, on Escape and
// after any action.
import * as DropdownMenu from '@radix-ui/react-dropdown-menu';
import { Fragment, useMemo, useState } from 'react';
import { translate } from '../i18n';
import { useRegisteredCommands, type RegisteredCommand } from '../components/CommandPalette/registeredCommands';
import { multiSheetPdfFileName, printAreaPdfFileName, schematicPdfFileName } from '../components/files/printFileNames';
import type { ViewId } from '../components/Workspace/views';
import { useFloors, usePhysicalCableTypes, useRacks, useZones } from '../project/catalogue/stores';
import type { ProjectState, TitleBlock } from '../project/records';
import { useProject } from '../project/store';
import { getCurrentProjectState } from '../project/storeCore';
import { zoneRows } from '../project/zones';
import { startPdfExport } from './engine/exportJobs';
import { EquipmentScheduleExportEntry } from './equipmentSchedule/EquipmentScheduleExportEntry';
import { CommissioningExportEntry } from './commissioning/CommissioningExportEntry';
import type { SetPrintRequest } from './engine/printRequestSlots';
import { MenuEntry, MenuHeading, PrintPdfEntry } from './menu/menuEntries';
import { saveProjectBackup, saveProjectJson } from './menu/projectFiles';
import { saveSchematicCablesCsv, saveSchematicDxf, type SchematicFilesInput } from './menu/schematicFiles';
import { saveFrontPanelsDxf, saveProjectDxf, saveRackListCsv, saveRacksDxf, type RackSwitchFilesInput } from './menu/rackSwitchFiles';
import { getNetworkDevices } from '../components/FrontPanel/portStatus';
import { SchematicZonePicker } from './menu/SchematicZonePicker';
import { SchematicExportEntries, SchematicZonePrintHost } from './schematic/SchematicExportEntries';
import type { ZonePrintRequest } from './schematic/ZoneReadabilityDialog';
import { TitleBlockPrintOptions } from './menu/TitleBlockPrintOptions';
import { ExportPlanDialog } from './plan/ExportPlanDialog';
import { RackPlanDialog } from './plan/RackPlanDialog';
import { DeviceLayoutPlanDialog } from './plan/DeviceLayoutPlanDialog';
import { DeviceLayoutExportEntries, DeviceLayoutPrintOption } from './deviceLayout/DeviceLayoutExportEntries';
import { RackExportEntries } from './rack/RackExportEntries';
import { DinPanelExportEntries } from './panels/DinPanelExportEntries';
import { FrontPanelExportEntries } from './frontPanel/FrontPanelExportEntries';
import './menu/exportMenu.css';

export interface ExportMenuProps {
  view: ViewId;
  projectId: string;
  /** The print request slots of the open project; print entries are left out without them. */
  setPrintRequest?: SetPrintRequest;
  /** The open project's document as it would be saved; null while that is not safe. */
  currentBundle: () => Readonly<Record<string, unknown>> | null;
}

type MenuDialog = 'zones' | 'plan' | null;

const TITLE_BLOCK_OPTION_VIEWS: ReadonlySet<ViewId> = new Set(['schematic', 'rack', 'frontPanel']);

/** Runs an export; a failure is told to the user, never swallowed. */
function run(task: () => Promise<void> | void): void {
  Promise.resolve()
    .then(task)
    .catch((error: unknown) => window.alert(translate('Esportazione non riuscita: {0}', [error instanceof Error ? error.message : String(error)])));
}

function ViewCommands({ commands }: { commands: readonly RegisteredCommand[] }) {
  return (
    <>
      {commands.map((command) => (
        <MenuEntry key={command.key} label={command.label} title={command.title} disabled={command.disabled} onSelect={() => command.run()} role={`view-command-${command.key}`} />
      ))}
    </>
  );
}

export function ExportMenu(props: ExportMenuProps) {
  // The dialogs outlive the menu, which closes when one of its entries opens them.
  const [dialog, setDialog] = useState<MenuDialog>(null);
  const [zoneRequest, setZoneRequest] = useState<ZonePrintRequest | null>(null);
  return (
    <>
      <DropdownMenu.Root modal={false}>
        <DropdownMenu.Trigger asChild>
          <button type="button" className="button button--small" data-role="export-menu">
            {translate('🖨 Esporta / Stampa')} <span aria-hidden>▾</span>
          </button>
        </DropdownMenu.Trigger>
        <DropdownMenu.Portal>
          <DropdownMenu.Content className="menu export-menu" align="end" sideOffset={4} data-role="export-menu-list">
            <ExportMenuEntries {...props} openDialog={setDialog} onAllZones={setZoneRequest} />
          </DropdownMenu.Content>
        </DropdownMenu.Portal>
      </DropdownMenu.Root>
      {dialog === 'zones' && props.setPrintRequest && <SchematicZonePicker setPrintRequest={props.setPrintRequest} onClose={() => setDialog(null)} />}
      {dialog === 'plan' &&
        (props.view === 'rack' ? (
          <RackPlanDialogHost onClose={() => setDialog(null)} />
        ) : props.view === 'deviceLayout' ? (
          <DeviceLayoutPlanDialogHost onClose={() => setDialog(null)} />
        ) : (
          <SchematicPlanDialogHost onClose={() => setDialog(null)} />
        ))}
      {zoneRequest && <SchematicZonePrintHost request={zoneRequest} onClose={() => setZoneRequest(null)} />}
    </>
  );
}

/** The schematic's multi-sheet dialog, whose PDF is named after the project when it is written. */
function SchematicPlanDialogHost({ onClose }: { onClose: () => void }) {
  const { titleBlock } = useProject();
  return (
    <ExportPlanDialog
      view="schematic"
      onClose={onClose}
      onExport={(settings) => run(async () => void (await startPdfExport({ kind: 'schematicPlan', settings }, multiSheetPdfFileName(titleBlock.projectName, 'schematic'))))}
    />
  );
}

/** The racks' multi-sheet dialog: every rack on its own sheet, on the paper and orientation chosen. */
function RackPlanDialogHost({ onClose }: { onClose: () => void }) {
  const { titleBlock } = useProject();
  return <RackPlanDialog onClose={onClose} onExport={(plan) => run(async () => void (await startPdfExport({ kind: 'rack', scope: null, plan }, multiSheetPdfFileName(titleBlock.projectName, 'rack'))))} />;
}

/** The floor plans' multi-sheet dialog, exporting the plan with the settings chosen. */
function DeviceLayoutPlanDialogHost({ onClose }: { onClose: () => void }) {
  const { titleBlock } = useProject();
  return (
    <DeviceLayoutPlanDialog
      onClose={onClose}
      onExport={(plan) => run(async () => void (await startPdfExport({ kind: 'deviceLayout', plan }, multiSheetPdfFileName(titleBlock.projectName, 'deviceLayout'))))}
    />
  );
}

/** The entries, mounted only while the menu is open: the project is read when it is needed. */
function ExportMenuEntries({
  view,
  projectId,
  setPrintRequest,
  currentBundle,
  openDialog,
  onAllZones,
}: ExportMenuProps & { openDialog: (dialog: MenuDialog) => void; onAllZones: (request: ZonePrintRequest) => void }) {
  const project = useProject();
  const zones = useZones();
  const floors = useFloors();
  const racks = useRacks();
  const physicalCableTypes = usePhysicalCableTypes();
  const commands = useRegisteredCommands();
  const viewCommands = commands.filter((command) => command.group === 'view');
  const dataCommands = commands.filter((command) => command.group === 'data');
  const { devices, connections, zoneFilter, titleBlock, captureWindows } = project;
  const rows = useMemo(() => zoneRows(devices, zones), [devices, zones]);
  const projectName = titleBlock.projectName;
  const schematic = view === 'schematic';

  const rackSwitchFiles = (): RackSwitchFilesInput => ({ devices, connections, racks, accessories: project.rackAccessories, zones, physicalCableTypes, titleBlock });
  const hasSwitches = view === 'frontPanel' && getNetworkDevices(devices).length > 0;
  const schematicFiles = (): SchematicFilesInput => ({ devices, connections, zoneFilter, zoneRows: rows, zones, floors, racks, physicalCableTypes, titleBlock });
  const setTitleBlock = (patch: Partial<TitleBlock>) => project.dispatch({ type: 'SET_TITLE_BLOCK', patch });
  const presentState = (): ProjectState => getCurrentProjectState() ?? (project as unknown as ProjectState);
  const backup = () =>
    run(async () => {
      const bundle = currentBundle();
      if (!bundle) throw new Error(translate('Il progetto non è pronto per essere salvato.'));
      await saveProjectBackup(projectId, projectName, { ...bundle });
    });

  return (
    <>
      {TITLE_BLOCK_OPTION_VIEWS.has(view) && (
        <>
          <TitleBlockPrintOptions titleBlock={titleBlock} onChange={setTitleBlock} schematic={schematic} />
          <DropdownMenu.Separator className="menu__separator" />
        </>
      )}
      {view === 'deviceLayout' && (
        <>
          <DeviceLayoutPrintOption titleBlock={titleBlock} onChange={setTitleBlock} />
          <DropdownMenu.Separator className="menu__separator" />
        </>
      )}
      <ViewCommands commands={viewCommands} />
      {schematic && <SchematicExportEntries onAllZones={onAllZones} />}
      {view === 'equipmentSchedule' && <EquipmentScheduleExportEntry />}
      {view === 'rack' && setPrintRequest && <RackExportEntries setPrintRequest={setPrintRequest} projectName={projectName} />}
      {view === 'dinPanels' && setPrintRequest && <DinPanelExportEntries setPrintRequest={setPrintRequest} projectName={projectName} />}
      {view === 'frontPanel' && setPrintRequest && <FrontPanelExportEntries devices={devices} setPrintRequest={setPrintRequest} projectName={projectName} />}
      {view === 'commissioning' && <CommissioningExportEntry />}
      {schematic && setPrintRequest && (
        <>
          <MenuEntry
            label={translate('Seleziona zone…')}
            title={translate('Scegli quali zone includere in questo export del System Schematic')}
            onSelect={() => openDialog('zones')}
          />
          {captureWindows.map((area) => (
            <Fragment key={area.id}>
              <PrintPdfEntry
                label={`📐 ${area.name}`}
                name={translate('area di stampa "{0}"', [area.name])}
                onPrint={() => setPrintRequest('captureWindow', { format: 'print', filename: '', window: area })}
                onPdf={() => setPrintRequest('captureWindow', { format: 'pdf', filename: printAreaPdfFileName(projectName, area.name), window: area })}
              />
            </Fragment>
          ))}
        </>
      )}
      {view === 'deviceLayout' && setPrintRequest && <DeviceLayoutExportEntries setPrintRequest={setPrintRequest} projectName={projectName} />}
      {(schematic || view === 'rack' || view === 'deviceLayout') && (
        <MenuEntry
          role="export-plan"
          label={translate('📐 PDF multi-foglio…')}
          title={translate('Scegli formato, orientamento e suddivisione in fogli (zone, aree di stampa, riquadri) mantenendo il disegno leggibile')}
          onSelect={() => openDialog('plan')}
        />
      )}
      {schematic && (
        <MenuEntry
          label={translate('⬇ Esporta CSV cavi')}
          title={translate('Esporta la tabella cavi (codice, tipo, da/a) in CSV')}
          disabled={connections.length === 0}
          onSelect={() => run(() => saveSchematicCablesCsv(schematicFiles()))}
        />
      )}
      {view === 'rack' && (
        <MenuEntry
          label={translate('⬇ Esporta CSV distinta rack')}
          title={translate('Esporta la distinta materiali (BOM) di ogni rack — posizione U, dispositivo, marca/modello, codici, watt')}
          disabled={racks.length === 0}
          onSelect={() => run(() => saveRackListCsv(rackSwitchFiles()))}
        />
      )}
      <ViewCommands commands={dataCommands} />
      {schematic && (
        <MenuEntry
          label={translate('⬇ Esporta DXF')}
          title={translate('Esporta la vista corrente in DXF (CAD) — dispositivi, porte e cavi su layer separati')}
          onSelect={() => run(() => saveSchematicDxf(schematicFiles()))}
        />
      )}
      {view === 'rack' && (
        <MenuEntry
          label={translate('⬇ Esporta DXF')}
          title={translate('Esporta ogni rack in DXF (CAD) — elevazione schema e CAD proporzionale affiancate, come a schermo')}
          disabled={racks.length === 0}
          onSelect={() => run(() => saveRacksDxf(rackSwitchFiles()))}
        />
      )}
      {view === 'frontPanel' && (
        <MenuEntry
          label={translate('⬇ Esporta DXF')}
          title={translate('Esporta i pannelli switch/rete in DXF (CAD) — porte, stato collegamento e dispositivo collegato')}
          disabled={!hasSwitches}
          onSelect={() => run(() => saveFrontPanelsDxf(rackSwitchFiles()))}
        />
      )}
      {setPrintRequest && (
        <>
          <DropdownMenu.Separator className="menu__separator" />
          <MenuHeading label={translate('Progetto completo')} />
          <PrintPdfEntry
            label={translate('Tutto il progetto')}
            name={translate('tutto il progetto')}
            onPrint={() => setPrintRequest('fullProject', { format: 'print', filename: '', choices: null })}
            onPdf={() => setPrintRequest('fullProject', { format: 'pdf', filename: schematicPdfFileName('fullProject', projectName), choices: null })}
          />
          <MenuEntry
            label={translate('⬇ Esporta DXF tutto il progetto')}
            title={translate('Esporta System Schematic, ogni Rack Layout e i pannelli switch/rete in un unico file DXF (CAD), affiancati')}
            onSelect={() => run(() => saveProjectDxf(rackSwitchFiles()))}
          />
        </>
      )}
      <DropdownMenu.Separator className="menu__separator" />
      <MenuEntry
        label={translate('⬇ Backup completo (.quorl)')}
        title={translate('Scarica un backup portabile: progetto, revisioni e allegati presenti su questo dispositivo, con controllo di integrità. Si importa come nuovo progetto.')}
        onSelect={backup}
      />
      <MenuEntry
        label={translate('⬇ Esporta progetto (.json)')}
        title={translate("Scarica l'intero progetto (dispositivi, rack, zone, planimetrie...) come file .json, per backup o trasferimento")}
        onSelect={() => run(() => saveProjectJson(presentState()))}
      />
    </>
  );
}
