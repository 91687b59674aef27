import { describe, expect, it } from 'vitest';
import { attackOrderReason, attackReasons } from './attackReason';
import { makeCard } from './sampleCards';

describe('attackOrderReason', () => {
  const a = makeCard(1, 500, 0.1, 50);
  const b = makeCard(2, 2000, 0.25, 100);
  const c = makeCard(3, 1000, 0.2, 100);
  it.each([
    { name: 'one card: smallest balance', cards: [a], index: 0, want: attackReasons.smallestBalance },
    { name: 'smallest balance first', cards: [a, b, c], index: 0, want: attackReasons.smallestBalance },
    { name: 'a tie on the smallest balance counts', cards: [makeCard(4, 500, 0, 10), a], index: 0, want: attackReasons.smallestBalance },
    { name: 'highest rate first', cards: [b, a, c], index: 0, want: attackReasons.highestRate },
    { name: 'a tie on the highest rate counts', cards: [makeCard(4, 3000, 0.25, 10), b, a], index: 0, want: attackReasons.highestRate },
    { name: 'a null rate is 0', cards: [makeCard(4, 3000, null, 10), makeCard(5, 1000, 0, 10)], index: 0, want: attackReasons.highestRate },
    { name: 'neither: the ratio text', cards: [c, a, b], index: 0, want: attackReasons.bestRatio },
    { name: 'last of several', cards: [a, b, c], index: 2, want: attackReasons.last },
    { name: 'in between', cards: [a, b, c], index: 1, want: attackReasons.middle },
  ])('$name', ({ cards, index, want }) => {
    expect(attackOrderReason(cards, index)).toBe(want);
  });

  it('writes the five texts as the page shows them', () => {
    expect(Object.values(attackReasons)).toEqual([
      'smallest balance — clears fastest, freeing payment for the next card',
      'highest APR — costs the most per month, eliminate first',
      'best balance-to-payment ratio — paid off soonest relative to its cost',
      'attacked last — will receive the full cascaded budget',
      'attacked after previous card clears',
    ]);
  });
});
