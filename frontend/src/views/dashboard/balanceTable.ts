// The balance table: its columns as the user arranged them, and the cells of its rows.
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
  const b = account.current_balance ?? 0;
  return isOwedAccount(account) ? -Math.abs(b) : b;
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
