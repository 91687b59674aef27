// Which account an entry's money moves, by the projection's own rules, so that the month's summary counts an
// entry against the accounts the forecast moves.
import type { Account } from '../../api';
import { fallbackAccount } from '../fallbackAccount';

export interface Routing {
  // The plan's accounts (the active ones) by id.
  readonly accounts: ReadonlyMap<number, Account>;
  // Where an entry without an account goes (see fallbackAccount).
  readonly fallback: number | null;
}

export function routingOf(accounts: readonly Account[], defaultAccountId: unknown): Routing {
  const byId = new Map<number, Account>();
  for (const a of accounts) if (typeof a.id === 'number') byId.set(a.id, a);
  const chosen = fallbackAccount([...byId.values()], defaultAccountId);
  return { accounts: byId, fallback: chosen.kind === 'none' ? null : chosen.account.id };
}

const named = (field: unknown): field is number => typeof field === 'number' && field !== 0;

// An account field that is empty or 0 means the fallback account. A field naming an account the plan does not
// hold (deleted or closed) still counts as named: the entry then moves no account at all.
export function sourceAccount(routing: Routing, field: unknown): number | null {
  if (!named(field)) return routing.fallback;
  return routing.accounts.has(field) ? field : null;
}

// The account that receives a bill's payment or a transfer: only one named, never the fallback.
export function receivingAccount(routing: Routing, field: unknown): number | null {
  return named(field) && routing.accounts.has(field) ? field : null;
}

// The account a transfer takes its money from: none when it names no receiving account (deleted, or never
// chosen), as such a transfer moves nothing. One into an account the plan does not hold still leaves its source.
export function transferSource(routing: Routing, from: unknown, to: unknown): number | null {
  return named(to) ? sourceAccount(routing, from) : null;
}

// A bill is never paid from a card: the fallback account pays it instead.
export function billPayer(routing: Routing, field: unknown): number | null {
  const payer = sourceAccount(routing, field);
  return payer !== null && routing.accounts.get(payer)?.type === 'credit_card' ? routing.fallback : payer;
}
