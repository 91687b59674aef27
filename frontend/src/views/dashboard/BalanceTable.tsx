// Today's balances, this month's projected close and the forecast months, one column per chosen account.
import { memo, useMemo } from 'react';
import { ClampedName } from '../../components';
import { formatLongMonth } from '../../format';
import { accountShownName } from '../accountNames';
import { isCreditCard, isPayInFullCard } from './accounts';
import { actualCells, actualNetWorth, cellText, columnKey, columnSizer, forecastRows, netWorthText, openMonthName, projectedCells, projectedNetWorth, type CellText, type ColumnSizer, type ForecastRow } from './balanceTable';
import type { DashAccount, DashBill, ProjectionMonth } from './types';
import { useWindowRows } from './useWindowRows';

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

function CellView({ cell }: { cell: CellText }) {
  return <td className={cell.className}>{cell.text}</td>;
}

// The row's click opens Cash Flow; this button gives the keyboard the same click, which bubbles to the row.
function RowLabel({ title, sub, month }: { title: string; sub: string; month: string }) {
  return (
    <th scope="row" className="row-label">
      <button type="button" className="row-open" aria-label={openMonthName(month, title, sub)}>
        {/* The space, not drawn between blocks, keeps the two texts apart as words, as its name says them. */}
        <span className="row-title">{title}</span>{' '}
        <span className="row-sub">{sub}</span>
      </button>
    </th>
  );
}

function CurrentSection({ accounts, columns, headers, bills, current, currentMonth, showNetWorth, onOpenMonth }: {
  accounts: readonly DashAccount[];
  columns: readonly DashAccount[];
  headers: readonly string[];
  bills: readonly DashBill[];
  current: ProjectionMonth | undefined;
  currentMonth: string;
  showNetWorth: boolean;
  onOpenMonth: (month: string) => void;
}) {
  return (
    <tbody className="balance-current">
      <tr className="section-row" aria-rowindex={1}>
        <th className="section-label">Balance</th>
        {columns.map((a, i) => (
          <th key={a.id} className="col-head">
            <ClampedName name={`${headers[i]}${isCreditCard(a) ? ' *' : ''}`} />
          </th>
        ))}
        {showNetWorth && <th className="col-head">Net worth</th>}
      </tr>
      <tr className="balance-row" aria-rowindex={2} onClick={() => onOpenMonth(currentMonth)}>
        <RowLabel title="Actual" sub="Today" month={currentMonth} />
        {actualCells(columns).map((c, i) => (
          <CellView key={i} cell={cellText(c)} />
        ))}
        {showNetWorth && <CellView cell={netWorthText(actualNetWorth(accounts))} />}
      </tr>
      {current && (
        <tr className="balance-row" aria-rowindex={3} onClick={() => onOpenMonth(currentMonth)}>
          <RowLabel title="Projected" sub={`${formatLongMonth(currentMonth)} closing`} month={currentMonth} />
          {projectedCells(current, columns, bills).map((c, i) => (
            <CellView key={i} cell={cellText(c)} />
          ))}
          {showNetWorth && <CellView cell={netWorthText(projectedNetWorth(current))} />}
        </tr>
      )}
    </tbody>
  );
}

const ForecastRowView = memo(function ForecastRowView({ row, index, showNetWorth, onOpenMonth }: {
  row: ForecastRow;
  index: number;
  showNetWorth: boolean;
  onOpenMonth: (month: string) => void;
}) {
  return (
    <tr className="balance-row" aria-rowindex={index} title={`View Cash Flow for ${row.title}`} onClick={() => onOpenMonth(row.month)}>
      <RowLabel title={row.title} sub="→ Cash Flow" month={row.month} />
      {row.cells.map((c, i) => (
        <CellView key={i} cell={cellText(c)} />
      ))}
      {showNetWorth && <CellView cell={netWorthText(row.netWorth)} />}
    </tr>
  );
});

// A row of no height and no ink holding each column's widest text, so that the columns keep the widths the whole
// table would give them while only the rows in view are drawn.
function SizerRow({ sizer, showNetWorth }: { sizer: ColumnSizer; showNetWorth: boolean }) {
  return (
    <tr className="balance-sizer" aria-hidden="true">
      <th className="row-label">
        {sizer.titles.map((t) => (
          <span key={t} className="row-title">
            {t}
          </span>
        ))}
        <span className="row-sub">→ Cash Flow</span>
      </th>
      {sizer.cells.map((c, i) => (
        <CellView key={i} cell={c} />
      ))}
      {showNetWorth && <CellView cell={sizer.netWorth} />}
    </tr>
  );
}

const Spacer = ({ height, span }: { height: number; span: number }) =>
  height > 0 ? (
    <tr className="balance-spacer" aria-hidden="true">
      <td colSpan={span} style={{ height }} />
    </tr>
  ) : null;

const ForecastSection = memo(function ForecastSection({ columns, headers, rows, firstIndex, showNetWorth, onOpenMonth }: {
  columns: readonly DashAccount[];
  // Each column's account as the table names it among all accounts.
  headers: readonly string[];
  rows: readonly ForecastRow[];
  // The forecast heading's row number in the whole table.
  firstIndex: number;
  showNetWorth: boolean;
  onOpenMonth: (month: string) => void;
}) {
  const sizer = useMemo(() => columnSizer(rows, columns.length), [rows, columns.length]);
  const { headRef, shown, before, after } = useWindowRows(rows.length);
  const span = columns.length + 1 + (showNetWorth ? 1 : 0);
  return (
    <tbody className="balance-forecast">
      <tr ref={headRef} className="section-row" aria-rowindex={firstIndex}>
        <th className="section-label">
          Forecast <span className="section-hint">closing · CC = payment due</span>
        </th>
        {columns.map((a, i) => (
          <th key={a.id} className="col-head">
            <ClampedName name={headers[i]} />
            {isPayInFullCard(a) && <span className="col-hint">payment due</span>}
          </th>
        ))}
        {showNetWorth && <th className="col-head">Net worth</th>}
      </tr>
      <Spacer height={before} span={span} />
      {shown.map((i) => (
        <ForecastRowView key={rows[i].month} row={rows[i]} index={firstIndex + 1 + i} showNetWorth={showNetWorth} onOpenMonth={onOpenMonth} />
      ))}
      <Spacer height={after} span={span} />
      <SizerRow sizer={sizer} showNetWorth={showNetWorth} />
    </tbody>
  );
});

export const BalanceTable = memo(function BalanceTable({ accounts, columns, bills, months, forecastMonths, currentMonth, showCurrent, showNetWorth, onOpenMonth }: BalanceTableProps) {
  const current = months[currentMonth];
  // The rows depend on the projection, the months shown and what each column reads, not on the lists' identity,
  // which every refresh renews.
  const key = columnKey(columns, bills);
  const monthsKey = forecastMonths.join(',');
  // eslint-disable-next-line react-hooks/exhaustive-deps -- keyed on the content that the rows read
  const rows = useMemo(() => forecastRows(months, forecastMonths, columns, bills), [months, monthsKey, key]);
  const headers = columns.map((a) => accountShownName(a, accounts));
  const names = headers.join('\n');
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the same columns while their key and names hold
  const stableColumns = useMemo(() => columns, [key, names]);
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the same headers while their names hold
  const stableHeaders = useMemo(() => headers, [names]);
  const currentRows = showCurrent ? (current ? 3 : 2) : 0;
  return (
    <table className="balance-table" aria-rowcount={currentRows + 1 + rows.length}>
      {showCurrent && (
        <CurrentSection accounts={accounts} columns={columns} headers={stableHeaders} bills={bills} current={current} currentMonth={currentMonth} showNetWorth={showNetWorth} onOpenMonth={onOpenMonth} />
      )}
      <ForecastSection columns={stableColumns} headers={stableHeaders} rows={rows} firstIndex={currentRows + 1} showNetWorth={showNetWorth} onOpenMonth={onOpenMonth} />
    </table>
  );
});
