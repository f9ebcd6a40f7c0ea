// What the user reads when a segment edit cannot be made.
import { translate } from '../../../i18n';
import type { SegmentIssue } from '../../../project/cables/segments';

export function segmentIssueMessage(issue: Pick<SegmentIssue, 'type'>): string {
  switch (issue.type) {
    case 'overlap':
      return translate('Il tratto si sovrappone a un altro tratto.');
    case 'invalid-range':
      return translate('Il punto iniziale deve essere precedente al punto finale.');
    case 'out-of-bounds':
      return translate('I valori devono essere compresi tra 0% e 100%.');
    case 'invalid-install-status':
      return translate('Stato posa non valido.');
    case 'zero-length-window':
      return translate('Nessuno spazio disponibile da questo punto in poi.');
    case 'duplicate-id':
    case 'not-found':
      return translate('Errore interno — riprova.');
    default:
      return translate('Valore non valido.');
  }
}

export const segmentIssuesText = (issues: ReadonlyArray<Pick<SegmentIssue, 'type'>>): string => issues.map(segmentIssueMessage).join(' ');

/** A fraction as a percent with one decimal ("12.5"). */
export const percentText = (fraction: number): string => (Math.round(fraction * 1000) / 10).toFixed(1);
