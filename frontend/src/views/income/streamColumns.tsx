// The income streams table's columns, with each stream's buttons.
import { Button, ClampedName, type Column } from '../../components';
import type { IncomeStream } from '../../api';
import { formatLongMonth, formatMoney, frequencyLabel } from '../../format';
import { streamRef, type StreamRef } from './streamRef';
import type { IncomePanel } from './useIncomeView';

export interface StreamColumnsProps {
  setPanel: (panel: IncomePanel) => void;
  openAdjustments: (stream: StreamRef) => void;
  setDeletingStream: (stream: IncomeStream) => void;
}

export function streamColumns({ setPanel, openAdjustments, setDeletingStream }: StreamColumnsProps): Column<IncomeStream>[] {
  return [
    { key: 'label', label: 'Label', render: (s) => <ClampedName name={String(s.label ?? '')} /> },
    { key: 'amount', label: 'Amount', align: 'right', render: (s) => <span className="money">{formatMoney(s.amount)}</span> },
    { key: 'frequency', label: 'Frequency', render: (s) => frequencyLabel(s.frequency) },
    { key: 'start_month', label: 'From', render: (s) => formatLongMonth(s.start_month) },
    {
      key: 'end_month',
      label: 'Until',
      render: (s) => (s.end_month ? formatLongMonth(s.end_month) : <span className="muted">Ongoing</span>),
    },
    {
      key: 'actions',
      label: '',
      align: 'right',
      render: (s) => (
        <div className="row-actions">
          <Button label="Edit" ariaLabel={`Edit ${s.label}`} size="sm" variant="ghost" onClick={() => setPanel({ kind: 'edit-stream', stream: s })} />
          <Button label="Adjustments" ariaLabel={`Adjustments for ${s.label}`} size="sm" variant="secondary" onClick={() => openAdjustments(streamRef(s))} />
          <Button label="Delete" ariaLabel={`Delete ${s.label}`} size="sm" variant="danger" onClick={() => setDeletingStream(s)} />
        </div>
      ),
    },
  ];
}
