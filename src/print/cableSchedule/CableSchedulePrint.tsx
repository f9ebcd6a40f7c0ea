// The Cable Schedule for the browser's print: the same pages as the PDF (a cover and the index
// when more than one page, then the table pages) as on-screen sheets in the print-only container.
import type { CSSProperties } from 'react';
import { translate } from '../../i18n';
import { useProjectOptional } from '../../project/store';
import type { SchedulePrintRequest } from '../../components/CableList/ExportDialog';
import { cableCellText, isNumberColumn } from '../../components/CableList/cableColumns';
import { getRowRules, rowRuleStyle } from '../../components/CableList/rowRules';
import { DEFAULT_DOCUMENT_TYPE } from '../../components/CableList/scheduleExports';
import { scheduleCountLine, scheduleItems } from '../../components/CableList/scheduleOrder';
import { CoverPageView, IndexPageView } from '../coverIndex/CoverIndexViews';
import { indexEntriesPerPage, indexVariantOf, splitIndexEntries } from '../coverIndex/indexPages';
import { PrintSheetView } from '../views/PrintSheetView';
import { pageZones, scheduleTablePages } from './cableSchedulePages';

const A3L = { paper: 'A3', orientation: 'landscape' } as const;

export function CableSchedulePrint({ request }: { request: SchedulePrintRequest }) {
  const titleBlock = useProjectOptional()?.titleBlock ?? null;
  const pages = scheduleTablePages(scheduleItems(request.rows, request.groupBy, request.sortKey ?? undefined, request.sortDir));
  if (pages.length === 0) return null;
  const rules = getRowRules();
  const documentType = request.documentType.trim() || DEFAULT_DOCUMENT_TYPE;
  const subtitle = [titleBlock?.projectName, titleBlock?.client].map((s) => (s ?? '').trim()).filter(Boolean).join(' — ');
  const leading = pages.length > 1;
  const indexPages = leading ? Math.max(1, Math.ceil(pages.length / indexEntriesPerPage(A3L, indexVariantOf(titleBlock)))) : 0;
  const first = leading ? 1 + indexPages : 0;
  const total = pages.length + first;
  const chunks = leading ? splitIndexEntries(pages.map(pageZones), first + 1, indexPages) : [];
  const widths = request.columns.map((c) => (c.width > 0 ? c.width : 120));
  const share = widths.reduce((a, b) => a + b, 0);
  return (
    <div data-role="print-cable-schedule">
      {leading && (
        <div className="print-zone-page">
          <CoverPageView sectionTitle={documentType} />
        </div>
      )}
      {chunks.map((entries, n) => (
        <div className="print-zone-page" key={`index-${n}`}>
          <IndexPageView sectionTitle={documentType} entries={entries} ownPage={2 + n} totalPages={total} />
        </div>
      ))}
      {pages.map((page, n) => (
        <div className="print-zone-page" key={`page-${n}`}>
          <PrintSheetView title={documentType} subtitle={subtitle} showFrame={false} showCartiglio={false} bodyAlign="top" pageInfo={{ current: first + n + 1, total }}>
            {n === 0 && <div className="print-schedule__count">{scheduleCountLine(request.rows.length, request.columns.length, 1, pages.length)}</div>}
            <table className="print-schedule">
              <colgroup>
                {widths.map((w, i) => (
                  <col key={request.columns[i].key} style={{ width: `${(w / share) * 100}%` }} />
                ))}
              </colgroup>
              <thead>
                <tr>
                  {request.columns.map((c) => (
                    <th key={c.key}>{c.label}</th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {page.map((item, i) => {
                  if (item.kind !== 'row') {
                    const label = item.kind === 'continued' ? translate('{0} (continua)', [item.group]) : item.count === null ? item.label : `${item.label} (${item.count})`;
                    return (
                      <tr key={`h-${i}`} className="print-schedule__group">
                        <td colSpan={request.columns.length}>{label}</td>
                      </tr>
                    );
                  }
                  const rule = rowRuleStyle(rules, item.row);
                  const style: CSSProperties = rule?.effect === 'fill' ? { background: rule.color } : rule?.effect === 'text' ? { color: rule.color } : rule ? { borderBottom: `1.5px solid ${rule.color}` } : {};
                  return (
                    <tr key={`r-${i}`} style={style}>
                      {request.columns.map((c) => (
                        <td key={c.key} style={isNumberColumn(c) ? { textAlign: 'right' } : undefined}>
                          {cableCellText(item.row, c)}
                        </td>
                      ))}
                    </tr>
                  );
                })}
              </tbody>
            </table>
          </PrintSheetView>
        </div>
      ))}
    </div>
  );
}
