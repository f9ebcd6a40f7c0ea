// The one off-screen place where export pages are mounted, one at a time. The engine mounts a
// page and gets its sheet element once React has drawn it; unmounting resolves once the host
// has drawn nothing again. A page whose render throws fails the mount with the page's id.
import { Component, useEffect, useLayoutEffect, useRef, useSyncExternalStore, type ReactNode } from 'react';
import { translate } from '../../i18n';
import type { PrintPageDescriptor } from '../descriptors';

interface PendingMount {
  page: PrintPageDescriptor;
  resolve: (sheet: HTMLElement | null) => void;
  reject: (error: Error) => void;
}

let mounted: PrintPageDescriptor | null = null;
let pendingMount: PendingMount | null = null;
let pendingUnmounts: Array<() => void> = [];
let hostCount = 0;
const listeners = new Set<() => void>();
const notify = () => listeners.forEach((listener) => listener());
const subscribe = (listener: () => void) => {
  listeners.add(listener);
  return () => listeners.delete(listener);
};
const getMounted = () => mounted;

export class PageRenderError extends Error {
  constructor(pageId: string, message: string) {
    super(translate('Pagina "{0}" non generata: {1}', [pageId, message]));
    this.name = 'PageRenderError';
  }
}

/** Mounts the page in the render host; resolves with its first sheet, or null when it has none. */
export function mountExportPage(page: PrintPageDescriptor): Promise<HTMLElement | null> {
  if (hostCount === 0) return Promise.reject(new PageRenderError(page.id, translate('nessuna area di stampa attiva')));
  pendingMount?.reject(new PageRenderError(pendingMount.page.id, translate('sostituita da un\'altra pagina')));
  return new Promise((resolve, reject) => {
    pendingMount = { page, resolve, reject };
    mounted = page;
    notify();
  });
}

/** Empties the render host; resolves once nothing is drawn there. */
export function unmountExportPage(): Promise<void> {
  if (mounted === null || hostCount === 0) {
    mounted = null;
    return Promise.resolve();
  }
  return new Promise((resolve) => {
    pendingUnmounts.push(resolve);
    mounted = null;
    pendingMount = null;
    notify();
  });
}

/** The page the export engine has mounted right now, if any. */
export function useMountedExportPage(): PrintPageDescriptor | null {
  return useSyncExternalStore(subscribe, getMounted, getMounted);
}

class PageBoundary extends Component<{ pageId: string; children?: ReactNode }, { failed: boolean }> {
  override state = { failed: false };
  static getDerivedStateFromError() {
    return { failed: true };
  }
  override componentDidCatch(error: unknown) {
    const pending = pendingMount;
    if (pending && pending.page.id === this.props.pageId) {
      pendingMount = null;
      pending.reject(new PageRenderError(this.props.pageId, error instanceof Error ? error.message : String(error)));
    }
  }
  override render() {
    return this.state.failed ? null : this.props.children;
  }
}

/** Calls the page's render inside the boundary, so that a throwing page fails only its mount. */
function PageContent({ page }: { page: PrintPageDescriptor }) {
  return <>{page.render?.()}</>;
}

export function PrintRenderHost() {
  const page = useMountedExportPage();
  const hostRef = useRef<HTMLDivElement | null>(null);
  useEffect(() => {
    hostCount += 1;
    return () => {
      hostCount -= 1;
      if (hostCount === 0) {
        mounted = null;
        pendingMount?.reject(new PageRenderError(pendingMount.page.id, translate('nessuna area di stampa attiva')));
        pendingMount = null;
        const waiting = pendingUnmounts;
        pendingUnmounts = [];
        waiting.forEach((resolve) => resolve());
      }
    };
  }, []);
  // After each commit: hand the drawn sheet to a waiting mount, or confirm a waiting unmount.
  useLayoutEffect(() => {
    if (page && pendingMount && pendingMount.page === page) {
      const pending = pendingMount;
      pendingMount = null;
      pending.resolve(hostRef.current?.querySelector<HTMLElement>('.print-a3-sheet') ?? null);
    }
    if (!page && pendingUnmounts.length > 0) {
      const waiting = pendingUnmounts;
      pendingUnmounts = [];
      waiting.forEach((resolve) => resolve());
    }
  }, [page]);
  if (!page) return null;
  return (
    <div className="print-only pdf-export-render-host" ref={hostRef} aria-hidden="true">
      <div className="print-zone-page">
        <PageBoundary key={page.id} pageId={page.id}>
          <PageContent page={page} />
        </PageBoundary>
      </div>
    </div>
  );
}
