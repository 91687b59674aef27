// Where a projection has a card paid off: the Dashboard's tile and chart marker and the Prune tiles all read it
// here, so that every screen names one month for one card.
import { amountOwed } from '../format';

// The part of a projection document this reads: each month's account balances, in month order.
export interface ProjectedBalances {
  readonly months: Readonly<Record<string, { readonly account_balances?: Readonly<Record<string, number>> }>>;
}

// The first point after a positive one that reaches 0, or null.
export function paidOffIndex(values: readonly number[]): number | null {
  if (!values.some((v) => v > 0)) return null;
  for (let i = 1; i < values.length; i++) if (values[i] === 0 && values[i - 1] > 0) return i;
  return null;
}

// The projection's first month with the card at 0, the month where the chart's "Paid off" marker stands; the
// first month itself when the card owes today and is paid off within it. Null when the projection never pays it
// off; undefined when no projection covers the card, which leaves the month to an estimate.
export function projectedPayoffMonth(card: { readonly id: number; readonly current_balance: number }, projection: ProjectedBalances | null): string | null | undefined {
  if (!projection) return undefined;
  const key = String(card.id);
  const months = Object.keys(projection.months);
  if (months.length === 0 || projection.months[months[0]].account_balances?.[key] === undefined) return undefined;
  // A card's projected balance is negative while it owes.
  const owed = months.map((m) => Math.max(0, -(projection.months[m].account_balances?.[key] ?? 0)));
  const index = paidOffIndex([amountOwed(card.current_balance), ...owed]);
  return index === null ? null : months[index - 1];
}
