import type { ReactNode } from 'react';

export interface FieldProps {
  label?: ReactNode;
  hint?: ReactNode;
  error?: ReactNode;
  required?: boolean;
  className?: string;
  children?: ReactNode;
}

// A labelled control; the hint gives way to the error.
export function Field({ label, hint, error, required, className, children }: FieldProps) {
  const hasError = error !== undefined && error !== null && error !== '';
  return (
    <div className={['field', className].filter(Boolean).join(' ')}>
      <label className="field-main">
        {label !== undefined && (
          <span className="field-label">
            {label}
            {required && <span className="field-required">*</span>}
          </span>
        )}
        {children}
      </label>
      {!hasError && hint !== undefined && hint !== null && <div className="field-hint">{hint}</div>}
      {hasError && <div className="field-error">{error}</div>}
    </div>
  );
}
