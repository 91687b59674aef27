import { useId, useState, type ReactNode } from 'react';
import { FieldDescriptionContext } from './fieldDescription';

export interface FieldProps {
  label?: ReactNode;
  hint?: ReactNode;
  error?: ReactNode;
  required?: boolean;
  className?: string;
  children?: ReactNode;
}

// A labelled control; the hint gives way to the error, and the error to the control's own message (a text its
// number input cannot read, or none in a required one), which is announced. The control inside is described by
// whichever is shown, and marked invalid while an error is.
export function Field({ label, hint, error: given, required, className, children }: FieldProps) {
  const id = useId();
  const [controlMessage, report] = useState<string | null>(null);
  const error = controlMessage ?? given;
  const hasError = error !== undefined && error !== null && error !== '';
  const hasHint = !hasError && hint !== undefined && hint !== null;
  const describedBy = hasError ? `${id}-error` : hasHint ? `${id}-hint` : undefined;
  return (
    <div className={['field', className].filter(Boolean).join(' ')}>
      <FieldDescriptionContext.Provider value={{ describedBy, invalid: hasError, required, report }}>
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
        <div className="field-error" id={`${id}-error`} role={controlMessage ? 'alert' : undefined}>
          {error}
        </div>
      )}
    </div>
  );
}
