import type { ReactNode } from 'react';

/** A link to a page on the maker's site, opened outside the application. */
export function LegalLink({ href, children }: { href: string; children: ReactNode }) {
  return (
    <a href={href} target="_blank" rel="noopener noreferrer">
      {children}
    </a>
  );
}
