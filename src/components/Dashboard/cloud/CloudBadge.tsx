// The cloud status of a local project as a small coloured label.
import { sourceText, translate } from '../../../i18n';
import { CLOUD_BADGE_STATUSES, type CloudBadgeStatus } from './cloudStatus';

const LABELS: Record<CloudBadgeStatus, string> = {
  'local-only': sourceText('Solo locale'),
  synced: sourceText('Cloud aggiornato'),
  'local-dirty': sourceText('Modifiche locali non salvate'),
  'cloud-newer': sourceText('Cloud più recente'),
  'cloud-missing': sourceText('Collegamento cloud non trovato'),
  'read-only': sourceText('Cloud — sola lettura'),
  saving: sourceText('Salvataggio…'),
  error: sourceText('Errore cloud'),
};

const TONES: Record<CloudBadgeStatus, string> = {
  'local-only': 'neutral',
  synced: 'ok',
  'local-dirty': 'warn',
  'cloud-newer': 'progress',
  'cloud-missing': 'warn',
  'read-only': 'neutral',
  saving: 'progress',
  error: 'bad',
};

export function CloudBadge({ status }: { status: string }) {
  const known: CloudBadgeStatus = (CLOUD_BADGE_STATUSES as readonly string[]).includes(status) ? (status as CloudBadgeStatus) : 'local-only';
  return (
    <span className={`cloud-badge cloud-badge--${TONES[known]}`} data-role="cloud-badge" data-status={known}>
      {translate(LABELS[known])}
    </span>
  );
}
