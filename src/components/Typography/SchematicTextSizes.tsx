// "Dimensione testi": the schematic's two text scales, for device labels and for cable codes.
// They live in the title block, so the screen, the print and the PDF agree.
import { sourceText, translate } from '../../i18n';
import { useProjectListing } from '../../project/store';
import { schematicScaleOf, SCHEMATIC_SCALE_MAX, SCHEMATIC_SCALE_MIN, SCHEMATIC_SCALE_STEP, storedSchematicScale } from './viewTypography';

type ScaleField = 'schematicLabelScale' | 'cableTextScale';

const ROWS: ReadonlyArray<{ field: ScaleField; label: string; smaller: string; larger: string; reset: string }> = [
  {
    field: 'schematicLabelScale',
    label: sourceText('Etichette'),
    smaller: sourceText('Testi più piccoli (nome, codice, porte dei dispositivi — non i cavi)'),
    larger: sourceText('Testi più grandi (nome, codice, porte dei dispositivi — non i cavi)'),
    reset: sourceText('Ripristina la dimensione predefinita del testo'),
  },
  { field: 'cableTextScale', label: sourceText('Cavi'), smaller: sourceText('Codici cavo più piccoli'), larger: sourceText('Codici cavo più grandi'), reset: sourceText('Ripristina la dimensione predefinita del codice cavo') },
];

/** Whether either schematic text scale differs from 1 (the rail button is highlighted then). */
export function schematicTextScalesChanged(titleBlock: { schematicLabelScale?: unknown; cableTextScale?: unknown }): boolean {
  return schematicScaleOf(titleBlock.schematicLabelScale) !== 1 || schematicScaleOf(titleBlock.cableTextScale) !== 1;
}

export function SchematicTextSizes() {
  const { titleBlock, setTitleBlock, canEdit } = useProjectListing();
  const write = (field: ScaleField, value: number) => setTitleBlock({ [field]: storedSchematicScale(value) });
  return (
    <div className="text-sizes" data-role="schematic-text-sizes">
      <div className="popover__title">{translate('Dimensione testi')}</div>
      {ROWS.map((row) => {
        const value = schematicScaleOf(titleBlock[row.field]);
        return (
          <div className="text-sizes__row" key={row.field} data-field={row.field}>
            <span className="text-sizes__label">{translate(row.label)}</span>
            <button type="button" className="button button--small" title={translate(row.smaller)} disabled={!canEdit || value <= SCHEMATIC_SCALE_MIN} onClick={() => write(row.field, value - SCHEMATIC_SCALE_STEP)}>
              Aa−
            </button>
            <span className="text-sizes__value">{Math.round(value * 100)}%</span>
            <button type="button" className="button button--small" title={translate(row.larger)} disabled={!canEdit || value >= SCHEMATIC_SCALE_MAX} onClick={() => write(row.field, value + SCHEMATIC_SCALE_STEP)}>
              Aa+
            </button>
            <button type="button" className="button button--small" title={translate(row.reset)} disabled={!canEdit || value === 1} onClick={() => write(row.field, 1)}>
              ↺
            </button>
          </div>
        );
      })}
    </div>
  );
}
