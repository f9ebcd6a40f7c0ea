// The floor plans' part of the export menu: the title block's option to follow each zone's page
// with its device table, and "Piani e zone" printed or saved as PDF.
import * as DropdownMenu from '@radix-ui/react-dropdown-menu';
import { translate } from '../../i18n';
import { cleanFileName } from '../../components/files/fileTypes';
import type { TitleBlock } from '../../project/records';
import type { SetPrintRequest } from '../engine/printRequestSlots';
import { PrintPdfEntry } from '../menu/menuEntries';

/** "{0}_piani-e-zone.pdf", the project name or "device-layout". */
export const deviceLayoutPdfFileName = (projectName: string | null | undefined): string =>
  cleanFileName(translate('{0}_piani-e-zone.pdf', [projectName?.trim() || 'device-layout']));

export function DeviceLayoutPrintOption({ titleBlock, onChange }: { titleBlock: Partial<TitleBlock>; onChange: (patch: Partial<TitleBlock>) => void }) {
  const on = titleBlock.deviceLayoutPrintShowEquipmentTable === true;
  return (
    <DropdownMenu.CheckboxItem
      className="menu__item"
      data-role="print-option-device-table"
      checked={on}
      onCheckedChange={(checked) => onChange({ deviceLayoutPrintShowEquipmentTable: checked === true })}
      // A setting is not an action: the menu stays open while it is changed.
      onSelect={(event) => event.preventDefault()}
    >
      <DropdownMenu.ItemIndicator forceMount aria-hidden>{on ? '☑' : '☐'}</DropdownMenu.ItemIndicator>
      {translate('Includi tabella dispositivi per area')}
    </DropdownMenu.CheckboxItem>
  );
}

export function DeviceLayoutExportEntries({ setPrintRequest, projectName }: { setPrintRequest: SetPrintRequest; projectName: string | null | undefined }) {
  return (
    <PrintPdfEntry
      role="print-device-layout"
      label={translate('Piani e zone')}
      name={translate('piani e zone')}
      onPrint={() => setPrintRequest('deviceLayout', { format: 'print', filename: '' })}
      onPdf={() => setPrintRequest('deviceLayout', { format: 'pdf', filename: deviceLayoutPdfFileName(projectName) })}
    />
  );
}
