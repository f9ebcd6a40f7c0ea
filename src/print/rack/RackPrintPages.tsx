// The rack sheets of a browser print: each sheet as it shows on screen, with the cover and the
// index in front when more than one rack prints.
import { Fragment } from 'react';
import { useRackPrintPages, type RackPrintScope } from './useRackPrintPages';

export function RackPrintPages({ scope, plan }: { scope: RackPrintScope | unknown; plan?: unknown }) {
  const pages = useRackPrintPages(scope, plan);
  return (
    <div data-role="rack-print-pages">
      {pages.map((page) => (
        <Fragment key={page.id}>{page.render?.()}</Fragment>
      ))}
    </div>
  );
}
