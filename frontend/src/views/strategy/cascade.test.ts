import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { simulateCascade } from './cascade';
import { makeCard } from './sampleCards';

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2026, 11, 15, 12));
});
afterEach(() => vi.useRealTimers());

describe('simulateCascade', () => {
  const small = makeCard(1, 500, 0, 50);
  const large = makeCard(2, 2000, 0, 100);
  it.each([
    { name: 'larger card first: 17 months', cards: [large, small], budget: 150, want: '2028-05-01', interest: 0 },
    { name: 'smaller card first: 17 months as well', cards: [small, large], budget: 150, want: '2028-05-01', interest: 0 },
    { name: 'last card cleared this month: debt-free next month', cards: [makeCard(1, 100, 0, 100)], budget: 100, want: '2027-01-01', interest: 0 },
    { name: 'a budget below the payments lowers no payment', cards: [makeCard(1, 1000, 0, 100), makeCard(2, 1000, 0, 100)], budget: 50, want: '2027-10-01', interest: 0 },
    // The target can use only 30 of its 200 in the first month; the rest is not passed to the second card.
    { name: 'money a card cannot use stays unused that month', cards: [makeCard(1, 30, 0, 100), makeCard(2, 800, 0, 100)], budget: 300, want: '2027-04-01', interest: 0 },
    { name: 'interest goes on before the payment', cards: [makeCard(1, 1000, 0.12, 1000)], budget: 1000, want: '2027-02-01', interest: 10.1 },
    { name: 'payment equal to the interest: never', cards: [makeCard(1, 1000, 0.24, 20)], budget: 20, want: null, interest: 12000 },
    { name: 'no cards: debt-free now', cards: [], budget: 0, want: '2026-12-01', interest: 0 },
  ])('$name', ({ cards, budget, want, interest }) => {
    const result = simulateCascade(cards, budget);
    expect(result.debtFreeMonth).toBe(want);
    expect(result.totalInterest).toBeCloseTo(interest, 9);
  });

  it('moves a cleared card\'s payment to the target from the next month on', () => {
    // 100 at 0% paying 100 clears in month one; from then on the 1,000 card gets the whole 200.
    const result = simulateCascade([makeCard(1, 1000, 0, 100), makeCard(2, 100, 0, 100)], 200);
    // Month one: 1,000 pays 100 -> 900; then 200 a month: 900 / 200 = 4.5 -> five more months.
    expect(result.debtFreeMonth).toBe('2027-06-01');
  });
});
