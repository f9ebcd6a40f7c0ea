// A link to an address outside the application. In the desktop host it opens in the system
// browser, and only when the address is approved; otherwise the user is told to copy it.
import { useState, type AnchorHTMLAttributes, type MouseEvent, type ReactNode } from 'react';
import { translate } from '../../i18n';
import { isDesktop } from '../../utils/shellBridge';
import { openExternalUrl } from './externalLinks';

export interface ExternalLinkProps extends Omit<AnchorHTMLAttributes<HTMLAnchorElement>, 'href' | 'target' | 'rel'> {
  href: string;
  children: ReactNode;
  onOpenFailed?: (href: string) => void;
}

export function ExternalLink({ href, children, onOpenFailed, onClick, className, ...rest }: ExternalLinkProps) {
  const [failed, setFailed] = useState(false);
  const open = (event: MouseEvent<HTMLAnchorElement>) => {
    onClick?.(event);
    // In a browser the anchor opens the address by itself, in a new tab.
    if (event.defaultPrevented || !isDesktop()) return;
    event.preventDefault();
    void openExternalUrl(href).then((outcome) => {
      setFailed(!outcome.ok);
      if (!outcome.ok) onOpenFailed?.(href);
    });
  };
  return (
    <>
      <a {...rest} className={className ?? 'link'} href={href} target="_blank" rel="noopener noreferrer" onClick={open}>
        {children}
      </a>
      {failed && (
        <span className="link-failure" role="alert">
          {translate('Non è stato possibile aprire il link. Copia l’indirizzo e aprilo nel browser.')}
        </span>
      )}
    </>
  );
}
