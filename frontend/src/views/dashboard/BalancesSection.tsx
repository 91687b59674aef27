// The balance table's section: its title with the column picker and the net-worth switch, and the table in its
// card, or the empty garden before the first account.
import { EmptyState, ScrollFrame } from '../../components';
import { BalanceTable, type BalanceTableProps } from './BalanceTable';
import { ColumnPicker } from './ColumnPicker';
import type { DashAccount } from './types';

export interface BalancesSectionProps {
  // No account yet: the empty garden stands in place of the table.
  empty: boolean;
  // The table's columns in order, and the hidden ones, as the column picker lists them.
  visibleColumns: readonly DashAccount[];
  hiddenColumns: readonly DashAccount[];
  showNetWorth: boolean;
  table: BalanceTableProps;
  onMoveColumn: (from: string, to: string) => void;
  onToggleColumn: (id: string) => void;
  onSwitchNetWorth: () => void;
}

type ControlsProps = Pick<BalancesSectionProps, 'visibleColumns' | 'hiddenColumns' | 'showNetWorth' | 'onMoveColumn' | 'onToggleColumn' | 'onSwitchNetWorth'>;

function TableControls({ visibleColumns, hiddenColumns, showNetWorth, onMoveColumn, onToggleColumn, onSwitchNetWorth }: ControlsProps) {
  return (
    <div className="section-action table-controls">
      <ColumnPicker visible={visibleColumns} hidden={hiddenColumns} onMove={onMoveColumn} onToggle={onToggleColumn} />
      <button type="button" className="net-worth-switch" title={showNetWorth ? 'Hide net worth' : 'Show net worth'} onClick={onSwitchNetWorth}>
        {showNetWorth ? '− Net worth' : '+ Net worth'}
      </button>
    </div>
  );
}

function TableCard({ table }: { table: BalanceTableProps }) {
  return (
    <div className="card table-card">
      <ScrollFrame label="Balance forecast">
        <BalanceTable {...table} />
      </ScrollFrame>
      <p className="table-footnote">
        Checking &amp; savings columns show month-end closing balances. Pay-in-full credit card columns show the{' '}
        <strong>payment due that month</strong> — update your balance after each statement closes to keep projections accurate.
      </p>
    </div>
  );
}

export function BalancesSection({ empty, table, ...controls }: BalancesSectionProps) {
  return (
    <section className="balances">
      <div className="section-header">
        <h2 className="section-title">Account balances</h2>
        {!empty && <TableControls {...controls} />}
      </div>
      {empty ? (
        <EmptyState icon="🌱" title="Your garden is waiting" description="Add your first account to start tending to your finances." />
      ) : (
        <TableCard table={table} />
      )}
    </section>
  );
}
