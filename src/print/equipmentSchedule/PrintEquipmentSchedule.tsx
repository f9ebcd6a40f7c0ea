// The Equipment Schedule for the browser's print: the pages of the PDF as on-screen sheets.
import { memo } from 'react';
import { translate } from '../../i18n';
import { useProjectOptional } from '../../project/store';
import { equipmentCellText } from '../../project/equipmentSchedule';
import { useEquipmentRows } from '../../components/EquipmentSchedule/useEquipmentRows';
import { PrintSheetView } from '../views/PrintSheetView';
import { EQUIPMENT_SCHEDULE_TITLE, equipmentCountLine, equipmentPageSlices, equipmentSubtitle, printedColumns } from './equipmentSchedulePages';

function PrintEquipmentScheduleSheets() {
  const rows = useEquipmentRows();
  const titleBlock = useProjectOptional()?.titleBlock ?? null;
  const pages = equipmentPageSlices(rows);
  if (pages.length === 0) return null;
  const columns = printedColumns();
  const subtitle = equipmentSubtitle(titleBlock);
  return (
    <div data-role="print-equipment-schedule">
      {pages.map((page, i) => (
        <div className="print-zone-page" key={i} data-role="equipment-print-page">
          <PrintSheetView
            title={EQUIPMENT_SCHEDULE_TITLE}
            subtitle={subtitle}
            logoDataUrl={titleBlock?.logoDataUrl ?? null}
            logoFileId={(titleBlock?.logoFileId as string | null | undefined) ?? null}
            customerLogoDataUrl={(titleBlock?.customerLogoDataUrl as string | null | undefined) ?? null}
            customerLogoFileId={(titleBlock?.customerLogoFileId as string | null | undefined) ?? null}
            showFrame={false}
            showCartiglio={false}
            bodyAlign="top"
            pageInfo={{ current: i + 1, total: pages.length }}
          >
            {i === 0 && <div className="print-schedule__count">{equipmentCountLine(rows.length, 1, pages.length)}</div>}
            <table className="print-schedule print-equipment">
              <colgroup>
                {columns.map((c) => (
                  <col key={c.key} style={{ width: `${c.share}%` }} />
                ))}
              </colgroup>
              <thead>
                <tr>
                  {columns.map((c) => (
                    <th key={c.key} style={{ background: '#1d4ed8', color: '#ffffff' }}>
                      {translate(c.label)}
                    </th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {page.map((row, n) => (
                  <tr key={row.id} style={{ background: n % 2 === 0 ? '#ffffff' : '#f1f5f9' }}>
                    {columns.map((c) => (
                      <td key={c.key}>{equipmentCellText(row, c.key)}</td>
                    ))}
                  </tr>
                ))}
              </tbody>
            </table>
          </PrintSheetView>
        </div>
      ))}
    </div>
  );
}

/** Drawn again only when the project changes, not on every keystroke of the view around it. */
export const PrintEquipmentSchedule = memo(PrintEquipmentScheduleSheets);
