import { useId, type ReactNode } from 'react';
import { FieldDescriptionContext } from './fieldDescription';

export interface FieldProps {
  label?: ReactNode;
  hint?: ReactNode;
  error?: ReactNode;
  required?: boolean;
  className?: string;
  children?: ReactNode;
}

// A labelled control; the hint gives way to the error. The control inside is described by whichever is shown,
// and marked invalid while the error is.
export function Field({ label, hint, error, required, className, children }: FieldProps) {
  const id = useId();
  const hasError = error !== undefined && error !== null && error !== '';
  const hasHint = !hasError && hint !== undefined && hint !== null;
  const describedBy = hasError ? `${id}-error` : hasHint ? `${id}-hint` : undefined;
  return (
    <div className={['field', className].filter(Boolean).join(' ')}>
      <FieldDescriptionContext.Provider value={{ describedBy, invalid: hasError }}>
        <label className="field-main">
          {label !== undefined && (
            <span className="field-label">
              {label}
              {required && <span className="field-required">*</span>}
            </span>
          )}
          {children}
        </label>
      </FieldDescriptionContext.Provider>
      {hasHint && (
        <div className="field-hint" id={`${id}-hint`}>
          {hint}
        </div>
      )}
      {hasError && (
        <div className="field-error" id={`${id}-error`}>
          {error}
        </div>
      )}
    </div>
  );
}
