// What the lists and forms say of a bill or transfer that the forecast leaves out because it would be paid from
// the account it pays into (see paysItself): a list marks it, and its form refuses to save it.
import { named, type PlanAccount } from './fallbackAccount';
import { billPayer, billPaysItself, paysItself, receivingAccount, transferSource, type BillAccounts, type Routing } from './routing';

export const NOT_PAID = 'Not paid: no other account pays it';

// The ids of the bills that pay nothing.
export function unpaidBills(routing: Routing<PlanAccount>, bills: readonly (BillAccounts & { readonly id: number })[]): ReadonlySet<number> {
  return new Set(bills.filter((b) => billPaysItself(routing, b)).map((b) => b.id));
}

// The paying field's error while the account that would pay (the one chosen, the fallback for "Default account",
// or the fallback again for a card chosen to pay a bill) is the account paid into; null while the payment moves money.
export function payingFieldError(routing: Routing<PlanAccount>, kind: 'bill' | 'transfer', from: number | null, to: number | null): string | null {
  const payer = kind === 'bill' ? billPayer(routing, from) : transferSource(routing, from, to);
  if (!paysItself(payer, receivingAccount(routing, to))) return null;
  if (named(from) && from === to) return 'From and To are the same account';
  const fallback = `Default account (${String(routing.accounts.get(payer as number)?.name ?? '')})`;
  if (named(from)) return `A bill is never paid from a card: ${fallback} would pay it, and it is the account this pays into`;
  return `${fallback} is the account this pays into: choose the account it comes from`;
}
