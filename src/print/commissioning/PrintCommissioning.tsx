// The commissioning report for the browser's print: every page's sheet, shown only when printing.
import { memo } from 'react';
import { useCommissioningPrintPages } from './useCommissioningPrintPages';

function PrintCommissioningSheets() {
  const pages = useCommissioningPrintPages();
  if (pages.length === 0) return null;
  return <div data-role="print-commissioning">{pages.map((page) => <div key={page.id}>{page.render?.()}</div>)}</div>;
}

/** Drawn again only when the project changes, not on every keystroke of the view around it. */
export const PrintCommissioning = memo(PrintCommissioningSheets);
