// The print options stored in the project's title block, at the top of the export menu: what the
// schematic shows when printed, and the title block, cover and index layouts of every sheet.
import * as DropdownMenu from '@radix-ui/react-dropdown-menu';
import { translate } from '../../i18n';
import type { TitleBlock } from '../../project/records';

type VariantKey = 'cartiglioVariant' | 'coverVariant' | 'indexVariant';

const VARIANTS: ReadonlyArray<{ key: VariantKey; label: string; options: ReadonlyArray<[string, string]> }> = [
  {
    key: 'cartiglioVariant',
    label: translate('Cartiglio'),
    options: [
      ['compact', translate('Compatto (angolo)')],
      ['wide', translate('Esteso (riga singola)')],
      ['strip', translate('Fascia in basso')],
    ],
  },
  {
    key: 'coverVariant',
    label: translate('Copertina'),
    options: [
      ['standard', translate('Standard (centrata)')],
      ['framed', translate('Con cornice e cartiglio')],
    ],
  },
  {
    key: 'indexVariant',
    label: translate('Indice'),
    options: [
      ['standard', translate('Standard (elenco)')],
      ['tabular', translate('Tabella con cartiglio')],
    ],
  },
];

export interface TitleBlockPrintOptionsProps {
  titleBlock: Partial<TitleBlock>;
  onChange: (patch: Partial<TitleBlock>) => void;
  /** The schematic's own options; racks and front panels show only the layouts. */
  schematic: boolean;
}

export function TitleBlockPrintOptions({ titleBlock, onChange, schematic }: TitleBlockPrintOptionsProps) {
  // A setting is not an action: the menu stays open while it is changed.
  const keepOpen = (event: Event) => event.preventDefault();
  return (
    <>
      {schematic && (
        <>
          <DropdownMenu.CheckboxItem
            className="menu__item"
            checked={titleBlock.showPortAttachmentLabels !== false}
            onCheckedChange={(checked) => onChange({ showPortAttachmentLabels: checked === true })}
            onSelect={keepOpen}
          >
            <DropdownMenu.ItemIndicator forceMount aria-hidden>{titleBlock.showPortAttachmentLabels !== false ? '☑' : '☐'}</DropdownMenu.ItemIndicator>
            {translate('Mostra nomi attacchi in stampa')}
          </DropdownMenu.CheckboxItem>
          <DropdownMenu.CheckboxItem
            className="menu__item"
            checked={titleBlock.schematicPrintMonochromeDevices === true}
            onCheckedChange={(checked) => onChange({ schematicPrintMonochromeDevices: checked === true })}
            onSelect={keepOpen}
          >
            <DropdownMenu.ItemIndicator forceMount aria-hidden>{titleBlock.schematicPrintMonochromeDevices === true ? '☑' : '☐'}</DropdownMenu.ItemIndicator>
            {translate('Dispositivi senza colori (interni bianchi, contorni neri)')}
          </DropdownMenu.CheckboxItem>
        </>
      )}
      {VARIANTS.map(({ key, label, options }) => {
        const value = typeof titleBlock[key] === 'string' ? (titleBlock[key] as string) : options[0][0];
        const current = options.find(([id]) => id === value) ?? options[0];
        return (
          <DropdownMenu.Sub key={key}>
            <DropdownMenu.SubTrigger className="menu__item" data-role={`print-option-${key}`}>
              {label}: {current[1]} <span aria-hidden>▸</span>
            </DropdownMenu.SubTrigger>
            <DropdownMenu.Portal>
              <DropdownMenu.SubContent className="menu" sideOffset={4}>
                <DropdownMenu.RadioGroup value={current[0]} onValueChange={(next) => onChange({ [key]: next } as Partial<TitleBlock>)}>
                  {options.map(([id, optionLabel]) => (
                    <DropdownMenu.RadioItem key={id} value={id} className="menu__item" onSelect={keepOpen}>
                      <span aria-hidden>{id === current[0] ? '●' : '○'}</span>
                      {optionLabel}
                    </DropdownMenu.RadioItem>
                  ))}
                </DropdownMenu.RadioGroup>
              </DropdownMenu.SubContent>
            </DropdownMenu.Portal>
          </DropdownMenu.Sub>
        );
      })}
    </>
  );
}
