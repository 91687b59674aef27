// The attack order that ends the debt soonest. Up to `exactSearchLimit` cards every ordering is tried; beyond
// that the n! orderings would freeze the page, so a bounded local search with a fixed budget of work runs instead.
// Each search is written as steps (a generator that pauses after about `stepWork` card-months and returns its
// answer), so the page can spread it over several tasks; the plain functions run the same steps to the end.
import {
  cascadeScratch,
  prepareCascade,
  runCascade,
  type CascadeCards,
  type CascadeRun,
  type CascadeScratch,
} from './cascade';
import { paymentAmount, yearlyRate, type DebtCard } from './debtCard';
import { horizonMonths } from '../fixedPayoff';
import { seededRandom } from './seededRandom';

export const exactSearchLimit = 8;

// Card-months the bounded search may simulate in all, and the most shake-and-climb rounds; fixed counts keep its
// answer the same on every machine.
export const boundedSearchWork = 4_000_000;
const boundedSearchRounds = 1000;

// Card-months between two pauses: well under a millisecond, so a caller can stop close to its time budget.
export const stepWork = 20_000;

// A search in steps: each `next()` does a little of the work; the last one returns the answer.
export type SearchSteps<T> = Generator<void, T, void>;

export function runToEnd<T>(steps: SearchSteps<T>): T {
  for (;;) {
    const step = steps.next();
    if (step.done) return step.value;
  }
}

export function recommendAttackOrder(cards: readonly DebtCard[], budget: number): DebtCard[] | null {
  return runToEnd(attackOrderSteps(cards, budget));
}

export function* attackOrderSteps(cards: readonly DebtCard[], budget: number): SearchSteps<DebtCard[] | null> {
  if (cards.length === 0) return null;
  const order =
    cards.length <= exactSearchLimit ? yield* exactAttackOrderSteps(cards, budget) : yield* boundedAttackOrderSteps(cards, budget);
  return order && order.map((i) => cards[i]);
}

export function exactAttackOrder(cards: readonly DebtCard[], budget: number): number[] | null {
  return runToEnd(exactAttackOrderSteps(cards, budget));
}

export function boundedAttackOrder(cards: readonly DebtCard[], budget: number): number[] | null {
  return runToEnd(boundedAttackOrderSteps(cards, budget));
}

// Every ordering, each card in turn first in the given order followed by every ordering of the rest, so the
// given order is tried first; a later ordering replaces the kept one only when it finishes strictly sooner.
// That enumeration is the lexicographic order of the index permutations, so each ordering is made from the last
// in place; a run stops as soon as it can no longer finish sooner.
export function* exactAttackOrderSteps(cards: readonly DebtCard[], budget: number): SearchSteps<number[] | null> {
  const prepared = prepareCascade(cards);
  const scratch = cascadeScratch(prepared.count);
  const order = Int32Array.from(cards, (_, i) => i);
  let best = Infinity;
  let bestOrder: number[] | null = null;
  let work = 0;
  do {
    const stopAt = best === Infinity ? horizonMonths : best - 1;
    const run = runCascade(prepared, order, budget, stopAt, scratch);
    if (run.months !== null && run.months < best) {
      best = run.months;
      bestOrder = Array.from(order);
    }
    work += run.work + order.length;
    if (work >= stepWork) {
      work = 0;
      yield;
    }
  } while (nextPermutation(order));
  return bestOrder;
}

// The next ordering in lexicographic order, in place; false after the last (which it leaves as it is).
function nextPermutation(order: Int32Array): boolean {
  let i = order.length - 2;
  while (i >= 0 && order[i] >= order[i + 1]) i--;
  if (i < 0) return false;
  let j = order.length - 1;
  while (order[j] <= order[i]) j--;
  swap(order, i, j);
  for (let a = i + 1, b = order.length - 1; a < b; a++, b--) swap(order, a, b);
  return true;
}

function swap(order: Int32Array, i: number, j: number) {
  const kept = order[i];
  order[i] = order[j];
  order[j] = kept;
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
  private workSincePause = 0;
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

  // Whether the steps should pause now: true once about `stepWork` card-months have run since the last pause,
  // which it then counts from.
  takePause(): boolean {
    if (this.workSincePause < stepWork) return false;
    this.workSincePause = 0;
    return true;
  }

  // A run that cannot beat `bound` (finished in more months) is cut short.
  run(order: ArrayLike<number>, bound: CascadeRun | null): CascadeRun {
    const stopAt = bound?.months ?? horizonMonths;
    const run = runCascade(this.cards, order, this.budget, stopAt, this.scratch);
    // Setting a run up costs about a month's work, which keeps orders that clear at once from running forever.
    const work = run.work + order.length;
    this.workLeft -= work;
    this.workSincePause += work;
    return run;
  }

  // Moves one card to another place while that improves the run, until no move does or the work is spent.
  // Each move is tried in one reused array; only a kept one is copied.
  *climb(start: Scored): SearchSteps<Scored> {
    let current = start;
    const n = current.order.length;
    const trial = new Int32Array(n);
    let improved = true;
    while (improved && !this.exhausted) {
      improved = false;
      for (let from = 0; from < n && !this.exhausted; from++) {
        for (let to = 0; to < n && !this.exhausted; to++) {
          if (to === from) continue;
          moveCard(current.order, from, to, trial);
          const run = this.run(trial, current.run);
          if (better(run, current.run)) {
            current = { order: Array.from(trial), run };
            improved = true;
          }
          if (this.takePause()) yield;
        }
      }
    }
    return current;
  }
}

// `order` with the card at `from` taken out and put back at `to`, the cards between shifting by one, into `out`.
function moveCard(order: readonly number[], from: number, to: number, out: Int32Array) {
  for (let k = 0; k < order.length; k++) out[k] = order[k];
  if (from < to) for (let k = from; k < to; k++) out[k] = order[k + 1];
  else for (let k = from; k > to; k--) out[k] = order[k - 1];
  out[to] = order[from];
}

// Deterministic: the starting orders are run, the best of them (the first on a tie) is improved by single-card
// moves, then the others while work remains. The answer is never later than the best starting order.
export function* boundedAttackOrderSteps(cards: readonly DebtCard[], budget: number): SearchSteps<number[] | null> {
  const search = new BoundedSearch(prepareCascade(cards), budget);
  const starts = startingOrders(cards).map((order) => ({ order, run: search.run(order, null) }));
  let first = 0;
  starts.forEach((start, i) => {
    if (better(start.run, starts[first].run)) first = i;
  });
  let best = yield* search.climb(starts[first]);
  for (let i = 0; i < starts.length && !search.exhausted; i++) {
    if (i === first) continue;
    const climbed = yield* search.climb(starts[i]);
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
    const climbed = yield* search.climb({ order, run: search.run(order, null) });
    if (better(climbed.run, best.run)) best = climbed;
    if (climbed.run.months !== null && best.run.months !== null && climbed.run.months <= best.run.months) base = climbed;
  }
  return best.run.months === null ? null : best.order;
}
