// The export jobs in the bottom corner: the job being worked on (else the next, else the last),
// its status and progress, cancel and close, and how many more wait.
import { translate } from '../../i18n';
import {
  dismissExportJob,
  EXPORT_JOB_STATUS_LABELS,
  isActiveStatus,
  isFinalStatus,
  requestExportJobCancel,
  useExportJobs,
  type ExportJob,
} from './exportJobs';

function progressText(job: ExportJob): string | null {
  const p = job.progress;
  if (!p) return null;
  if (p.phase === 'layout') return translate('calcolo cavi {0} di {1}', [p.current, p.total]);
  if (p.phase === 'finalize') return translate('finalizzazione PDF');
  return translate('pagina {0} di {1}', [p.current, p.total]);
}

function statusLine(job: ExportJob): string {
  const running = !isFinalStatus(job.status);
  const status = running && job.cancelRequested ? translate('Annullamento…') : translate(EXPORT_JOB_STATUS_LABELS[job.status]);
  const progress = running ? progressText(job) : null;
  return progress ? `${status} — ${progress}` : status;
}

function ProgressBar({ job }: { job: ExportJob }) {
  if (isFinalStatus(job.status)) return null;
  const p = job.progress;
  if ((job.status === 'rendering' || job.status === 'writing') && p && p.total > 0) {
    const percent = Math.min(100, (p.current / p.total) * 100);
    return (
      <div className="export-panel__bar" role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(percent)}>
        <div className="export-panel__fill" style={{ width: `${percent}%` }} />
      </div>
    );
  }
  if (job.status === 'queued') return null;
  return (
    <div className="export-panel__bar export-panel__bar--indeterminate" role="progressbar">
      <div className="export-panel__fill" />
    </div>
  );
}

export function ExportProgressPanel() {
  const jobs = useExportJobs().filter((job) => job.kind === 'pdf');
  if (jobs.length === 0) return null;
  const shown = jobs.find((job) => isActiveStatus(job.status)) ?? jobs.find((job) => job.status === 'queued') ?? jobs[jobs.length - 1];
  const waiting = jobs.filter((job) => job !== shown && job.status === 'queued').length;
  const finished = isFinalStatus(shown.status);
  return (
    <section className="export-panel no-print" data-role="export-progress" data-status={shown.status} aria-live="polite" aria-label={translate('Esportazione PDF')}>
      <header className="export-panel__header">
        <span className="export-panel__title">{translate('Esportazione {0}', [shown.filename])}</span>
        {finished && (
          <button type="button" className="export-panel__close" onClick={() => dismissExportJob(shown.id)} aria-label={translate('Chiudi')} title={translate('Chiudi')}>
            ×
          </button>
        )}
      </header>
      <div className="export-panel__status" data-role="export-status">
        {statusLine(shown)}
      </div>
      <ProgressBar job={shown} />
      {shown.status === 'failed' && shown.error && <div className="export-panel__error">{shown.error}</div>}
      {shown.status === 'cancelled' && shown.error && <div className="export-panel__error">{translate('{0} Nessun file scritto.', [shown.error])}</div>}
      {shown.notice && <div className="export-panel__notice">{shown.notice}</div>}
      <footer className="export-panel__footer">
        {waiting > 0 && <span className="export-panel__queue">{translate('+{0} in coda', [waiting])}</span>}
        {!finished && (
          <button type="button" className="export-panel__cancel" onClick={() => requestExportJobCancel(shown.id)} disabled={shown.cancelRequested}>
            {translate('Annulla')}
          </button>
        )}
      </footer>
    </section>
  );
}
