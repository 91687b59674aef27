// The short reason printed beside each card of the recommended attack order.
import { yearlyRate, type DebtCard } from './debtCard';

export const attackReasons = {
  smallestBalance: 'smallest balance — clears fastest, freeing payment for the next card',
  highestRate: 'highest APR — costs the most per month, eliminate first',
  bestRatio: 'best balance-to-payment ratio — paid off soonest relative to its cost',
  last: 'attacked last — will receive the full cascaded budget',
  middle: 'attacked after previous card clears',
} as const;

export function attackOrderReason(cards: readonly DebtCard[], index: number): string {
  if (index === 0) {
    const card = cards[0];
    if (cards.every((c) => card.current_balance <= c.current_balance)) return attackReasons.smallestBalance;
    if (cards.every((c) => yearlyRate(card) >= yearlyRate(c))) return attackReasons.highestRate;
    return attackReasons.bestRatio;
  }
  if (index === cards.length - 1) return attackReasons.last;
  return attackReasons.middle;
}
