import { useId, useRef, type ReactNode } from 'react';
import { Button } from './Button';
import { useFocusTrap } from './useFocusTrap';

export interface ConfirmDialogProps {
  message: ReactNode;
  onConfirm: () => void;
  onCancel: () => void;
  danger?: boolean;
}

// A centred question; "Cancel" has the focus first, so Enter never confirms by accident.
export function ConfirmDialog({ message, onConfirm, onCancel, danger = true }: ConfirmDialogProps) {
  const dialog = useRef<HTMLDivElement>(null);
  const messageId = useId();
  useFocusTrap(dialog, onCancel);
  return (
    <>
      <div className="confirm-backdrop" data-testid="confirm-backdrop" onClick={onCancel} />
      <div
        ref={dialog}
        className="confirm-dialog"
        role="alertdialog"
        aria-modal="true"
        aria-labelledby={messageId}
        tabIndex={-1}
        style={{ width: '380px' }}
      >
        <div className="confirm-message" id={messageId}>
          {message}
        </div>
        <div className="confirm-actions">
          <Button label="Cancel" variant="ghost" onClick={onCancel} autoFocus />
          <Button label="Confirm" variant={danger ? 'danger' : 'primary'} onClick={onConfirm} />
        </div>
      </div>
    </>
  );
}
