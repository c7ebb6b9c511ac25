import { Component, type ErrorInfo, type ReactNode } from 'react';
import { AlertTriangle, Info } from 'lucide-react';
import { Button, writeClipboard } from '../kit';
import { buildErrorReport } from './errorReport';
import { APP_VERSION } from '../kit/version';

const COPIED_RESET_MS = 2500;

interface ErrorBoundaryState {
  hasError: boolean;
  error: Error | null;
  errorInfo: ErrorInfo | null;
  copied: boolean;
}

function asError(thrown: unknown): Error {
  return thrown instanceof Error ? thrown : new Error(String(thrown));
}

/** Turns a failure while drawing a screen into a recovery card instead of a blank window. */
export default class ErrorBoundary extends Component<{ children?: ReactNode }, ErrorBoundaryState> {
  state: ErrorBoundaryState = { hasError: false, error: null, errorInfo: null, copied: false };
  private copiedTimer: ReturnType<typeof setTimeout> | undefined;

  static getDerivedStateFromError(thrown: unknown): Partial<ErrorBoundaryState> {
    return { hasError: true, error: asError(thrown) };
  }

  componentDidCatch(thrown: unknown, errorInfo: ErrorInfo): void {
    const error = asError(thrown);
    this.setState({ errorInfo });
    console.group('[Brenvaldo] 💥 Error no controlado en la interfaz');
    console.error('Error:', error.message);
    console.error('Stack:', error.stack);
    console.error('Component:', errorInfo.componentStack);
    console.error('Version:', APP_VERSION);
    console.groupEnd();
  }

  componentWillUnmount(): void {
    clearTimeout(this.copiedTimer);
  }

  handleReset = (): void => {
    clearTimeout(this.copiedTimer);
    this.setState({ hasError: false, error: null, errorInfo: null, copied: false });
  };

  handleCopy = async (): Promise<void> => {
    const report = buildErrorReport(this.state.error, this.state.errorInfo?.componentStack);
    try {
      await writeClipboard(report);
    } catch {
      return; // A refused clipboard changes nothing.
    }
    this.setState({ copied: true });
    clearTimeout(this.copiedTimer);
    this.copiedTimer = setTimeout(() => this.setState({ copied: false }), COPIED_RESET_MS);
  };

  render(): ReactNode {
    if (!this.state.hasError) return this.props.children;
    const componentStack = this.state.errorInfo?.componentStack?.trim();
    return (
      <div className="error-card-page">
        <div className="error-card" role="alert">
          <div className="error-card__header">
            <AlertTriangle size={28} className="error-card__icon" aria-hidden="true" />
            <div>
              <h1 className="error-card__title">Ha ocurrido un error inesperado</h1>
              <p className="error-card__message selectable">
                {this.state.error?.message || 'Error desconocido'}
              </p>
            </div>
          </div>
          <div className="error-card__body">
            {componentStack && <pre className="error-card__stack selectable">{componentStack}</pre>}
            <p className="error-card__version">
              <Info size={14} aria-hidden="true" />
              Brenvaldo Ostrel v{APP_VERSION}
            </p>
            <div className="error-card__actions">
              <Button onClick={this.handleReset}>Intentar de nuevo</Button>
              <Button variant="secondary" onClick={this.handleCopy}>
                {this.state.copied ? '✓ Copiado' : 'Copiar error'}
              </Button>
              <Button variant="secondary" onClick={() => window.location.reload()}>
                Recargar app
              </Button>
            </div>
          </div>
        </div>
      </div>
    );
  }
}
