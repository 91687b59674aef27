// Today's balances, this month's projected close and the forecast months, one column per chosen account.
import { formatLongMonth, formatMoney } from '../../format';
import { isCreditCard, isPayInFullCard } from './accounts';
import { actualCells, actualNetWorth, projectedCells, projectedNetWorth, type Cell } from './balanceTable';
import type { DashAccount, DashBill, ProjectionMonth } from './types';

export interface BalanceTableProps {
  accounts: readonly DashAccount[];
  columns: readonly DashAccount[];
  bills: readonly DashBill[];
  months: Readonly<Record<string, ProjectionMonth>>;
  forecastMonths: readonly string[];
  currentMonth: string;
  showCurrent: boolean;
  showNetWorth: boolean;
  onOpenMonth: (month: string) => void;
}

function CellView({ cell }: { cell: Cell }) {
  if (cell.value === null) return <td className="money cell-muted">—</td>;
  return <td className={cell.negative ? 'money negative' : 'money'}>{formatMoney(cell.value)}</td>;
}

function NetWorthCell({ value }: { value: number }) {
  return <td className={value < 0 ? 'money negative net-worth-cell' : 'money net-worth-cell'}>{formatMoney(value)}</td>;
}

function RowLabel({ title, sub }: { title: string; sub: string }) {
  return (
    <th scope="row" className="row-label">
      <span className="row-title">{title}</span>
      <span className="row-sub">{sub}</span>
    </th>
  );
}

export function BalanceTable({ accounts, columns, bills, months, forecastMonths, currentMonth, showCurrent, showNetWorth, onOpenMonth }: BalanceTableProps) {
  const current = months[currentMonth];
  return (
    <table className="balance-table">
      {showCurrent && (
        <tbody className="balance-current">
          <tr className="section-row">
            <th className="section-label">Balance</th>
            {columns.map((a) => (
              <th key={a.id} className="col-head">
                {a.name}
                {isCreditCard(a) ? ' *' : ''}
              </th>
            ))}
            {showNetWorth && <th className="col-head">Net worth</th>}
          </tr>
          <tr className="balance-row" onClick={() => onOpenMonth(currentMonth)}>
            <RowLabel title="Actual" sub="Today" />
            {actualCells(columns).map((c, i) => (
              <CellView key={i} cell={c} />
            ))}
            {showNetWorth && <NetWorthCell value={actualNetWorth(accounts)} />}
          </tr>
          {current && (
            <tr className="balance-row" onClick={() => onOpenMonth(currentMonth)}>
              <RowLabel title="Projected" sub={`${formatLongMonth(currentMonth)} closing`} />
              {projectedCells(current, columns, bills).map((c, i) => (
                <CellView key={i} cell={c} />
              ))}
              {showNetWorth && <NetWorthCell value={projectedNetWorth(current)} />}
            </tr>
          )}
        </tbody>
      )}
      <tbody className="balance-forecast">
        <tr className="section-row">
          <th className="section-label">
            Forecast <span className="section-hint">closing · CC = payment due</span>
          </th>
          {columns.map((a) => (
            <th key={a.id} className="col-head">
              {a.name}
              {isPayInFullCard(a) && <span className="col-hint">payment due</span>}
            </th>
          ))}
          {showNetWorth && <th className="col-head">Net worth</th>}
        </tr>
        {forecastMonths.map((month) => (
          <tr key={month} className="balance-row" title={`View Cash Flow for ${formatLongMonth(month)}`} onClick={() => onOpenMonth(month)}>
            <RowLabel title={formatLongMonth(month)} sub="→ Cash Flow" />
            {projectedCells(months[month], columns, bills).map((c, i) => (
              <CellView key={i} cell={c} />
            ))}
            {showNetWorth && <NetWorthCell value={projectedNetWorth(months[month])} />}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
