// The Events view: one-time income, planned expenses, transfers and milestones.
import { useCallback, useEffect, useState } from 'react';
import { Badge, Button, ClampedName, ConfirmDialog, DataTable, HelpBlock, SectionHeader, SlidePanel, type Column } from '../../components';
import type { Api, Milestone, MilestoneBody, OneTimeExpense, OneTimeIncome, OneTimeTransfer } from '../../api';
import { formatLongMonth, formatMoney } from '../../format';
import { useApp } from '../../state';
import type { ViewProps } from '../types';
import { deleteMessage } from '../FormParts';
import { routeNames, type ItemBody, type ItemKind } from './eventForms';
import { ItemForm } from './ItemForm';
import { MilestoneForm } from './MilestoneForm';
import { milestoneEmoji, milestoneShowsOn, milestoneWhen } from './milestones';
import { YearGroupedTable } from './YearGroupedTable';
import type { Row } from './yearGroups';
import './events.css';

type Kind = ItemKind | 'milestone';

// A row of any of the four lists, and what any of their forms sends.
type EventRow = OneTimeIncome | OneTimeExpense | OneTimeTransfer | Milestone;
type EventBody = ItemBody | MilestoneBody;

interface KindInfo {
  list: (api: Api) => Promise<EventRow[]>;
  create: (api: Api, body: EventBody) => Promise<unknown>;
  update: (api: Api, id: number, body: EventBody) => Promise<unknown>;
  remove: (api: Api, id: number) => Promise<unknown>;
  added: string;
  updated: string;
  newTitle: string;
  editTitle: string;
  // Milestones change no number, so they re-run nothing.
  reprojects: boolean;
}

const KINDS: Record<Kind, KindInfo> = {
  income: {
    list: (api) => api.listOneTimeIncome(null),
    create: (api, body) => api.createOneTimeIncome(body),
    update: (api, id, body) => api.updateOneTimeIncome(id, body),
    remove: (api, id) => api.deleteOneTimeIncome(id),
    added: 'Income event added',
    updated: 'Income event updated',
    newTitle: 'New income event',
    editTitle: 'Edit income event',
    reprojects: true,
  },
  expense: {
    list: (api) => api.listOneTimeExpenses(null),
    create: (api, body) => api.createOneTimeExpense(body),
    update: (api, id, body) => api.updateOneTimeExpense(id, body),
    remove: (api, id) => api.deleteOneTimeExpense(id),
    added: 'Expense added',
    updated: 'Expense updated',
    newTitle: 'New planned expense',
    editTitle: 'Edit planned expense',
    reprojects: true,
  },
  transfer: {
    list: (api) => api.listOneTimeTransfers(null),
    create: (api, body) => api.createOneTimeTransfer(body),
    update: (api, id, body) => api.updateOneTimeTransfer(id, body),
    remove: (api, id) => api.deleteOneTimeTransfer(id),
    added: 'Transfer added',
    updated: 'Transfer updated',
    newTitle: 'New transfer',
    editTitle: 'Edit transfer',
    reprojects: true,
  },
  milestone: {
    list: (api) => api.listMilestones(),
    create: (api, body) => api.createMilestone(body),
    update: (api, id, body) => api.updateMilestone(id, body),
    remove: (api, id) => api.deleteMilestone(id),
    added: 'Milestone added',
    updated: 'Milestone updated',
    newTitle: 'New milestone',
    editTitle: 'Edit milestone',
    reprojects: false,
  },
};

const KIND_LIST: readonly Kind[] = ['income', 'expense', 'transfer', 'milestone'];
type Lists = Record<Kind, EventRow[]>;
const emptyLists: Lists = { income: [], expense: [], transfer: [], milestone: [] };

export function EventsView(_props: ViewProps) {
  const { api, accounts, runProjection, notify } = useApp();
  const [lists, setLists] = useState<Lists>(emptyLists);
  const [panel, setPanel] = useState<{ kind: Kind; item: EventRow | null } | null>(null);
  const [deleting, setDeleting] = useState<{ kind: Kind; item: EventRow } | null>(null);
  const currentYear = new Date().getFullYear();

  // A list that fails to load is shown empty.
  const load = useCallback(
    async (kind: Kind) => {
      let rows: EventRow[] = [];
      try {
        rows = await KINDS[kind].list(api);
      } catch {
        rows = [];
      }
      setLists((current) => ({ ...current, [kind]: rows }));
    },
    [api],
  );

  useEffect(() => {
    void Promise.all(KIND_LIST.map((kind) => load(kind)));
  }, [load]);

  const save = (kind: Kind, item: EventRow | null) => async (body: EventBody) => {
    const info = KINDS[kind];
    if (item) await info.update(api, item.id, body);
    else await info.create(api, body);
    await load(kind);
    if (info.reprojects) void runProjection({});
    notify(item ? info.updated : info.added);
    setPanel(null);
  };

  const confirmDelete = async () => {
    if (!deleting) return;
    const info = KINDS[deleting.kind];
    try {
      await info.remove(api, deleting.item.id);
    } catch {
      // The confirmation stays open; nothing is reported.
      return;
    }
    await load(deleting.kind);
    if (info.reprojects) void runProjection({});
    notify('Deleted');
    setDeleting(null);
  };

  const actions = (kind: Kind) => (row: EventRow) => (
    <div className="row-actions">
      <Button label="Edit" ariaLabel={`Edit ${String(row.label ?? '')}`} size="sm" variant="ghost" onClick={() => setPanel({ kind, item: row })} />
      <Button label="Delete" ariaLabel={`Delete ${String(row.label ?? '')}`} size="sm" variant="danger" onClick={() => setDeleting({ kind, item: row })} />
    </div>
  );
  const sandboxBadge = (row: Row) => (row.sandbox_session_id !== null && row.sandbox_session_id !== undefined ? <Badge variant="warning" label="Sandbox" /> : null);
  const money = (row: Row) => <span className="money">{formatMoney(typeof row.amount === 'number' ? row.amount : null)}</span>;
  const month = (row: Row) => formatLongMonth(typeof row.planned_month === 'string' ? row.planned_month : null);

  const label = (row: Row) => <ClampedName name={String(row.label ?? '')} />;
  // Each account's name kept to its own two lines, so that the arrow and the other name stay in view.
  const route = (row: Row) => {
    const [from, to] = routeNames(row, accounts);
    return (
      <span className="route">
        <ClampedName name={from} />{' '}
        <span className="route-to">
          <span className="route-arrow">→</span> <ClampedName name={to} />
        </span>
      </span>
    );
  };

  const oneTimeColumns = (kind: Kind): Column<EventRow>[] => [
    { key: 'label', label: 'Label', render: label },
    { key: 'amount', label: 'Amount', align: 'right', render: money },
    { key: 'planned_month', label: 'Month', render: month },
    { key: 'sandbox', label: '', render: sandboxBadge },
    { key: 'actions', label: '', align: 'right', render: actions(kind) },
  ];
  const transferColumns: Column<EventRow>[] = [
    { key: 'label', label: 'Label', render: label },
    { key: 'amount', label: 'Amount', align: 'right', render: money },
    { key: 'planned_month', label: 'Month', render: month },
    { key: 'route', label: 'Route', render: route },
    { key: 'sandbox', label: '', render: sandboxBadge },
    { key: 'actions', label: '', align: 'right', render: actions('transfer') },
  ];
  const milestoneColumns: Column<EventRow>[] = [
    { key: 'emoji', label: '', render: (m) => <span className="milestone-emoji">{milestoneEmoji(m)}</span> },
    { key: 'label', label: 'Label', render: label },
    { key: 'when', label: 'Month', render: milestoneWhen },
    {
      key: 'shows',
      label: 'Shows on',
      render: (m) => {
        // The shared state carries no sandbox list.
        const shows = milestoneShowsOn(m, []);
        return <Badge variant={shows.sandbox ? 'warning' : 'neutral'} label={shows.label} />;
      },
    },
    { key: 'actions', label: '', align: 'right', render: actions('milestone') },
  ];

  const add = (kind: Kind) => () => setPanel({ kind, item: null });
  const close = () => setPanel(null);

  return (
    <div className="view events-view">
      <section className="view-section">
        <SectionHeader title="Income events" action={<Button label="+ Add income event" onClick={add('income')} />} />
        <HelpBlock viewKey="events">
          <p>
            <strong>Events</strong> are one-time financial moments — a tax refund, bonus, medical bill, vacation, home repair, or car purchase. They land in
            your forecast in the month they happen and don't repeat.
          </p>
          <p>
            Add <strong>Income events</strong> for money coming in once (a gift, an inheritance, a sale). Add <strong>Planned expenses</strong> for big
            purchases or irregular costs you can see coming.
          </p>
          <p>Events flow into your Cash Flow view for that month and affect the account balance projection going forward.</p>
        </HelpBlock>
        <YearGroupedTable
          rows={lists.income}
          columns={oneTimeColumns('income')}
          subject="Income events"
          emptyMessage="No income events yet — add a bonus, gift, or one-time deposit."
          currentYear={currentYear}
        />
      </section>

      <section className="view-section">
        <SectionHeader title="Planned expenses" action={<Button label="+ Add expense" onClick={add('expense')} />} />
        <YearGroupedTable
          rows={lists.expense}
          columns={oneTimeColumns('expense')}
          subject="Planned expenses"
          emptyMessage="No planned expenses — add a trip, renovation, or big purchase."
          currentYear={currentYear}
        />
      </section>

      <section className="view-section">
        <SectionHeader title="Transfers" action={<Button label="+ Add transfer" onClick={add('transfer')} />} />
        <p className="view-text">
          Move money between your own accounts — pay down a credit card from savings, sweep a bonus into investments, or rebalance. Transfers don't change
          your net worth.
        </p>
        <DataTable columns={transferColumns} rows={lists.transfer} emptyMessage="No transfers planned." />
      </section>

      <section className="view-section">
        <SectionHeader title="Milestones" action={<Button label="+ Add milestone" onClick={add('milestone')} />} />
        <p className="view-text">
          Life markers that appear on your forecast charts — graduation, retirement, a move, a wedding. They don't change any numbers; they give your
          timeline context.
        </p>
        <DataTable columns={milestoneColumns} rows={lists.milestone} emptyMessage="No milestones yet — add a landmark life event." />
      </section>

      {panel && (
        <SlidePanel title={panel.item ? KINDS[panel.kind].editTitle : KINDS[panel.kind].newTitle} onClose={close}>
          {panel.kind === 'milestone' ? (
            <MilestoneForm milestone={panel.item} save={save('milestone', panel.item)} onCancel={close} />
          ) : (
            <ItemForm kind={panel.kind} item={panel.item} accounts={accounts} save={save(panel.kind, panel.item)} onCancel={close} />
          )}
        </SlidePanel>
      )}

      {deleting && <ConfirmDialog message={deleteMessage(deleting.item.label)} onConfirm={() => void confirmDelete()} onCancel={() => setDeleting(null)} />}
    </div>
  );
}
