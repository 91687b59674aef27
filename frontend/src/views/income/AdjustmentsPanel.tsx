// "Adjustments — {label}": a stream's scheduled amount changes; deleting one keeps the panel open.
import { useState } from 'react';
import { Badge, Button, ConfirmDialog, SlidePanel } from '../../components';
import { useApp } from '../../state';
import { errorText, type IncomeAdjustment } from '../../api';
import { adjustmentRow } from './adjustmentAmount';
import type { StreamRef } from './streamRef';

export interface AdjustmentsPanelProps {
  stream: StreamRef;
  adjustments: readonly IncomeAdjustment[];
  onAdd: () => void;
  onDeleted: () => Promise<void>;
  onClose: () => void;
}

export function AdjustmentsPanel({ stream, adjustments, onAdd, onDeleted, onClose }: AdjustmentsPanelProps) {
  const { api, notify } = useApp();
  const [deleting, setDeleting] = useState<IncomeAdjustment | null>(null);

  const confirmDelete = async () => {
    if (!deleting) return;
    try {
      await api.deleteAdjustment(deleting.id);
      await onDeleted();
      setDeleting(null);
    } catch (e) {
      notify(errorText(e), 'error');
    }
  };

  return (
    <SlidePanel title={`Adjustments — ${stream.label}`} onClose={onClose} width="520px">
      {adjustments.length === 0 ? (
        <p className="view-text">No adjustments yet. Add COLA increases, raises, or any change to this income stream.</p>
      ) : (
        <div className="panel-list">
          {adjustments.map((a) => {
            const row = adjustmentRow(a, stream.frequency);
            return (
              <div className="panel-row" key={String(a.id)}>
                <div className="panel-row-main">
                  <span>{row.label}</span>
                  <span className="panel-row-sub money">{row.change}</span>
                </div>
                {a.sandbox_session_id !== null && a.sandbox_session_id !== undefined && <Badge variant="warning" label="Sandbox" />}
                <Button label="Delete" ariaLabel={row.deleteName} size="sm" variant="danger" onClick={() => setDeleting(a)} />
              </div>
            );
          })}
        </div>
      )}
      <Button label="+ Add adjustment" onClick={onAdd} />
      {deleting && <ConfirmDialog message="Delete this adjustment?" onConfirm={() => void confirmDelete()} onCancel={() => setDeleting(null)} />}
    </SlidePanel>
  );
}
