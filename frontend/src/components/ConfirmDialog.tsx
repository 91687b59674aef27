import type { ReactNode } from 'react';
import { Button } from './Button';
import { useEscape } from './useEscape';

export interface ConfirmDialogProps {
  message: ReactNode;
  onConfirm: () => void;
  onCancel: () => void;
  danger?: boolean;
}

// A centred question; "Cancel" has the focus first, so Enter never confirms by accident.
export function ConfirmDialog({ message, onConfirm, onCancel, danger = true }: ConfirmDialogProps) {
  useEscape(onCancel, { topmost: true });
  return (
    <>
      <div className="confirm-backdrop" data-testid="confirm-backdrop" onClick={onCancel} />
      <div className="confirm-dialog" role="alertdialog" aria-modal="true" style={{ width: '380px' }}>
        <div className="confirm-message">{message}</div>
        <div className="confirm-actions">
          <Button label="Cancel" variant="ghost" onClick={onCancel} autoFocus />
          <Button label="Confirm" variant={danger ? 'danger' : 'primary'} onClick={onConfirm} />
        </div>
      </div>
    </>
  );
}
