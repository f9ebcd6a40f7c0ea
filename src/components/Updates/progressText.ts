import { translate } from '../../i18n';
import { progressFraction, type UpdaterState } from './updaterState';

const MB = 1048576;
const megabytes = (bytes: number): string => `${(bytes / MB).toFixed(1)} MB`;

/** The download line: percent and sizes when the length is known, else the size so far. */
export function downloadProgressText(progress: UpdaterState['progress']): string {
  const downloaded = progress?.downloaded ?? 0;
  const fraction = progressFraction(progress);
  if (fraction === null || !progress || progress.total === null)
    return translate('{0} scaricati (dimensione totale non indicata dal server)', [megabytes(downloaded)]);
  return translate('{0}% · {1} di {2}', [Math.round(fraction * 100), megabytes(downloaded), megabytes(progress.total)]);
}
