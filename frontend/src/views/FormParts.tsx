// Small pieces the record forms of several views share: the error line, the button row, the delete question.
import type { ReactNode } from 'react';
import { Button } from '../components';
import './forms.css';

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

// "Delete "name"?" with the second line the view gives, if any.
export function deleteMessage(name: unknown, secondLine?: string): ReactNode {
  const question = `Delete "${String(name ?? '')}"?`;
  if (!secondLine) return question;
  return (
    <>
      {question}
      <br />
      {secondLine}
    </>
  );
}
