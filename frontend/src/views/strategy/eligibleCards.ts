// Which accounts the Prune view offers: active credit cards that owe money, are not paid in full, and have a
// payment bill the user made.
import type { Account, ListedBill } from '../../api';
import type { DebtCard } from './debtCard';
import { shownBalance } from '../../format';
import { accountShownName } from '../accountNames';
import { billPaysItself, routingOf } from '../routing';

const num = (v: unknown) => (typeof v === 'number' ? v : Number(v ?? 0));

// The account's payment bill: the active, user-made bill paying it with the largest amount (the first in list
// order on a tie), or null.
export function paymentBillOf<B extends ListedBill>(accountId: number, bills: readonly B[]): B | null {
  let chosen: B | null = null;
  for (const bill of bills) {
    if (bill.pay_to_account_id === null || bill.pay_to_account_id === undefined) continue;
    if (bill.pay_to_account_id !== accountId || bill.is_auto_generated || !bill.is_active) continue;
    if (chosen === null || num(bill.default_amount) > num(chosen.default_amount)) chosen = bill;
  }
  return chosen;
}

// The eligible cards with their payment bills, largest balance first; a card whose bill the forecast leaves out
// (it would be paid from the card itself) is marked unpaid.
export function eligibleCards(accounts: readonly Account[], bills: readonly ListedBill[], defaultAccountId: unknown): DebtCard[] {
  const routing = routingOf(accounts, defaultAccountId);
  const cards: DebtCard[] = [];
  for (const account of accounts) {
    if (account.type !== 'credit_card' || !account.is_active || account.cc_payment_type === 'full') continue;
    // What the card owes, whatever sign an older version stored it with.
    const owed = shownBalance(account);
    if (!(owed > 0)) continue;
    const bill = paymentBillOf(account.id, bills);
    if (bill === null) continue;
    cards.push({
      ...account,
      name: accountShownName(account, accounts),
      current_balance: owed,
      paymentBill: bill,
      unpaid: billPaysItself(routing, bill),
    });
  }
  return cards.sort((a, b) => b.current_balance - a.current_balance);
}
