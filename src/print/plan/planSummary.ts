// What a multi-sheet plan comes to before it is written: how many pages the PDF will have, and the
// line that says so (sheets, overviews, tiles, and whether a cover and an index go in front).
import { translate, translatePlural } from '../../i18n';
import type { TitleBlock } from '../../project/records';
import { indexPageCount } from '../coverIndex/indexPages';
import type { PrintPlan } from '../tiling/types';

export interface PlanPageCount {
  pages: number;
  sheets: number;
  overviews: number;
  tiles: number;
  /** A cover and an index go in front: asked for, and more than one sheet. */
  withCoverIndex: boolean;
}

export function planPageCount(plan: Pick<PrintPlan, 'sheets'>, coverIndex: boolean, titleBlock: Partial<TitleBlock> | null | undefined): PlanPageCount {
  const { sheets } = plan;
  const withCoverIndex = coverIndex && sheets.length > 1;
  const first = sheets[0];
  const leading = withCoverIndex ? 1 + indexPageCount(sheets.length, titleBlock, { paper: first.paper, orientation: first.orientation }) : 0;
  return {
    pages: sheets.length + leading,
    sheets: sheets.length,
    overviews: sheets.filter((s) => s.kind === 'overview').length,
    tiles: sheets.filter((s) => s.kind === 'detail').length,
    withCoverIndex,
  };
}

/** "5 pagine — 3 fogli, 1 vista d'insieme, 2 riquadri + copertina e indice". */
export function planPageCountText(count: PlanPageCount): string {
  let text = `${translatePlural(count.pages, '{n} pagina', '{n} pagine')} — ${translatePlural(count.sheets, '{n} foglio', '{n} fogli')}`;
  if (count.overviews > 0) text += `, ${translatePlural(count.overviews, "{n} vista d'insieme", "{n} viste d'insieme")}`;
  if (count.tiles > 0) text += `, ${translatePlural(count.tiles, '{n} riquadro', '{n} riquadri')}`;
  if (count.withCoverIndex) text += ` ${translate('+ copertina e indice')}`;
  return text;
}
