// The month-by-month payoff cascade: every open card pays its own amount, the first open card of the attack
// order takes whatever of the budget the others leave, and a cleared card's payment moves to the target.
import { paymentAmount, yearlyRate, type DebtCard } from './debtCard';
import { currentMonthIndex, monthText } from './monthSteps';
import { horizonMonths } from '../fixedPayoff';

export interface CascadeResult {
  debtFreeMonth: string | null;
  totalInterest: number;
}

// The cards' starting figures as flat arrays, read once and shared by every ordering a search tries.
export interface CascadeCards {
  readonly count: number;
  readonly balance: Float64Array;
  readonly monthlyRate: Float64Array;
  readonly payment: Float64Array;
}

export function prepareCascade(cards: readonly DebtCard[]): CascadeCards {
  const count = cards.length;
  const prepared = {
    count,
    balance: new Float64Array(count),
    monthlyRate: new Float64Array(count),
    payment: new Float64Array(count),
  };
  cards.forEach((card, i) => {
    prepared.balance[i] = card.current_balance;
    prepared.monthlyRate[i] = yearlyRate(card) / 12;
    prepared.payment[i] = paymentAmount(card);
  });
  return prepared;
}

// One run of an ordering. `months` is the count from the current month to the debt-free month, or null when
// the run did not finish: the horizon passed, or it was stopped at `stopAt` months with cards still open.
// `work` counts card-months simulated, the unit a bounded search spends.
export interface CascadeRun {
  months: number | null;
  totalInterest: number;
  remaining: number;
  // Owed at the start of the last month simulated: how much of that month the run still needed.
  lastOwed: number;
  work: number;
}

// Scratch space for runs, so a search allocates once.
export interface CascadeScratch {
  readonly balance: Float64Array;
  readonly open: Int32Array;
}

export function cascadeScratch(count: number): CascadeScratch {
  return { balance: new Float64Array(count), open: new Int32Array(count) };
}

// Runs `order` (indices into the prepared cards). With cards still open at the start of month `stopAt` the
// run gives up; a search passes the month from which an ordering can no longer win.
export function runCascade(
  cards: CascadeCards,
  order: ArrayLike<number>,
  budget: number,
  stopAt: number = horizonMonths,
  scratch: CascadeScratch = cascadeScratch(cards.count),
): CascadeRun {
  const { balance, open } = scratch;
  const { monthlyRate, payment } = cards;
  let openCount = 0;
  for (let i = 0; i < order.length; i++) {
    const c = order[i];
    balance[c] = cards.balance[c];
    open[openCount++] = c;
  }
  let totalInterest = 0;
  let work = 0;
  let lastOwed = 0;
  // The other open cards' payments, summed in attack order; it changes only when a card is paid off.
  let others = sumFrom(payment, open, 1, openCount);
  const last = Math.min(stopAt, horizonMonths);
  for (let month = 0; month < horizonMonths; month++) {
    if (openCount === 0) return { months: month, totalInterest, remaining: 0, lastOwed, work };
    if (month >= last) break;
    work += openCount;
    const targetPayment = Math.max(budget - others, payment[open[0]]);
    lastOwed = 0;
    let kept = 0;
    for (let j = 0; j < openCount; j++) {
      const c = open[j];
      lastOwed += balance[c];
      const interest = balance[c] * monthlyRate[c];
      totalInterest += interest;
      const owed = balance[c] + interest;
      const paying = Math.min(j === 0 ? targetPayment : payment[c], owed);
      const left = Math.max(0, owed - paying);
      balance[c] = left;
      if (!(left <= 0)) open[kept++] = c;
    }
    if (kept !== openCount) {
      openCount = kept;
      others = sumFrom(payment, open, 1, openCount);
    }
  }
  let remaining = 0;
  for (let j = 0; j < openCount; j++) remaining += balance[open[j]];
  return { months: null, totalInterest, remaining, lastOwed, work };
}

function sumFrom(values: Float64Array, at: Int32Array, from: number, to: number): number {
  let sum = 0;
  for (let j = from; j < to; j++) sum += values[at[j]];
  return sum;
}

// The cascade of the cards in attack order with a monthly budget, from the current month.
export function simulateCascade(cards: readonly DebtCard[], budget: number): CascadeResult {
  const run = runCascade(prepareCascade(cards), cards.map((_, i) => i), budget);
  return {
    debtFreeMonth: run.months === null ? null : monthText(currentMonthIndex() + run.months),
    totalInterest: run.totalInterest,
  };
}
