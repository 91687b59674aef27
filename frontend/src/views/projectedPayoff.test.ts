import { describe, expect, it } from 'vitest';
import { paidOffIndex, projectedPayoffMonth } from './projectedPayoff';

describe('paidOffIndex', () => {
  it.each<[string, number[], number | null]>([
    ['reaches 0 in month 7', [600, 500, 400, 300, 200, 100, 50, 0, 0, 0], 7],
    ['never positive', [0, 0, 0], null],
    ['starts at 0', [0, 100, 0], 2],
    ['never reaches 0', [300, 200, 100], null],
    ['first of two payoffs', [100, 0, 50, 0], 1],
    ['0 before the card first owes', [0, 0, 0, 250, 100, 0, 0], 5],
  ])('%s', (_name, values, want) => {
    expect(paidOffIndex(values)).toBe(want);
  });
});

describe('projectedPayoffMonth', () => {
  // A card's projected balance is negative while it owes.
  const months = (balances: readonly number[]) => ({
    months: Object.fromEntries(balances.map((b, i) => [`2026-${String(i + 1).padStart(2, '0')}-01`, { account_balances: { '7': b } }])),
  });
  it.each<[string, number, number[], string | null]>([
    ['paid off within the first month', -300, [0, 0, 0], '2026-01-01'],
    ['owes nothing until it is used, then paid off', 0, [0, 0, -250, -100, 0, 0], '2026-05-01'],
    ['owes nothing and is never used', 0, [0, 0, 0], null],
    ['never paid off', -300, [-200, -100, -50], null],
  ])('%s', (_name, current, balances, want) => {
    expect(projectedPayoffMonth({ id: 7, current_balance: current }, months(balances))).toBe(want);
  });
});
