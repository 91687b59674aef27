// A single card's payoff month, from the projection or at a fixed payment, and the month distance the view
// prints beside it.
import { fixedPaymentMonths } from '../fixedPayoff';
import { projectedPayoffMonth, type ProjectedBalances } from '../projectedPayoff';
import { paymentAmount, type DebtCard } from './debtCard';
import { currentMonthIndex, monthText } from './monthSteps';

const missing = (v: number | null | undefined): v is null | undefined => v === null || v === undefined;

// The month after the payment that clears the card, or null when it is never cleared within the horizon.
export function estimatePayoffMonth(
  balance: number | null | undefined,
  yearlyRate: number | null | undefined,
  payment: number | null | undefined,
): string | null {
  if (missing(payment) || !(payment > 0) || missing(balance) || !(balance > 0)) return null;
  const months = fixedPaymentMonths(balance, yearlyRate ?? 0, payment);
  return months === null ? null : monthText(currentMonthIndex() + months);
}

// A tile's payoff month: the live projection's, as the Dashboard names it (null when it never pays the card
// off), and today's payment held fixed only while no projection covers the card. A minimum payment falls with
// the balance, so the fixed estimate would put its payoff years early.
export function paceMonth(card: DebtCard, projection: ProjectedBalances | null): string | null {
  const projected = projectedPayoffMonth(card, projection);
  if (projected !== undefined) return projected;
  return estimatePayoffMonth(card.current_balance, card.interest_rate, paymentAmount(card));
}

// Whole months from a to b ("YYYY-MM..." texts), or null when either is missing.
export function countMonths(a: string | null | undefined, b: string | null | undefined): number | null {
  if (!a || !b) return null;
  const [ya, ma] = a.split('-').map(Number);
  const [yb, mb] = b.split('-').map(Number);
  return (yb - ya) * 12 + (mb - ma);
}
