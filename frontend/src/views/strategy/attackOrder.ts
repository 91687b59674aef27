// The attack order that ends the debt soonest. Up to `exactSearchLimit` cards every ordering is tried; beyond
// that the n! orderings would freeze the page, so a bounded local search with a fixed budget of work runs instead.
import {
  cascadeScratch,
  prepareCascade,
  runCascade,
  type CascadeCards,
  type CascadeRun,
  type CascadeScratch,
} from './cascade';
import { paymentAmount, yearlyRate, type DebtCard } from './debtCard';
import { horizonMonths } from './payoffEstimate';
import { seededRandom } from './seededRandom';

export const exactSearchLimit = 8;

// Card-months the bounded search may simulate in all, and the most shake-and-climb rounds; fixed counts keep its
// answer the same on every machine.
export const boundedSearchWork = 4_000_000;
const boundedSearchRounds = 1000;

export function recommendAttackOrder(cards: readonly DebtCard[], budget: number): DebtCard[] | null {
  if (cards.length === 0) return null;
  const order = cards.length <= exactSearchLimit ? exactAttackOrder(cards, budget) : boundedAttackOrder(cards, budget);
  return order && order.map((i) => cards[i]);
}

// Every ordering, each card in turn first in the given order followed by every ordering of the rest, so the
// given order is tried first; a later ordering replaces the kept one only when it finishes strictly sooner.
// Orderings are generated one at a time, and a run stops as soon as it can no longer finish sooner.
export function exactAttackOrder(cards: readonly DebtCard[], budget: number): number[] | null {
  const prepared = prepareCascade(cards);
  const scratch = cascadeScratch(prepared.count);
  const n = prepared.count;
  const order = new Int32Array(n);
  const used = new Uint8Array(n);
  let best = Infinity;
  let bestOrder: number[] | null = null;

  const place = (depth: number) => {
    if (depth === n) {
      const stopAt = best === Infinity ? horizonMonths : best - 1;
      const { months } = runCascade(prepared, order, budget, stopAt, scratch);
      if (months !== null && months < best) {
        best = months;
        bestOrder = Array.from(order);
      }
      return;
    }
    for (let i = 0; i < n; i++) {
      if (used[i]) continue;
      used[i] = 1;
      order[depth] = i;
      place(depth + 1);
      used[i] = 0;
    }
  };
  place(0);
  return bestOrder;
}

interface Scored {
  order: number[];
  run: CascadeRun;
}

// Sooner debt-free first; among equal months less interest, which steers the search across the many orderings
// that tie on the month; among unfinished runs the one that leaves less owed at the horizon.
function better(a: CascadeRun, b: CascadeRun): boolean {
  if (a.months !== null && b.months !== null) {
    return a.months < b.months || (a.months === b.months && a.lastOwed < b.lastOwed);
  }
  if (a.months !== null) return true;
  if (b.months !== null) return false;
  return a.remaining < b.remaining;
}

// The starting orders: as given, smallest balance first, highest rate first, smallest balance-to-payment
// ratio first (each stable, ties keeping the given order).
export function startingOrders(cards: readonly DebtCard[]): number[][] {
  const given = cards.map((_, i) => i);
  const sortedBy = (key: (card: DebtCard) => number) =>
    [...given].sort((a, b) => key(cards[a]) - key(cards[b]) || a - b);
  const ratio = (card: DebtCard) => {
    const payment = paymentAmount(card);
    return payment > 0 ? card.current_balance / payment : Infinity;
  };
  return [given, sortedBy((c) => c.current_balance), sortedBy((c) => -yearlyRate(c)), sortedBy(ratio)];
}

class BoundedSearch {
  private workLeft = boundedSearchWork;
  private readonly scratch: CascadeScratch;

  constructor(
    private readonly cards: CascadeCards,
    private readonly budget: number,
  ) {
    this.scratch = cascadeScratch(cards.count);
  }

  get exhausted(): boolean {
    return this.workLeft <= 0;
  }

  // A run that cannot beat `bound` (finished in more months) is cut short.
  run(order: readonly number[], bound: CascadeRun | null): CascadeRun {
    const stopAt = bound?.months ?? horizonMonths;
    const run = runCascade(this.cards, order, this.budget, stopAt, this.scratch);
    // Setting a run up costs about a month's work, which keeps orders that clear at once from running forever.
    this.workLeft -= run.work + order.length;
    return run;
  }

  // Moves one card to another place while that improves the run, until no move does or the work is spent.
  climb(start: Scored): Scored {
    let current = start;
    const n = current.order.length;
    let improved = true;
    while (improved && !this.exhausted) {
      improved = false;
      for (let from = 0; from < n && !this.exhausted; from++) {
        for (let to = 0; to < n && !this.exhausted; to++) {
          if (to === from) continue;
          const order = [...current.order];
          const [card] = order.splice(from, 1);
          order.splice(to, 0, card);
          const run = this.run(order, current.run);
          if (better(run, current.run)) {
            current = { order, run };
            improved = true;
          }
        }
      }
    }
    return current;
  }
}

// Deterministic: the starting orders are run, the best of them (the first on a tie) is improved by single-card
// moves, then the others while work remains. The answer is never later than the best starting order.
export function boundedAttackOrder(cards: readonly DebtCard[], budget: number): number[] | null {
  const search = new BoundedSearch(prepareCascade(cards), budget);
  const starts = startingOrders(cards).map((order) => ({ order, run: search.run(order, null) }));
  let first = 0;
  starts.forEach((start, i) => {
    if (better(start.run, starts[first].run)) first = i;
  });
  let best = search.climb(starts[first]);
  for (let i = 0; i < starts.length && !search.exhausted; i++) {
    if (i === first) continue;
    const climbed = search.climb(starts[i]);
    if (better(climbed.run, best.run)) best = climbed;
  }
  // Then, while work remains, shake an order by a few seeded swaps and climb again. The walk moves on from
  // any result that finishes no later than the best, so it crosses the orders that tie on the month.
  const random = seededRandom(cards.length);
  const n = cards.length;
  let base = best;
  for (let round = 0; round < boundedSearchRounds && !search.exhausted; round++) {
    const order = [...base.order];
    const swaps = 2 + Math.floor(random() * 3);
    for (let k = 0; k < swaps; k++) {
      const i = Math.floor(random() * n);
      const j = Math.floor(random() * n);
      [order[i], order[j]] = [order[j], order[i]];
    }
    const climbed = search.climb({ order, run: search.run(order, null) });
    if (better(climbed.run, best.run)) best = climbed;
    if (climbed.run.months !== null && best.run.months !== null && climbed.run.months <= best.run.months) base = climbed;
  }
  return best.run.months === null ? null : best.order;
}
