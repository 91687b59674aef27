// The account that pays or receives for an item that names none, by the projection's rule: the default account
// while it is one of the plan's (the active accounts), else the first checking account by id, else the first
// account by id, else none. A form's "Default account" choice names it while no default is set.
import { accountShownName } from './accountNames';

export interface PlanAccount {
  readonly id?: unknown;
  readonly name?: unknown;
  readonly type?: unknown;
}

export type Fallback<A extends PlanAccount> =
  | { readonly kind: 'default' | 'checking' | 'first'; readonly account: A }
  | { readonly kind: 'none' };

export function fallbackAccount<A extends PlanAccount>(accounts: readonly A[], defaultAccountId: unknown): Fallback<A> {
  const byId = accounts.filter((a) => typeof a.id === 'number').sort((x, y) => (x.id as number) - (y.id as number));
  const chosen = typeof defaultAccountId === 'number' ? byId.find((a) => a.id === defaultAccountId) : undefined;
  if (chosen) return { kind: 'default', account: chosen };
  const checking = byId.find((a) => a.type === 'checking');
  if (checking) return { kind: 'checking', account: checking };
  return byId.length > 0 ? { kind: 'first', account: byId[0] } : { kind: 'none' };
}

// paysInto is the account a bill pays into: the fallback paying it would move money from an account into itself,
// which moves nothing.
export function defaultAccountChoice(accounts: readonly PlanAccount[], defaultAccountId: unknown, paysInto?: unknown): string {
  const fallback = fallbackAccount(accounts, defaultAccountId);
  if (fallback.kind === 'default') return 'Default account';
  if (fallback.kind === 'none') return 'Default account (none set)';
  if (paysInto !== undefined && fallback.account.id === paysInto) return 'Default account (none set: no other account to pay from)';
  return `Default account (none set: ${accountShownName(fallback.account, accounts)} is used)`;
}

// An account field that is empty or 0 names no account: the fallback stands in for it.
export const named = (field: unknown): field is number => typeof field === 'number' && field !== 0;

// The account an item's paying field stands for, as a screen names it: the account itself, or for an empty field
// the fallback as "Default account (Alex checking)"; "—" when the plan holds no such account.
export function payingAccountName(accounts: readonly PlanAccount[], defaultAccountId: unknown, field: unknown): string {
  if (!named(field)) {
    const fallback = fallbackAccount(accounts, defaultAccountId);
    return fallback.kind === 'none' ? '—' : `Default account (${accountShownName(fallback.account, accounts)})`;
  }
  const account = accounts.find((a) => a.id === field);
  return account ? accountShownName(account, accounts) : '—';
}
