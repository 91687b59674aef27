// The Bills table's rows and their sort, remembered under `bills_sort`.
import { readSort, storageDefaults, storageKeys, writeJson, type SortState } from '../../state/storage';

import type { RecordObject as Row } from '../../api';

export type { Row };

export type SortKey = 'label' | 'default_amount';

// A stored key other than the two sortable ones leaves the rows in list order.
export type BillsSort = SortState;

export const readBillsSort = () => readSort(storageKeys.billsSort, storageDefaults.billsSort);
export const writeBillsSort = (sort: BillsSort) => writeJson(storageKeys.billsSort, sort);

// The cards paid in full each month: each gets a notice below the table instead of a row for its payment bill.
export const payInFullCards = <A extends Row>(accounts: readonly A[]): A[] =>
  accounts.filter((a) => a.type === 'credit_card' && a.cc_payment_type === 'full');

// A card's own payment bill pays the card and belongs to it.
const paymentBillOf = (bill: Row, cardIds: ReadonlySet<unknown>) =>
  bill.pay_to_account_id !== null && bill.pay_to_account_id !== undefined && bill.parent_account_id === bill.pay_to_account_id && cardIds.has(bill.pay_to_account_id);

// The user's bills: not those the system generates, nor the payment bill of a card paid in full, whose notice
// stands for it.
export function listedBills<B extends Row>(bills: readonly B[], accounts: readonly Row[]): B[] {
  const fullCards = new Set(payInFullCards(accounts).map((a) => a.id));
  return bills.filter((b) => !b.is_auto_generated && !paymentBillOf(b, fullCards));
}

function compare(key: string, a: Row, b: Row): number {
  if (key === 'label') {
    const x = String(a.label ?? '').toLowerCase();
    const y = String(b.label ?? '').toLowerCase();
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (key === 'default_amount') return Number(a.default_amount ?? 0) - Number(b.default_amount ?? 0);
  return 0;
}

// Stable: equal keys keep list order in both directions.
export function sortBills<B extends Row>(bills: readonly B[], sort: BillsSort): B[] {
  const sign = sort.dir === 'desc' ? -1 : 1;
  return bills
    .map((bill, index) => ({ bill, index }))
    .sort((p, q) => sign * compare(sort.key, p.bill, q.bill) || p.index - q.index)
    .map((p) => p.bill);
}

// A header click sorts ascending, or descending when already ascending by that key.
export function nextSort(sort: BillsSort, key: SortKey): BillsSort {
  return { key, dir: sort.key === key && sort.dir === 'asc' ? 'desc' : 'asc' };
}

export function sortIndicator(sort: BillsSort, key: SortKey): string {
  if (sort.key !== key) return '↕';
  return sort.dir === 'asc' ? '↑' : '↓';
}
