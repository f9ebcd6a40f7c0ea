// One page of the commissioning report as an on-screen sheet, for the browser's print.
import { translate } from '../../i18n';
import type { TitleBlock } from '../../project/records';
import type { CableStatusCounts } from '../../components/Commissioning/view/cableStatusCounts';
import { PrintSheetView } from '../views/PrintSheetView';
import { COMMISSIONING_TITLE, commissioningSubtitle, PRINT_COLUMNS, summaryCountLine, summaryLines, type CommissioningPrintRow } from './commissioningPages';

export interface CommissioningSheetProps {
  page: ReadonlyArray<CommissioningPrintRow>;
  index: number;
  pages: number;
  rowCount: number;
  counts: CableStatusCounts;
  titleBlock: Partial<TitleBlock> | null | undefined;
}

export function CommissioningSheet({ page, index, pages, rowCount, counts, titleBlock }: CommissioningSheetProps) {
  return (
    <div className="print-zone-page" data-role="commissioning-print-page">
      <PrintSheetView
        title={COMMISSIONING_TITLE}
        subtitle={commissioningSubtitle(titleBlock)}
        logoDataUrl={titleBlock?.logoDataUrl ?? null}
        logoFileId={(titleBlock?.logoFileId as string | null | undefined) ?? null}
        customerLogoDataUrl={(titleBlock?.customerLogoDataUrl as string | null | undefined) ?? null}
        customerLogoFileId={(titleBlock?.customerLogoFileId as string | null | undefined) ?? null}
        showFrame={false}
        showCartiglio={false}
        bodyAlign="top"
        pageInfo={{ current: index + 1, total: pages }}
      >
        {index === 0 && (
          <div className="print-commissioning__summary" data-role="commissioning-print-summary">
            <div>{summaryCountLine(rowCount, counts.total)}</div>
            {summaryLines(counts).map((line) => (
              <div key={line.title} className="print-commissioning__line">
                <strong>{line.title}</strong>
                {line.entries.map((e) => (
                  <span key={e.label} className="print-commissioning__chip">
                    {e.label} {e.count}
                  </span>
                ))}
                <span className="print-commissioning__chip">{translate('Totale {0}', [line.total])}</span>
                {line.installed !== undefined && <span className="print-commissioning__chip">{translate('Installati {0}/{1}', [line.installed, line.total])}</span>}
              </div>
            ))}
          </div>
        )}
        <table className="print-schedule print-commissioning">
          <colgroup>
            {PRINT_COLUMNS.map((c) => (
              <col key={c.key} style={{ width: `${c.width}%` }} />
            ))}
          </colgroup>
          <thead>
            <tr>
              {PRINT_COLUMNS.map((c) => (
                <th key={c.key} style={{ background: '#1d4ed8', color: '#ffffff' }}>
                  {c.label()}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {page.map((row, n) => (
              <tr key={row.id} style={{ background: n % 2 === 0 ? '#ffffff' : '#f1f5f9' }}>
                {PRINT_COLUMNS.map((c) => (
                  <td key={c.key} className="print-commissioning__cell">
                    {row[c.key] || '—'}
                  </td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      </PrintSheetView>
    </div>
  );
}
