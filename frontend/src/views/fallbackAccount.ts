// The account that pays or receives for an item that names none, by the projection's rule: the default account
// while it is one of the plan's (the active accounts), else the first checking account by id, else the first
// account by id, else none. A form's "Default account" choice names it while no default is set.

export interface PlanAccount {
  readonly id: unknown;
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

export function defaultAccountChoice(accounts: readonly PlanAccount[], defaultAccountId: unknown): string {
  const fallback = fallbackAccount(accounts, defaultAccountId);
  if (fallback.kind === 'default') return 'Default account';
  if (fallback.kind === 'none') return 'Default account (none set)';
  return `Default account (none set: ${String(fallback.account.name ?? '')} is used)`;
}
