// The balance table: its columns as the user arranged them, and the cells of its rows.
import { controlName, formatLongMonth, formatMoney, shownBalance } from '../../format';
import { byGroup, isCreditCard, isOwedAccount, isPayInFullCard, lastPaymentBill } from './accounts';
import type { DashAccount, DashBill, ProjectionMonth } from './types';

export interface Columns {
  readonly order: readonly string[];
  readonly hidden: readonly string[];
}

// The accounts of a list of column ids, in the list's order; ids of deleted accounts give none.
export function columnAccounts<A extends DashAccount>(ids: readonly string[], accounts: readonly A[]): A[] {
  return ids.flatMap((id) => accounts.filter((a) => String(a.id) === id));
}

export const defaultColumnOrder = (accounts: readonly DashAccount[]): string[] => byGroup(accounts).map((a) => String(a.id));

// Deleted accounts leave both lists; accounts in neither join the visible ones, `other` accounts included.
export function reconcileColumns(columns: Columns, accounts: readonly DashAccount[]): Columns {
  const ids = new Set(accounts.map((a) => String(a.id)));
  const order = columns.order.filter((id) => ids.has(id));
  const hidden = columns.hidden.filter((id) => ids.has(id));
  for (const a of accounts) {
    const id = String(a.id);
    if (!order.includes(id) && !hidden.includes(id)) order.push(id);
  }
  return { order, hidden };
}

export const visibleColumns = (columns: Columns): string[] => columns.order.filter((id) => !columns.hidden.includes(id));

// Unticking hides a column unless it is the last one shown; ticking shows it at the end.
export function toggleColumn(columns: Columns, id: string): Columns {
  if (columns.hidden.includes(id)) {
    return { order: [...columns.order.filter((x) => x !== id), id], hidden: columns.hidden.filter((x) => x !== id) };
  }
  if (visibleColumns(columns).length <= 1) return columns;
  return { order: columns.order, hidden: [...columns.hidden, id] };
}

// Puts the visible column `from` where the visible column `to` stands; hidden ones keep their places.
export function moveColumn(columns: Columns, from: string, to: string): Columns {
  const visible = visibleColumns(columns);
  const a = visible.indexOf(from);
  const b = visible.indexOf(to);
  if (a < 0 || b < 0 || a === b) return columns;
  const moved = [...visible];
  moved.splice(a, 1);
  moved.splice(b, 0, from);
  let next = 0;
  const order = columns.order.map((id) => (columns.hidden.includes(id) ? id : moved[next++]));
  return { order, hidden: columns.hidden };
}

export interface Cell {
  // null: a muted "—".
  readonly value: number | null;
  readonly negative: boolean;
}

const cell = (account: DashAccount, value: number | null): Cell => ({
  value,
  negative: isCreditCard(account) || (value !== null && value < 0),
});

// Today's row: owed accounts count as the negative of what is owed.
export function actualValue(account: DashAccount): number {
  const b = shownBalance(account);
  return isOwedAccount(account) ? -b : b;
}

export function actualCells(columns: readonly DashAccount[]): Cell[] {
  return columns.map((a) => cell(a, actualValue(a)));
}

export const actualNetWorth = (accounts: readonly DashAccount[]): number => accounts.reduce((sum, a) => sum + actualValue(a), 0);

// A pay-in-full card shows the payment due that month; every other account its closing balance.
export function projectedCells(month: ProjectionMonth, columns: readonly DashAccount[], bills: readonly DashBill[]): Cell[] {
  return columns.map((a) => {
    if (isPayInFullCard(a)) {
      const bill = lastPaymentBill(bills, a.id);
      const due = bill ? (month.bills_applied?.[String(bill.id)] ?? 0) : 0;
      return cell(a, due > 0 ? due : null);
    }
    return cell(a, month.account_balances?.[String(a.id)] ?? 0);
  });
}

// The sum of the month's balances, not the document's own net worth.
export const projectedNetWorth = (month: ProjectionMonth): number =>
  Object.values(month.account_balances ?? {}).reduce((sum, v) => sum + v, 0);

// A cell as drawn: its text and its classes.
export interface CellText {
  readonly text: string;
  readonly className: string;
}

export function cellText(c: Cell): CellText {
  if (c.value === null) return { text: '—', className: 'money cell-muted' };
  return { text: formatMoney(c.value), className: c.negative ? 'money negative' : 'money' };
}

export const netWorthText = (value: number): CellText => ({
  text: formatMoney(value),
  className: value < 0 ? 'money negative net-worth-cell' : 'money net-worth-cell',
});

export interface ForecastRow {
  readonly month: string;
  readonly title: string;
  readonly cells: readonly Cell[];
  readonly netWorth: number;
}

// Every forecast row's values, once per projection and column set rather than on every render; the texts are
// written only for the rows drawn.
export function forecastRows(
  months: Readonly<Record<string, ProjectionMonth>>,
  forecastMonths: readonly string[],
  columns: readonly DashAccount[],
  bills: readonly DashBill[],
): ForecastRow[] {
  return forecastMonths.map((month) => {
    const m = months[month];
    return { month, title: formatLongMonth(month), cells: projectedCells(m, columns, bills), netWorth: projectedNetWorth(m) };
  });
}

// What a column's cells depend on besides the projection: the account's id, kind and the payment bill it reads.
export function columnKey(columns: readonly DashAccount[], bills: readonly DashBill[]): string {
  return columns
    .map((a) => `${a.id}:${a.type}:${isPayInFullCard(a) ? (lastPaymentBill(bills, a.id)?.id ?? '-') : ''}`)
    .join(',');
}

export interface ColumnSizer {
  // Every row title: the label column's font is proportional, so any of them may be the widest.
  readonly titles: readonly string[];
  // The longest text of each account column and of net worth: money is set in a monospaced font, so the longest
  // text is the widest.
  readonly cells: readonly CellText[];
  readonly netWorth: CellText;
}

const longest = (texts: readonly CellText[]): CellText => texts.reduce((best, t) => (t.text.length > best.text.length ? t : best));

// Money is set in a monospaced font, so a column's widest text is its longest: that of its largest amount of
// either sign (more digits, and a minus), or the dash. Only those few are written, not every cell.
export function widestCellText(cells: readonly Cell[]): CellText {
  let high: Cell | null = null;
  let low: Cell | null = null;
  let dash: Cell | null = null;
  for (const c of cells) {
    if (c.value === null) dash ??= c;
    else if (c.value >= 0) high = high === null || c.value > high.value! ? c : high;
    else low = low === null || c.value < low.value! ? c : low;
  }
  const candidates = [high, low, dash].filter((c): c is Cell => c !== null).map(cellText);
  return candidates.length ? longest(candidates) : { text: '', className: 'money' };
}

const widestNetWorth = (values: readonly number[]): CellText =>
  values.length ? longest([netWorthText(Math.max(...values)), netWorthText(Math.min(...values))]) : { text: '', className: 'money net-worth-cell' };

// The texts that set each column's width when every row is drawn: one hidden row of them keeps the columns as wide
// as the whole table would make them while only the rows in view are drawn.
export function columnSizer(rows: readonly ForecastRow[], columnCount: number): ColumnSizer {
  const cells: CellText[] = [];
  for (let c = 0; c < columnCount; c++) cells.push(widestCellText(rows.map((r) => r.cells[c])));
  return { titles: [...new Set(rows.map((r) => r.title))], cells, netWorth: widestNetWorth(rows.map((r) => r.netWorth)) };
}

// The name of a row's open control: the texts of the row's label, then the month whose Cash Flow it opens.
export const openMonthName = (month: string, title: string, sub: string) => controlName([title, sub], `view Cash Flow for ${formatLongMonth(month)}`);
