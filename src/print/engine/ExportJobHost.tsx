// Runs the export queue while a project is open: the active job, else the next queued one, inside
// a provider of that job's frozen project. When the project closes, unfinished jobs are cancelled.
import { useEffect, useRef } from 'react';
import { SnapshotProvider } from '../../project/store';
import { translate } from '../../i18n';
import {
  cancelUnfinishedExportJobs,
  getExportJob,
  isActiveStatus,
  PROJECT_CLOSED_MESSAGE,
  setExportJobProgress,
  setExportJobStatus,
  useExportJobs,
  type ExportJob,
} from './exportJobs';
import { SCOPE_PAGE_BUILDERS, type ScopePageBuilder, type ScopePageBuilders, type ScopePages } from './scopePages';
import { runSequentialExport, type SequentialExportOptions } from './sequentialExport';

const PENDING_RECHECK_MS = 250;
const MAX_MISSING_CHARACTERS_SHOWN = 20;
const NO_PAGES: ScopePages = Object.freeze({ descriptors: [] });
const noPages: ScopePageBuilder = () => NO_PAGES;

function ExportJobRunner({ job, build, write }: { job: ExportJob; build: ScopePageBuilder; write?: SequentialExportOptions['write'] }) {
  const pages = build(job.scope);
  const pagesRef = useRef(pages);
  pagesRef.current = pages;
  const gone = useRef(false);
  const started = useRef(false);

  useEffect(() => {
    gone.current = false;
    return () => {
      gone.current = true;
      const current = getExportJob(job.id);
      if (current && !['completed', 'failed', 'cancelled'].includes(current.status)) {
        setExportJobStatus(job.id, 'cancelled', { error: translate(PROJECT_CLOSED_MESSAGE) });
      }
    };
  }, [job.id]);

  useEffect(() => {
    if (started.current) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const start = () => {
      if (gone.current || started.current) return;
      // Floor-plan pages list themselves only once their drawings' bounds are known.
      if (pagesRef.current.pending) {
        timer = setTimeout(start, PENDING_RECHECK_MS);
        return;
      }
      started.current = true;
      void run();
    };
    const run = async () => {
      const shouldCancel = () => gone.current || !!getExportJob(job.id)?.cancelRequested;
      setExportJobStatus(job.id, 'preparing');
      const { descriptors, prepare } = pagesRef.current;
      const rendering = () => setExportJobStatus(job.id, 'rendering');
      try {
        // A prepare step (a plan built at export time) runs while the job reads "Preparazione".
        if (!prepare) rendering();
        const result = await runSequentialExport({
          descriptors,
          prepare: prepare
            ? async (context) => {
                const pages = await prepare(context);
                rendering();
                return pages;
              }
            : undefined,
          target: job.target,
          write,
          shouldCancel,
          onProgress: (progress) => {
            setExportJobProgress(job.id, progress);
            if (progress.phase === 'finalize') setExportJobStatus(job.id, 'writing', { progress });
          },
        });
        if (result.cancelled) {
          setExportJobStatus(job.id, 'cancelled', gone.current ? { error: translate(PROJECT_CLOSED_MESSAGE) } : {});
          return;
        }
        const missing = result.missingCharacters.slice(0, MAX_MISSING_CHARACTERS_SHOWN);
        setExportJobStatus(job.id, 'completed', {
          notice: missing.length > 0 ? translate('Alcuni caratteri non sono disponibili nel font del PDF: {0}', [missing.join(' ')]) : null,
        });
      } catch (error) {
        if (shouldCancel()) setExportJobStatus(job.id, 'cancelled', gone.current ? { error: translate(PROJECT_CLOSED_MESSAGE) } : {});
        else setExportJobStatus(job.id, 'failed', { error: error instanceof Error ? error.message : String(error) });
      }
    };
    start();
    return () => clearTimeout(timer);
  }, [job.id, job.target, write]);
  return null;
}

export interface ExportJobHostProps {
  /** The page builders by scope kind; the program's own table unless a harness brings its own. */
  builders?: ScopePageBuilders;
  write?: SequentialExportOptions['write'];
}

export function ExportJobHost({ builders = SCOPE_PAGE_BUILDERS, write }: ExportJobHostProps) {
  const jobs = useExportJobs();
  const job = jobs.find((j) => isActiveStatus(j.status)) ?? jobs.find((j) => j.status === 'queued');
  useEffect(() => () => cancelUnfinishedExportJobs(), []);
  if (!job) return null;
  return (
    <SnapshotProvider snapshot={job.snapshot}>
      <ExportJobRunner key={job.id} job={job} build={builders[job.scope.kind] ?? noPages} write={write} />
    </SnapshotProvider>
  );
}
