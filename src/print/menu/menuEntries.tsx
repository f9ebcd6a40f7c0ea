// The rows of the export menu: a plain entry, an entry with a print and a PDF button, a heading.
import * as DropdownMenu from '@radix-ui/react-dropdown-menu';
import { translate } from '../../i18n';

export interface MenuEntryProps {
  label: string;
  title?: string;
  disabled?: boolean;
  onSelect: () => void;
  role?: string;
}

export function MenuEntry({ label, title, disabled, onSelect, role }: MenuEntryProps) {
  return (
    <DropdownMenu.Item className="menu__item" title={title} disabled={disabled} onSelect={onSelect} data-role={role}>
      {label}
    </DropdownMenu.Item>
  );
}

export interface PrintPdfEntryProps {
  label: string;
  /** The lower-case name the buttons' tooltips give. */
  name: string;
  disabled?: boolean;
  /** Left out where the entry can only be saved as PDF. */
  onPrint?: () => void;
  onPdf: () => void;
  role?: string;
}

/** An entry that prints or saves as PDF: its label and two buttons. */
export function PrintPdfEntry({ label, name, disabled, onPrint, onPdf, role }: PrintPdfEntryProps) {
  const printTitle = translate('Stampa: {0}', [name]);
  const pdfTitle = translate('Esporta PDF: {0}', [name]);
  return (
    <div className="menu__print-row" role="group" aria-label={label} data-role={role}>
      <span className="menu__print-label">{label}</span>
      {onPrint && (
        <DropdownMenu.Item className="menu__item menu__item--button" title={printTitle} aria-label={printTitle} disabled={disabled} onSelect={onPrint}>
          🖨
        </DropdownMenu.Item>
      )}
      <DropdownMenu.Item className="menu__item menu__item--button" title={pdfTitle} aria-label={pdfTitle} disabled={disabled} onSelect={onPdf}>
        {translate('⬇ PDF')}
      </DropdownMenu.Item>
    </div>
  );
}

export function MenuHeading({ label }: { label: string }) {
  return <DropdownMenu.Label className="menu__heading">{label}</DropdownMenu.Label>;
}
