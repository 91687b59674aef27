import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { boundedAttackOrder, exactAttackOrder, recommendAttackOrder, startingOrders } from './attackOrder';
import { simulateCascade } from './cascade';
import type { DebtCard } from './debtCard';
import { countMonths } from './payoffEstimate';
import { makeCard, paymentSum, seededCards } from './sampleCards';

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2026, 11, 15, 12));
});
afterEach(() => vi.useRealTimers());

const ids = (cards: readonly DebtCard[] | null) => cards && cards.map((c) => c.id);
const monthsOf = (cards: readonly DebtCard[], order: readonly number[] | null, budget: number) =>
  order && countMonths('2026-12-01', simulateCascade(order.map((i) => cards[i]), budget).debtFreeMonth);

interface Case {
  name: string;
  cards: DebtCard[];
  budget: number;
  want: number[] | null;
}

const cases: Case[] = [
  { name: 'no cards', cards: [], budget: 100, want: null },
  {
    name: 'equally fast orders: the first tried (the given order) wins',
    cards: [makeCard(2, 2000, 0, 100), makeCard(1, 500, 0, 50)],
    budget: 150,
    want: [2, 1],
  },
  {
    name: 'a later order replaces the given one when strictly sooner',
    cards: [makeCard(1, 3000, 0, 60), makeCard(2, 3000, 0.3, 100)],
    budget: 400,
    want: [2, 1],
  },
  {
    // 5,000 at 24% owes 100 a month; even with the other card's 40 it gets only 90.
    name: 'a card whose payments never cover its interest: none',
    cards: [makeCard(1, 5000, 0.24, 50), makeCard(2, 800, 0.1, 40)],
    budget: 90,
    want: null,
  },
  { name: 'one card', cards: [makeCard(7, 900, 0.2, 90)], budget: 90, want: [7] },
];

describe('recommendAttackOrder', () => {
  it.each(cases)('$name', ({ cards, budget, want }) => {
    expect(ids(recommendAttackOrder(cards, budget))).toEqual(want);
  });

  it('beyond eight cards answers with the bounded search', () => {
    const cards = seededCards(9, 9);
    const budget = paymentSum(cards) + 200;
    expect(ids(recommendAttackOrder(cards, budget))).toEqual(boundedAttackOrder(cards, budget)!.map((i) => cards[i].id));
  });
});

// The rule as it reads: every ordering, each card in turn first followed by every ordering of the rest, each
// simulated in full; the first with the fewest months wins.
function referenceOrder(cards: readonly DebtCard[], budget: number): number[] | null {
  let best: { order: number[]; months: number } | null = null;
  const visit = (order: number[], rest: number[]) => {
    if (rest.length === 0) {
      const months = monthsOf(cards, order, budget);
      if (months !== null && (best === null || months < best.months)) best = { order, months };
      return;
    }
    rest.forEach((card, i) => visit([...order, card], [...rest.slice(0, i), ...rest.slice(i + 1)]));
  };
  visit([], cards.map((_, i) => i));
  return best && (best as { order: number[] }).order;
}

describe('exact search', () => {
  const sets = [11, 12, 13, 14, 15, 16].map((seed) => {
    const cards = seededCards(seed, 3 + (seed % 4), seed % 2 ? 0.005 : 0.02);
    return { name: `seed ${seed}, ${cards.length} cards`, cards, budget: paymentSum(cards) + (seed % 3) * 50 };
  });
  // Four cards at 0% with equal payments: many orders clear in the same month, and the first tried must win.
  const ties = [makeCard(1, 400, 0, 100), makeCard(2, 300, 0, 100), makeCard(3, 200, 0, 100), makeCard(4, 100, 0, 100)];
  it.each([...sets, { name: 'four cards at 0%, equal payments', cards: ties, budget: 400 }])('keeps the first fastest ordering: $name', ({ cards, budget }) => {
    expect(exactAttackOrder(cards, budget)).toEqual(referenceOrder(cards, budget));
  });
});

describe('bounded search', () => {
  // The hand-made cases and sets drawn from fixed seeds, two to eight cards, quick and slow payers.
  const generated: Case[] = [];
  const generate = (seed: number, share: number, extra: number) => {
    const count = 2 + (seed % 7);
    const cards = seededCards(seed, count, share);
    const budget = paymentSum(cards) + extra;
    generated.push({ name: `seed ${seed}, ${count} cards, share ${share}, budget +${extra}`, cards, budget, want: null });
  };
  for (let seed = 1; seed <= 40; seed++) generate(seed, seed % 3 === 0 ? 0.005 : 0.02, (seed % 5) * 100);
  for (let seed = 301; seed <= 340; seed++) generate(seed, [0.003, 0.01, 0.02, 0.05][seed % 4], [0, 0, 25, 150, 600, -50][seed % 6]);

  const withCards = [...cases, ...generated].filter((c) => c.cards.length > 0);
  it.each(withCards)('reaches the exact debt-free month: $name', ({ cards, budget }) => {
    const exact = exactAttackOrder(cards, budget);
    const bounded = boundedAttackOrder(cards, budget);
    expect(monthsOf(cards, bounded, budget)).toBe(monthsOf(cards, exact, budget));
  });

  it('on twenty cards is deterministic and not later than any starting order', () => {
    const cards = seededCards(20, 20);
    const budget = paymentSum(cards) + 300;
    const first = boundedAttackOrder(cards, budget);
    expect(boundedAttackOrder(cards, budget)).toEqual(first);
    const found = monthsOf(cards, first, budget)!;
    for (const start of startingOrders(cards)) {
      const months = monthsOf(cards, start, budget);
      if (months !== null) expect(found).toBeLessThanOrEqual(months);
    }
  });

  it('starts from the given, smallest-balance, highest-rate and balance-to-payment orders', () => {
    const cards = [makeCard(1, 3000, 0.1, 300), makeCard(2, 1000, 0.05, 20), makeCard(3, 2000, 0.3, 400)];
    expect(startingOrders(cards)).toEqual([
      [0, 1, 2],
      [1, 2, 0],
      [2, 0, 1],
      [2, 0, 1],
    ]);
  });
});
