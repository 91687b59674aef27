// Which account an entry's money moves, by the projection's own rules, so that what the page shows and counts is
// what the forecast moves: the Cash Flow summary's lines, and every list and form that says a payment is made.
import type { Account } from '../api';
import { fallbackAccount, named, type PlanAccount } from './fallbackAccount';

export interface Routing<A extends PlanAccount = Account> {
  // The plan's accounts (the active ones) by id.
  readonly accounts: ReadonlyMap<number, A>;
  // Where an entry without an account goes (see fallbackAccount).
  readonly fallback: number | null;
}

export function routingOf<A extends PlanAccount>(accounts: readonly A[], defaultAccountId: unknown): Routing<A> {
  const byId = new Map<number, A>();
  for (const a of accounts) if (typeof a.id === 'number') byId.set(a.id, a);
  const chosen = fallbackAccount([...byId.values()], defaultAccountId);
  return { accounts: byId, fallback: chosen.kind === 'none' ? null : (chosen.account.id as number) };
}

// An account field that is empty or 0 means the fallback account. A field naming an account the plan does not
// hold (deleted or closed) still counts as named: the entry then moves no account at all.
export function sourceAccount(routing: Routing<PlanAccount>, field: unknown): number | null {
  if (!named(field)) return routing.fallback;
  return routing.accounts.has(field) ? field : null;
}

// The account that receives a bill's payment or a transfer: only one named, never the fallback.
export function receivingAccount(routing: Routing<PlanAccount>, field: unknown): number | null {
  return named(field) && routing.accounts.has(field) ? field : null;
}

// The account a transfer takes its money from: none when it names no receiving account (deleted, or never
// chosen), as such a transfer moves nothing. One into an account the plan does not hold still leaves its source.
export function transferSource(routing: Routing<PlanAccount>, from: unknown, to: unknown): number | null {
  return named(to) ? sourceAccount(routing, from) : null;
}

// A bill is never paid from a card: the fallback account pays it instead.
export function billPayer(routing: Routing<PlanAccount>, field: unknown): number | null {
  const payer = sourceAccount(routing, field);
  return payer !== null && routing.accounts.get(payer)?.type === 'credit_card' ? routing.fallback : payer;
}

// Paid from the account it pays into, a bill or transfer would move money from an account into itself: the
// forecast leaves it out, and it counts in no total.
export const paysItself = (payer: number | null, to: number | null): boolean => payer !== null && payer === to;

export interface BillAccounts {
  readonly pay_from_account_id?: unknown;
  readonly pay_to_account_id?: unknown;
}

export interface TransferAccounts {
  readonly from_account_id?: unknown;
  readonly to_account_id?: unknown;
}

export const billPaysItself = (routing: Routing<PlanAccount>, bill: BillAccounts): boolean =>
  paysItself(billPayer(routing, bill.pay_from_account_id), receivingAccount(routing, bill.pay_to_account_id));

export const transferPaysItself = (routing: Routing<PlanAccount>, transfer: TransferAccounts): boolean =>
  paysItself(transferSource(routing, transfer.from_account_id, transfer.to_account_id), receivingAccount(routing, transfer.to_account_id));
