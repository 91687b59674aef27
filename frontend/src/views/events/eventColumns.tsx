// The columns of the Events view's tables: one-time income and expenses, transfers with their route, milestones.
import { Badge, Button, ClampedName, type Column } from '../../components';
import { formatLongMonth, formatMoney } from '../../format';
import { routeNames } from './eventForms';
import { afterForecast, afterForecastMark } from './forecastEnd';
import type { EventRow, Kind } from './eventKinds';
import { milestoneEmoji, milestoneShowsOn, milestoneWhen } from './milestones';
import type { Row } from './yearGroups';

const sandboxBadge = (row: Row) => (row.sandbox_session_id !== null && row.sandbox_session_id !== undefined ? <Badge variant="warning" label="Sandbox" /> : null);
const money = (row: Row) => <span className="money">{formatMoney(typeof row.amount === 'number' ? row.amount : null)}</span>;
// The month, and beneath it a mark when the item comes after the forecast's last month.
const month = (last: string | null) => (row: Row) => {
  const text = formatLongMonth(typeof row.planned_month === 'string' ? row.planned_month : null);
  if (last === null || !afterForecast(row.planned_month, last)) return text;
  return (
    <>
      {text}
      <span className="after-forecast">{afterForecastMark(last)}</span>
    </>
  );
};
const label = (row: Row) => <ClampedName name={String(row.label ?? '')} />;

export interface EventColumnsProps {
  accounts: readonly Row[];
  sandboxes: readonly Row[];
  defaultAccountId: unknown;
  // The forecast's last month, when the settings are known.
  lastMonth: string | null;
  setPanel: (panel: { kind: Kind; item: EventRow }) => void;
  setDeleting: (deleting: { kind: Kind; item: EventRow }) => void;
}

export interface EventColumns {
  oneTimeColumns: (kind: Kind) => Column<EventRow>[];
  transferColumns: Column<EventRow>[];
  milestoneColumns: Column<EventRow>[];
}

export function eventColumns({ accounts, sandboxes, defaultAccountId, lastMonth, setPanel, setDeleting }: EventColumnsProps): EventColumns {
  const actions = (kind: Kind) => (row: EventRow) => (
    <div className="row-actions">
      <Button label="Edit" ariaLabel={`Edit ${String(row.label ?? '')}`} size="sm" variant="ghost" onClick={() => setPanel({ kind, item: row })} />
      <Button label="Delete" ariaLabel={`Delete ${String(row.label ?? '')}`} size="sm" variant="danger" onClick={() => setDeleting({ kind, item: row })} />
    </div>
  );

  // Each account's name kept to its own two lines, so that the arrow and the other name stay in view.
  const route = (row: Row) => {
    const [from, to] = routeNames(row, accounts, defaultAccountId);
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
    { key: 'planned_month', label: 'Month', render: month(lastMonth) },
    { key: 'sandbox', label: '', render: sandboxBadge },
    { key: 'actions', label: '', align: 'right', render: actions(kind) },
  ];
  const transferColumns: Column<EventRow>[] = [
    { key: 'label', label: 'Label', render: label },
    { key: 'amount', label: 'Amount', align: 'right', render: money },
    { key: 'planned_month', label: 'Month', render: month(lastMonth) },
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
        const shows = milestoneShowsOn(m, sandboxes);
        // A sandbox's name may be long: it wraps inside its badge rather than widening the table.
        return <Badge variant={shows.sandbox ? 'warning' : 'neutral'} label={shows.sandbox ? <ClampedName name={shows.label} /> : shows.label} />;
      },
    },
    { key: 'actions', label: '', align: 'right', render: actions('milestone') },
  ];

  return { oneTimeColumns, transferColumns, milestoneColumns };
}
