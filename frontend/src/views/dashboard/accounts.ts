// Account groups, payment bills and the balance an account is shown with.
import { isOwedType } from '../../format';
import type { DashAccount, DashBill } from './types';

const groupOf: Record<string, number> = {
  checking: 0,
  savings: 1,
  investment: 1,
  credit_card: 2,
  line_of_credit: 3,
};

// The accounts of the four groups in group order, keeping list order inside a group; `other` accounts are left out.
export function byGroup<A extends DashAccount>(accounts: readonly A[]): A[] {
  return accounts
    .filter((a) => Object.hasOwn(groupOf, a.type))
    .map((a, i) => ({ a, i }))
    .sort((x, y) => groupOf[x.a.type] - groupOf[y.a.type] || x.i - y.i)
    .map(({ a }) => a);
}

export const isCreditCard = (account: DashAccount): boolean => account.type === 'credit_card';

// Cards and lines of credit hold amounts owed.
export const isOwedAccount = (account: DashAccount): boolean => isOwedType(account.type);

export const isPayInFullCard = (account: DashAccount): boolean =>
  isCreditCard(account) && account.cc_payment_type === 'full';

// A bill that pays into an account is its payment bill; the tiles take the first such bill, the table the last.
export function firstPaymentBill<B extends DashBill>(bills: readonly B[], accountId: number): B | null {
  return bills.find((b) => b.pay_to_account_id === accountId) ?? null;
}

export function lastPaymentBill<B extends DashBill>(bills: readonly B[], accountId: number): B | null {
  for (let i = bills.length - 1; i >= 0; i--) if (bills[i].pay_to_account_id === accountId) return bills[i];
  return null;
}

// The id as the stored lists keep it.
export const idText = (account: DashAccount): string => String(account.id);
