export interface ToastProps {
  message?: string | null;
  kind?: string;
}

// The page's one live region, there from the start, with the toast written into it: a region inserted together
// with its text is not read out by many screen readers.
export function Toast({ message, kind = 'success' }: ToastProps) {
  const success = kind === 'success';
  return (
    <div className="toast-region" role="status" aria-live="polite" aria-atomic="true">
      {message && (
        <div className={`toast ${success ? 'toast-success' : 'toast-error'}`}>
          <span className="toast-icon" aria-hidden="true">
            {success ? '✓' : '✕'}
          </span>
          <span className="toast-message">{message}</span>
        </div>
      )}
    </div>
  );
}
