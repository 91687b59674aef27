export interface ToastProps {
  message: string;
  kind?: string;
}

export function Toast({ message, kind = 'success' }: ToastProps) {
  const success = kind === 'success';
  return (
    <div className={`toast ${success ? 'toast-success' : 'toast-error'}`} role="status">
      <span className="toast-icon">{success ? '✓' : '✕'}</span>
      <span className="toast-message">{message}</span>
    </div>
  );
}
