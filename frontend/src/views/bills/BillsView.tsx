// The Bills view: the user's own recurring bills, sortable, with their form, schedule and seasonal amounts.
import { useCallback, useEffect, useState } from 'react';
import { Badge, Button, ClampedName, ConfirmDialog, DataTable, HelpBlock, SectionHeader, SlidePanel, type Column } from '../../components';
import { formatLongMonth, formatMoney, frequencyLabel } from '../../format';
import { groupByBill } from '../../schedule';
import { errorText, type ListedBill, type ListedScheduleEntry } from '../../api';
import { useApp } from '../../state';
import type { ViewProps } from '../types';
import { deleteMessage } from '../FormParts';
import { escalationBadge } from './billForm';
import { BillForm } from './BillForm';
import { listedBills, nextSort, payInFullCards, readBillsSort, sortBills, sortIndicator, writeBillsSort, type BillsSort, type SortKey } from './billsSort';
import { SchedulePanel } from './SchedulePanel';
import { SeasonalPanel } from './SeasonalPanel';
import './bills.css';

type Panel = { kind: 'create' } | { kind: 'edit' | 'schedule' | 'overrides'; bill: ListedBill };

export function BillsView(_props: ViewProps) {
  const { api, bills, accounts, refreshWorld, notify } = useApp();
  const [sort, setSort] = useState<BillsSort>(readBillsSort);
  const [schedules, setSchedules] = useState<Map<number, ListedScheduleEntry[]>>(() => new Map());
  const [panel, setPanel] = useState<Panel | null>(null);
  const [deleting, setDeleting] = useState<ListedBill | null>(null);

  // A failed load keeps the map as it was.
  const loadSchedules = useCallback(
    () =>
      api.getAllBillSchedules().then(
        (list) => setSchedules(groupByBill(list)),
        () => {
          /* keep the schedules already shown */
        },
      ),
    [api],
  );

  useEffect(() => {
    void loadSchedules();
  }, [loadSchedules]);

  const sortBy = (key: SortKey) => {
    const next = nextSort(sort, key);
    setSort(next);
    writeBillsSort(next);
  };

  const removeEntry = async (entry: ListedScheduleEntry) => {
    try {
      await api.deleteScheduleEntry(entry.id);
      await loadSchedules();
      void refreshWorld().catch(() => undefined);
      notify('Scheduled change removed');
    } catch (e) {
      notify(errorText(e), 'error');
    }
  };

  const confirmDelete = async () => {
    if (!deleting) return;
    try {
      await api.deleteBill(deleting.id);
      await refreshWorld();
      notify('Bill deleted');
      setDeleting(null);
    } catch (e) {
      notify(errorText(e), 'error');
    }
  };

  const header = (label: string, key: SortKey) => (
    <button type="button" className="sort-header" onClick={() => sortBy(key)}>
      {label} <span className="sort-indicator">{sortIndicator(sort, key)}</span>
    </button>
  );

  const columns: Column<ListedBill>[] = [
    { key: 'label', label: header('Bill', 'label'), render: (b) => <ClampedName name={String(b.label ?? '')} /> },
    { key: 'category', label: 'Category', render: (b) => (b.category ? <ClampedName name={String(b.category)} className="bill-category" /> : <span className="muted">—</span>) },
    {
      key: 'amount',
      label: header('Amount', 'default_amount'),
      align: 'right',
      render: (b) => {
        const escalation = escalationBadge(b.escalation_rate);
        const scheduled = (schedules.get(b.id)?.length ?? 0) > 0;
        return (
          <span className="bill-amount">
            <span className="money">{formatMoney(b.display_amount)}</span>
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
      },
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
    { key: 'end_month', label: 'Until', render: (b) => (b.end_month ? formatLongMonth(b.end_month) : <span className="muted">Ongoing</span>) },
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

  const fullCards = payInFullCards(accounts);
  const close = () => setPanel(null);

  return (
    <div className="view bills-view">
      <section className="view-section">
        <SectionHeader title="Regular bills" action={<Button label="+ Add bill" onClick={() => setPanel({ kind: 'create' })} />} />
        <HelpBlock viewKey="bills">
          <p>
            <strong>Bills</strong> are recurring expenses that leave your accounts on a schedule — rent, utilities, subscriptions, insurance, loan payments,
            and so on.
          </p>
          <p>
            <strong>Not sure if something is a Bill or an Account?</strong> Credit cards are Accounts (they carry a balance). The monthly payment you make
            toward a credit card is a Bill — but Quillmarsh can auto-generate that payment for you when you set up a credit card account.
          </p>
          <p>
            Use <strong>Envelope bills</strong> for variable spending categories like groceries or gas — you record each purchase against a monthly budget
            cap. Use <strong>end month</strong> to stop a bill at a future date (like a lease that expires).
          </p>
        </HelpBlock>
        <DataTable columns={columns} rows={sortBills(listedBills(bills, accounts), sort)} emptyMessage="No recurring bills yet — add one to start tracking your expenses." />
        {fullCards.map((card) => (
          <div className="bill-card-notice" key={String(card.id)}>
            <ClampedName name={String(card.name ?? '')} className="bill-card-name" />
            <Badge variant="success" label="Pays in full" />
            <span className="muted">Calculated monthly · see Cash Flow for details</span>
          </div>
        ))}
      </section>

      {(panel?.kind === 'create' || panel?.kind === 'edit') && (
        <SlidePanel title={panel.kind === 'create' ? 'New bill' : 'Edit bill'} onClose={close} width="520px">
          <BillForm
            bill={panel.kind === 'edit' ? panel.bill : null}
            onSaved={async (created) => {
              await refreshWorld();
              notify(created ? 'Bill added' : 'Bill updated');
              close();
            }}
            onCancel={close}
          />
        </SlidePanel>
      )}
      {panel?.kind === 'schedule' && (
        <SchedulePanel bill={panel.bill} entries={schedules.get(panel.bill.id) ?? []} onRemove={(e) => void removeEntry(e)} onClose={close} />
      )}
      {panel?.kind === 'overrides' && <SeasonalPanel bill={panel.bill} onClose={close} />}

      {deleting && (
        <ConfirmDialog
          message={deleteMessage(
            deleting.label,
            'This cannot be undone, and it will disappear from past months too. To stop a bill but keep its history, set an End month instead.',
          )}
          onConfirm={() => void confirmDelete()}
          onCancel={() => setDeleting(null)}
        />
      )}
    </div>
  );
}
