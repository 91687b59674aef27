// Small pieces the record forms of several views share: the form element, the error line, the button row, the
// delete question.
import { Fragment, type FormEventHandler, type ReactNode } from 'react';
import { Button, NumberFields, type NumberFieldReport } from '../components';
import './forms.css';

// A record form's element, whose number fields tell the form (`useRecordForm`'s `numbers`) whether they can be saved.
export function RecordForm({ numbers, className, onSubmit, children }: { numbers: NumberFieldReport; className: string; onSubmit: FormEventHandler; children?: ReactNode }) {
  return (
    <NumberFields report={numbers}>
      <form className={className} onSubmit={onSubmit}>
        {children}
      </form>
    </NumberFields>
  );
}

export function FormError({ error }: { error: string | null }) {
  return error ? (
    <div className="form-error" role="alert">
      {error}
    </div>
  ) : null;
}

export interface FormActionsProps {
  label: string;
  busyLabel?: string;
  busy: boolean;
  disabled?: boolean;
  onCancel?: () => void;
  cancelLabel?: string;
}

// The submit button ("Saving…" while busy) beside the cancel button.
export function FormActions({ label, busyLabel = 'Saving…', busy, disabled, onCancel, cancelLabel = 'Cancel' }: FormActionsProps) {
  return (
    <div className="form-actions">
      <Button type="submit" label={busy ? busyLabel : label} disabled={busy || disabled} />
      {onCancel && <Button label={cancelLabel} variant="ghost" onClick={onCancel} />}
    </div>
  );
}

// "Delete "name"?" with the lines the view gives after it, each on a line of its own.
export function deleteMessage(name: unknown, ...lines: string[]): ReactNode {
  const question = `Delete "${String(name ?? '')}"?`;
  if (lines.length === 0) return question;
  return (
    <>
      {question}
      {lines.map((line, i) => (
        <Fragment key={i}>
          <br />
          {line}
        </Fragment>
      ))}
    </>
  );
}
