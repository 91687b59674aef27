// The Bills table's columns: the sortable headers, each bill's amount with its badges, and the row's buttons.
import { Badge, Button, ClampedName, type Column } from '../../components';
import { formatLongMonth, formatMoney, frequencyLabel } from '../../format';
import type { ListedBill, ListedScheduleEntry } from '../../api';
import { NOT_PAID } from '../paymentMade';
import { escalationBadge } from './billForm';
import { untilText } from './loanEnd';
import { sortIndicator, type BillsSort, type SortKey } from './billsSort';
import type { BillsPanel } from './useBillsView';

export interface BillsColumnsProps {
  sort: BillsSort;
  sortBy: (key: SortKey) => void;
  schedules: ReadonlyMap<number, ListedScheduleEntry[]>;
  setPanel: (panel: BillsPanel) => void;
  setDeleting: (bill: ListedBill) => void;
  // The bills the forecast leaves out, as they would be paid from the account they pay into.
  unpaid: ReadonlySet<number>;
}

function BillAmount({ bill: b, scheduled, unpaid, setPanel }: { bill: ListedBill; scheduled: boolean; unpaid: boolean; setPanel: (panel: BillsPanel) => void }) {
  const escalation = escalationBadge(b.escalation_rate);
  return (
    <span className="bill-amount">
      <span className="money">{formatMoney(b.display_amount)}</span>
      {unpaid && <span className="bill-not-paid">{NOT_PAID}</span>}
      {escalation && <Badge variant="neutral" label={escalation} />}
      {scheduled && (
        <button
          type="button"
          className="badge badge-info bill-scheduled"
          title="This bill has scheduled payment changes"
          aria-label={`Scheduled changes for ${b.label}`}
          onClick={() => setPanel({ kind: 'schedule', bill: b })}
        >
          ↑ scheduled
        </button>
      )}
    </span>
  );
}

export function billsColumns({ sort, sortBy, schedules, setPanel, setDeleting, unpaid }: BillsColumnsProps): Column<ListedBill>[] {
  const header = (label: string, key: SortKey) => (
    <button type="button" className="sort-header" onClick={() => sortBy(key)}>
      {label} <span className="sort-indicator">{sortIndicator(sort, key)}</span>
    </button>
  );

  return [
    { key: 'label', label: header('Bill', 'label'), render: (b) => <ClampedName name={String(b.label ?? '')} /> },
    { key: 'category', label: 'Category', render: (b) => (b.category ? <ClampedName name={String(b.category)} className="bill-category" /> : <span className="muted">—</span>) },
    {
      key: 'amount',
      label: header('Amount', 'default_amount'),
      align: 'right',
      render: (b) => <BillAmount bill={b} scheduled={(schedules.get(b.id)?.length ?? 0) > 0} unpaid={unpaid.has(b.id)} setPanel={setPanel} />,
    },
    { key: 'frequency', label: 'Frequency', render: (b) => frequencyLabel(b.frequency) },
    {
      key: 'flags',
      label: '',
      render: (b) => (
        <span className="cell-badges">
          {Boolean(b.is_envelope) && <Badge variant="info" label="Spending" />}
          {Boolean(b.is_seasonal) && <Badge variant="neutral" label="Seasonal" />}
          {Boolean(b.loan_is_amortized) && <Badge variant="warning" label="Amortized" />}
        </span>
      ),
    },
    { key: 'end_month', label: 'Until', render: (b) => (b.end_month ? formatLongMonth(b.end_month) : <span className="muted">{untilText(b)}</span>) },
    {
      key: 'actions',
      label: '',
      align: 'right',
      render: (b) => (
        <div className="row-actions">
          {Boolean(b.is_seasonal) && <Button label="Seasonal amounts" ariaLabel={`Seasonal amounts for ${b.label}`} size="sm" variant="secondary" className="btn-wrap" onClick={() => setPanel({ kind: 'overrides', bill: b })} />}
          <Button label="Edit" ariaLabel={`Edit ${b.label}`} size="sm" variant="ghost" onClick={() => setPanel({ kind: 'edit', bill: b })} />
          <Button label="Delete" ariaLabel={`Delete ${b.label}`} size="sm" variant="danger" onClick={() => setDeleting(b)} />
        </div>
      ),
    },
  ];
}
