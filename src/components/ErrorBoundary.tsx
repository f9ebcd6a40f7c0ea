import { Component, type ErrorInfo, type ReactNode } from 'react';
import { translate } from '../i18n';
import { recordRecentError } from '../help/support/recentErrors';

interface Props {
  children: ReactNode;
  /** Told of every render error it catches, after the error is recorded for support. */
  onRenderError?: (error: unknown, componentStack: string) => void;
}

/** Outermost component: a render error replaces the application with a reload panel. */
export class ErrorBoundary extends Component<Props, { error: unknown }> {
  override state = { error: null as unknown };

  static getDerivedStateFromError(error: unknown) {
    return { error: error ?? new Error('unknown render error') };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo) {
    console.error('[ErrorBoundary] uncaught render error', error, info.componentStack);
    // Kept for the support diagnostics, redacted, before the panel replaces the application.
    recordRecentError(error);
    try {
      this.props.onRenderError?.(error, info.componentStack ?? '');
    } catch {
      // Recording must never hide the panel.
    }
  }

  override render() {
    if (this.state.error === null) return this.props.children;
    return (
      <div className="error-panel" role="alert">
        <div className="error-panel__box">
          <h1>{translate('Si è verificato un errore imprevisto')}</h1>
          <p>
            {translate(
              'Quorl ha incontrato un problema e non può continuare in questo stato. I tuoi dati sul cloud non sono interessati — ricarica la pagina per riprendere.',
            )}
          </p>
          <button type="button" className="button button--primary button--wide" onClick={() => window.location.reload()}>
            {translate('Ricarica')}
          </button>
        </div>
      </div>
    );
  }
}
