// The line under a face preview that says where a drawing comes from and how close it is to the
// real product.
import { sourceText, translate } from '../../../i18n';

const STATUS_LABELS: Readonly<Record<string, string>> = {
  legacy: sourceText('Legacy'),
  'native-generic': sourceText('Quorl — generico'),
  'native-source-based': sourceText('Quorl — da fonte ufficiale'),
  'native-verified': sourceText('Quorl — verificato'),
};
const ACCURACY_LABELS: Readonly<Record<string, string>> = { generic: sourceText('generico'), approximate: sourceText('approssimativo'), accurate: sourceText('accurato'), verified: sourceText('verificato') };

const own = (table: Readonly<Record<string, string>>, key: string) => (Object.prototype.hasOwnProperty.call(table, key) ? translate(table[key]) : key);
const textOf = (value: unknown) => (typeof value === 'string' ? value : typeof value === 'number' && Number.isFinite(value) ? String(value) : '');

export interface GraphicsStatus {
  /** The status label; a `legacy` drawing shows it in amber. */
  status: string;
  legacy: boolean;
  /** Accuracy, layout basis and source, each after its separator. */
  details: string;
}

/** What the status line shows for a drawing's descriptive members; null without a graphics status. */
export function graphicsStatusOf(drawing: unknown): GraphicsStatus | null {
  if (!drawing || typeof drawing !== 'object') return null;
  const d = drawing as Record<string, unknown>;
  const status = textOf(d.graphicsStatus);
  if (status === '') return null;
  let details = '';
  const accuracy = textOf(d.accuracy);
  if (accuracy !== '') details += ` · ${own(ACCURACY_LABELS, accuracy)}`;
  if (d.layoutBasis === 'logical') details += ` ${translate('· disposizione logica, non fisica')}`;
  const source = d.source && typeof d.source === 'object' ? textOf((d.source as Record<string, unknown>).sourceName) : '';
  if (source !== '') details += ` · ${source}`;
  return { status: own(STATUS_LABELS, status), legacy: status === 'legacy', details };
}
