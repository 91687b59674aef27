// The balance table's section: its title with the column picker and the net-worth switch, and the table in its
// card, or the empty garden before the first account.
import { EmptyState, ScrollFrame } from '../../components';
import { moveColumn, toggleColumn } from './balanceTable';
import { BalanceTable } from './BalanceTable';
import { currentSectionShown, tableMonths } from './chartWindow';
import { ColumnPicker } from './ColumnPicker';
import type { DashboardViewState } from './useDashboardView';

function TableControls({ view }: { view: DashboardViewState }) {
  const { columns, shown, setColumns } = view;
  const showNetWorth = view.state.showNetWorth;
  return (
    <div className="section-action table-controls">
      <ColumnPicker
        visible={shown.visibleColumns}
        hidden={shown.hiddenColumns}
        onMove={(from, to) => setColumns(moveColumn(columns, from, to))}
        onToggle={(id) => setColumns(toggleColumn(columns, id))}
      />
      <button type="button" className="net-worth-switch" title={showNetWorth ? 'Hide net worth' : 'Show net worth'} onClick={view.switchNetWorth}>
        {showNetWorth ? '− Net worth' : '+ Net worth'}
      </button>
    </div>
  );
}

function TableCard({ view }: { view: DashboardViewState }) {
  const { accounts, bills, projection, months, thisMonth, state, shown } = view;
  return (
    <div className="card table-card">
      <ScrollFrame label="Balance forecast">
        <BalanceTable
          accounts={accounts}
          columns={shown.visibleColumns}
          bills={bills}
          months={projection?.months ?? {}}
          forecastMonths={tableMonths(months, thisMonth, state.range, shown.tableWindow)}
          currentMonth={thisMonth}
          showCurrent={currentSectionShown(shown.tableWindow, thisMonth)}
          showNetWorth={state.showNetWorth}
          onOpenMonth={view.openMonth}
        />
      </ScrollFrame>
      <p className="table-footnote">
        Checking &amp; savings columns show month-end closing balances. Pay-in-full credit card columns show the{' '}
        <strong>payment due that month</strong> — update your balance after each statement closes to keep projections accurate.
      </p>
    </div>
  );
}

export function BalancesSection({ view }: { view: DashboardViewState }) {
  const empty = view.accounts.length === 0;
  return (
    <section className="balances">
      <div className="section-header">
        <h2 className="section-title">Account balances</h2>
        {!empty && <TableControls view={view} />}
      </div>
      {empty ? (
        <EmptyState icon="🌱" title="Your garden is waiting" description="Add your first account to start tending to your finances." />
      ) : (
        <TableCard view={view} />
      )}
    </section>
  );
}
